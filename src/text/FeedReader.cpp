#include "text/FeedReader.h"

#include "base/Assert.h"
#include "text/TextDecoder.h"

#include <string>
#include <string_view>

namespace tessarin {

void FeedText(const TByteSource& Source, const std::function<void(std::string_view)>& Feed,
              const std::function<bool()>& Done, const TFeedOptions& Options) {
    if (!Options.Decode) {
        // The bytes as they are, but for a UTF-8 byte-order mark at the very
        // start, held back until it shows whether it is one.
        constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
        std::string Start;
        bool Started = false;
        const auto FeedStart = [&] {
            Started = true;
            std::string_view Text(Start);
            if (Text.starts_with(Utf8Mark)) Text.remove_prefix(Utf8Mark.size());
            Feed(Text);
        };
        Source([&](std::string_view Bytes) {
            if (Started) {
                Feed(Bytes);
                return !Done();
            }
            Start.append(Bytes);
            if (Start.size() < Utf8Mark.size() && Utf8Mark.starts_with(Start)) return true;
            FeedStart();
            return !Done();
        });
        if (!Started && !Done()) FeedStart();
        return;
    }
    TESSARIN_ASSERT(Options.NotText);
    TTextDecoder Decoder;
    Source([&](std::string_view Bytes) {
        Feed(Decoder.Decode(Bytes));
        if (Decoder.NotText()) {
            Options.NotText();
            return false; // a NotText that did not raise still ends the reading
        }
        return !Done();
    });
    if (Done() || Decoder.NotText()) return;
    // A file shorter than the decoder's look-ahead shows what it is only here.
    const std::string_view Rest = Decoder.Finish();
    if (Decoder.NotText()) {
        Options.NotText();
        return;
    }
    Feed(Rest);
}

} // namespace tessarin
