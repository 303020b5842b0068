// The decoder that turns a file's bytes into the readers' text.
#include "text/TextDecoder.h"

#include <gtest/gtest.h>

#include <string>

namespace tessarin {
namespace {

struct TDecoded {
    std::string Text;
    // True when the decoder refuses the input, as it does for a NUL byte without a UTF-16 or
    // UTF-32 mark.
    bool NotText;
};

// Decodes Bytes fed in two pieces cut at Cut.
TDecoded Decoded(const std::string& Bytes, size_t Cut) {
    TTextDecoder Decoder;
    // Cut may equal the size, which gives an empty second piece; beyond the size substr would
    // throw.
    std::string Text(Decoder.Decode(std::string_view(Bytes).substr(0, Cut)));
    Text += Decoder.Decode(std::string_view(Bytes).substr(Cut));
    // The input's end settles what the pieces left open: FF FE alone may be the UTF-16 LE mark or
    // the start of FF FE 00 00, the UTF-32 LE one.
    Text += Decoder.Finish();
    return {Text, Decoder.NotText()};
}

TEST(TextDecoder, ByteOrderMarksAndText) {
    using namespace std::string_literals;
    struct Case {
        const char* Name;
        std::string Bytes;
        TDecoded Expected;
    };
    // Literals are split where a digit follows an escape, since "\xBF1" would read as one escape,
    // and the s suffix keeps embedded NULs. In the pair case 3D D8 00 DE is D83D DE00, so U+1F600,
    // or F0 9F 98 80 in UTF-8. A lone surrogate, an odd last byte and 0x110000 each become U+FFFD,
    // EF BF BD.
    const Case Cases[] = {
        {"plain", "1 2\n", {"1 2\n", false}},
        {"short", "7", {"7", false}},
        {"UTF-8 mark",
         "\xEF\xBB\xBF"
         "1 2\n3 4\n",
         {"1 2\n3 4\n", false}},
        {"UTF-8 mark only", "\xEF\xBB\xBF", {"", false}},
        {"UTF-8 mark, then another kept",
         "\xEF\xBB\xBF\xEF\xBB\xBF"
         "1",
         {"\xEF\xBB\xBF"
          "1",
          false}},
        {"UTF-8 mark after text kept",
         "1\xEF\xBB\xBF"
         "2",
         {"1\xEF\xBB\xBF"
          "2",
          false}},
        {"part of a UTF-8 mark kept", "\xEF\xBB", {"\xEF\xBB", false}},
        {"UTF-8 mark, then a NUL",
         "\xEF\xBB\xBF"
         "1\0"s,
         {"", true}},
        {"UTF-16 LE",
         "\xFF\xFE"
         "1\0\t\0"
         "2\0\r\0\n\0"s,
         {"1\t2\r\n", false}},
        {"UTF-16 BE",
         "\xFE\xFF\0"
         "1\0;\0"
         "2"s,
         {"1;2", false}},
        {"UTF-16 LE, minus and a pair",
         "\xFF\xFE\x12\x22"
         "5\0\x3D\xD8\x00\xDE"s,
         {"\xE2\x88\x92"
          "5\xF0\x9F\x98\x80",
          false}},
        {"UTF-16, lone surrogate and odd byte",
         "\xFF\xFE\x00\xDC"
         "1"s,
         {"\xEF\xBF\xBD\xEF\xBF\xBD", false}},
        {"UTF-16 LE, two bytes only", "\xFF\xFE", {"", false}},
        {"UTF-32 LE",
         "\xFF\xFE\0\0"
         "1\0\0\0 \0\0\0"
         "2\0\0\0"s,
         {"1 2", false}},
        {"UTF-32 BE, beyond U+10FFFF",
         "\0\0\xFE\xFF\0\0\0"
         "9\0\x11\0\0"s,
         {"9\xEF\xBF\xBD", false}},
        {"NUL without a mark", "1 2\0 3"s, {"", true}},
        {"UTF-16 without a mark",
         "1\0 \0"
         "2\0"s,
         {"", true}},
        {"a picture", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s, {"", true}},
    };
    // A case of n bytes runs n + 1 times, so a cut falls inside every mark, unit and pair.
    for (const Case& C : Cases)
        for (size_t Cut = 0; Cut <= C.Bytes.size(); ++Cut) {
            const TDecoded D = Decoded(C.Bytes, Cut);
            EXPECT_EQ(D.NotText, C.Expected.NotText) << C.Name << ", cut at " << Cut;
            // The empty text in the refused cases is a filler: what came out before the refusal is
            // not compared.
            if (!C.Expected.NotText) {
                EXPECT_EQ(D.Text, C.Expected.Text) << C.Name << ", cut at " << Cut;
            }
        }
}

} // namespace
} // namespace tessarin
