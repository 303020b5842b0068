// The loop that feeds a reader from a file: decoding across chunks, stopping
// early, the decoder's held-back end, and bytes that are not text.
#include "text/FeedReader.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tessarin {
namespace {

using namespace std::string_literals;

// What the reader received, and how many chunks the source handed out.
struct TFed {
    std::string Text;
    size_t Chunks;
    // Set only when the exception thrown by the NotText hook comes back out of FeedText.
    bool NotText;
};

// Feeds Chunks, done once the text holds DoneAt characters (0: never).
TFed Fed(const std::vector<std::string>& Chunks, bool Decode, size_t DoneAt) {
    TFed Result{"", 0, false};
    // The source pushes: it hands chunks to Take in order. The lambdas here capture by reference,
    // so they all work on the one Result that is returned.
    const TByteSource Source = [&](const TChunkTaker& Take) {
        for (const std::string& Chunk : Chunks) {
            // Counted before Take runs, so the chunk that ends the reading is included: "12",
            // "34", "56" with DoneAt 4 gives 2.
            ++Result.Chunks;
            // A false from Take means no more bytes are wanted. Going on would hand out further
            // chunks and raise the count the cases check.
            if (!Take(Chunk)) return;
        }
    };
    TFeedOptions Options;
    Options.Decode = Decode;
    // Throwing leaves the source loop at once, so a text refused in its first chunk shows a count
    // of 1.
    Options.NotText = [] { throw std::runtime_error("not text"); };
    try {
        FeedText(
            Source, [&](std::string_view Text) { Result.Text += Text; },
            [&] { return DoneAt > 0 && Result.Text.size() >= DoneAt; }, Options);
    } catch (const std::runtime_error&) {
        // Text taken before the throw stays in Result, which lets a case check that none was
        // passed on.
        Result.NotText = true;
    }
    return Result;
}

TEST(FeedReader, ChunksBecomeTextUntilTheReaderIsDone) {
    struct Case {
        const char* Name;
        std::vector<std::string> Bytes;
        bool Decode;
        size_t DoneAt;
        std::string Text;
        size_t Chunks;
        bool NotText;
    };
    // Literals with a NUL need the s suffix, since a plain char pointer would end there. They are
    // split after an escape because a following digit would join it: "\xFE1" is one hex escape,
    // "\0234" begins with octal 023.
    const Case Cases[] = {
        {"UTF-16 cut inside a code unit",
         {"\xFF\xFE"
          "1",
          "\0 \0"
          "2"s,
          "\0"s},
         true,
         0,
         "1 2",
         3,
         false},
        {"done: no further chunk is asked for", {"12", "34", "56"}, true, 4, "1234", 2, false},
        {"a file shorter than a mark comes at the end", {"7"}, true, 0, "7", 1, false},
        {"a NUL without a mark is not text",
         {"1\0"s
          "234",
          "5"},
         true,
         0,
         "",
         1,
         true},
        {"a file of three bytes with a NUL is not text",
         {"1\0"s
          "2"},
         true,
         0,
         "",
         1,
         true},
        {"undecoded bytes pass as they are",
         {"\xFF\xFE"
          "1\0"s,
          "2"},
         false,
         0,
         "\xFF\xFE"
         "1\0"
         "2"s,
         2,
         false},
        {"undecoded: a UTF-8 mark at the start, cut, is passed over",
         {"\xEF", "\xBB",
          "\xBF"
          "1 2"},
         false,
         0,
         "1 2",
         3,
         false},
        {"undecoded: a UTF-8 mark later on stays",
         {"1\xEF\xBB\xBF"},
         false,
         0,
         "1\xEF\xBB\xBF",
         1,
         false},
        {"undecoded: the start of a mark alone stays",
         {"\xEF\xBB"},
         false,
         0,
         "\xEF\xBB",
         1,
         false},
        {"undecoded: done after the chunk that settles it",
         {"1 2", "3", "4"},
         false,
         4,
         "1 23",
         2,
         false},
    };
    for (const Case& C : Cases) {
        const TFed Got = Fed(C.Bytes, C.Decode, C.DoneAt);
        EXPECT_EQ(Got.Text, C.Text) << C.Name;
        // The text alone would not show a chunk that was asked for and then dropped; the count
        // does.
        EXPECT_EQ(Got.Chunks, C.Chunks) << C.Name;
        EXPECT_EQ(Got.NotText, C.NotText) << C.Name;
    }
}

} // namespace
} // namespace tessarin
