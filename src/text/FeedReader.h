// Feeding a text reader from a file: the one loop behind Import Text, Open
// and tessarin-cli's input. Each caller brings its own source of bytes (the
// window reads regular files only, the command line reads pipes and standard
// input too) and its options; the loop is the same:
//   - the bytes go to the reader chunk by chunk, as text (Decode: through
//     TTextDecoder, so that UTF-16 and UTF-32 with their byte-order mark
//     read as text, and bytes with a NUL and no such mark are refused);
//   - reading stops as soon as the reader says nothing later matters (its
//     TextEnded, where it has one, or Settled) or the caller's StopWhen
//     does, and the source is asked for no more bytes;
//   - with Decode, the decoder's last held-back text goes to the reader at
//     the end unless reading stopped early.
// The reader's Finish is the caller's: callers differ in what comes first.
//
// Example: an Open of "u.txt" holding FF FE "1\0 \0" "2\0" hands "1 2" to
// the reader; one of a PNG picture raises the caller's NotText error.
#pragma once

#include <functional>
#include <string_view>

namespace tessarin {

// Takes the next chunk of bytes; false when no more are wanted.
using TChunkTaker = std::function<bool(std::string_view Bytes)>;
// Hands the bytes of a file to Take in order, until Take returns false or
// the bytes end; raises its own errors (a file that cannot be read).
using TByteSource = std::function<void(const TChunkTaker& Take)>;

// What a caller's NotText error says of the file after its name:
//   "Cannot open file \"a.png\". It is not a text file"
inline constexpr char NotTextReason[] = "It is not a text file";

struct TFeedOptions {
    // True: bytes become text through TTextDecoder. False: they are the
    // reader's 8-bit text as they are (a NUL ends the text there).
    bool Decode = true;
    // With Decode, raises the caller's error for bytes that are not text,
    // at the chunk where that shows.
    std::function<void()> NotText = {};
    // Besides the reader's own signals, stops reading once this is true.
    std::function<bool()> StopWhen = {};
};

// The loop itself, for any reader: Feed takes text, Done says when nothing
// later matters (asked after every chunk).
void FeedText(const TByteSource& Source, const std::function<void(std::string_view)>& Feed,
              const std::function<bool()>& Done, const TFeedOptions& Options);

// The loop for one of the readers (TMatrixTextReader, TTableReader, the
// command line's strict reader): FeedText, TextEnded where it has one,
// Settled.
template <typename TReader>
void FeedReader(TReader& Reader, const TByteSource& Source, const TFeedOptions& Options) {
    FeedText(
        Source, [&Reader](std::string_view Text) { Reader.FeedText(Text); },
        [&Reader, &Options] {
            if constexpr (requires { Reader.TextEnded(); })
                if (Reader.TextEnded()) return true;
            return Reader.Settled() || (Options.StopWhen && Options.StopWhen());
        },
        Options);
}

} // namespace tessarin
