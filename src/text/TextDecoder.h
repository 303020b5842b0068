// TTextDecoder: turns the bytes of a file into the 8-bit text the readers
// take, on the fly, in memory that does not grow with the file.
//
// The first bytes decide the encoding:
//   FF FE 00 00 -> UTF-32, little-endian     00 00 FE FF -> UTF-32, big-endian
//   FF FE       -> UTF-16, little-endian     FE FF       -> UTF-16, big-endian
//   EF BB BF    -> 8-bit text after the mark (as Windows editors save UTF-8)
//   anything else -> 8-bit text, as it is (EF BB BF later on included)
// UTF-16 and UTF-32 text becomes UTF-8 without its byte-order mark; a code
// unit that is no character (a lone surrogate, a value beyond U+10FFFF, an
// unfinished unit at the end) becomes U+FFFD. A U+0000 character stays a NUL,
// which ends the text for the readers.
//
// 8-bit text never holds a NUL byte: a file that does is not text (a picture,
// a program, UTF-16 without its byte-order mark), and NotText() says so as
// soon as one arrives.
//
// Example: "\xFF\xFE" "1\0 \0" "2\0" -> "1 2";  "\xEF\xBB\xBF" "1 2" -> "1 2";
//          "1\0002" -> NotText()
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tessarin {

class TTextDecoder {
public:
    // The text of the next bytes, cut anywhere. The view stays valid until
    // the next call. Once NotText() holds, "" for every later call.
    [[nodiscard]] std::string_view Decode(std::string_view Bytes);
    // The text still held back at the end of the file (the first bytes of a
    // file shorter than a byte-order mark, an unfinished code unit).
    [[nodiscard]] std::string_view Finish();
    // True once a NUL byte arrived in a file without a UTF-16 or UTF-32
    // byte-order mark.
    bool NotText() const { return FNotText; }

private:
    enum class TEncoding : uint8_t { Unknown, Bytes, Utf16Le, Utf16Be, Utf32Le, Utf32Be };

    // Decides the encoding by the first bytes (FStart), taking marks of at
    // most LongestMark bytes, and gives their text.
    std::string_view Begin(std::size_t LongestMark);
    std::string_view Pass(std::string_view Bytes);
    void Convert(std::string_view Bytes);
    void AddUnit(uint32_t Unit);
    void AddCharacter(uint32_t Code);

    TEncoding FEncoding = TEncoding::Unknown;
    std::string FStart; // the first bytes, while they may still be a mark
    std::string FOut;   // the text of the last call
    uint8_t FUnit[4]{}; // the bytes of an unfinished code unit
    int FUnitBytes = 0;
    uint32_t FHighSurrogate = 0; // a UTF-16 high surrogate waiting for its pair
    bool FNotText = false;
};

} // namespace tessarin
