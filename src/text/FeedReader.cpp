#include "text/FeedReader.h"

#include "base/Assert.h"
#include "text/TextDecoder.h"

namespace tessarin {

void FeedText(const TByteSource& Source, const std::function<void(std::string_view)>& Feed,
              const std::function<bool()>& Done, const TFeedOptions& Options) {
    if (!Options.Decode) {
        Source([&](std::string_view Bytes) {
            Feed(Bytes);
            return !Done();
        });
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
