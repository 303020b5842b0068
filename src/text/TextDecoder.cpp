/*
 * Holds the input back until four bytes are there or the input ends, picks the encoding once, and
 * from then on passes the bytes through or converts them to UTF-8. Conversion goes from bytes to
 * code units, for UTF-16 on through surrogate pairing, and ends in FOut. An unfinished unit and a
 * waiting surrogate stay in members between calls, so a chunk may end anywhere. A returned view
 * points into FOut or, for 8-bit text passed through, into the caller's own bytes.
 */
#include "text/TextDecoder.h"

#include <cstring>
#include <utility>

namespace tessarin {

namespace {

constexpr uint32_t Replacement = 0xFFFD;

// Size is stored because the UTF-32 marks contain zero bytes, where a C string would end.
struct TMark {
    const char* Bytes;
    std::size_t Size;
};

// The byte-order marks, the longer UTF-32 ones first (FF FE starts both).
constexpr std::pair<TMark, int> Marks[] = {
    {{"\xFF\xFE\0\0", 4}, 4}, // UTF-32 little-endian
    {{"\0\0\xFE\xFF", 4}, 5}, // UTF-32 big-endian
    {{"\xEF\xBB\xBF", 3}, 1}, // UTF-8: the bytes as they are
    {{"\xFF\xFE", 2}, 2},     // UTF-16 little-endian
    {{"\xFE\xFF", 2}, 3},     // UTF-16 big-endian
};

} // namespace

std::string_view TTextDecoder::Decode(std::string_view Bytes) {
    if (FNotText) return {};
    if (FEncoding != TEncoding::Unknown) {
        if (FEncoding == TEncoding::Bytes) return Pass(Bytes);
        FOut.clear();
        Convert(Bytes);
        return FOut;
    }
    FStart.append(Bytes);
    // FF FE alone may still grow into FF FE 00 00, so two bytes cannot decide.
    if (FStart.size() < 4) return {}; // too short to tell yet
    return Begin(4);
}

std::string_view TTextDecoder::Finish() {
    if (FNotText) return {};
    if (FEncoding == TEncoding::Unknown) {
        // Shorter than four bytes: only a UTF-16 or the UTF-8 mark fits.
        const std::string_view Text = Begin(3);
        if (FEncoding == TEncoding::Bytes) return Text;
    } else {
        // FOut still holds the text of the last call, which would be given out twice.
        FOut.clear();
    }
    if (FUnitBytes > 0 || FHighSurrogate != 0) AddCharacter(Replacement);
    FUnitBytes = 0;
    FHighSurrogate = 0;
    return FOut;
}

std::string_view TTextDecoder::Begin(std::size_t LongestMark) {
    std::string Start = std::move(FStart);
    FStart = std::string();
    FEncoding = TEncoding::Bytes;
    for (const auto& [Mark, Encoding] : Marks) {
        if (Mark.Size > LongestMark || Start.compare(0, Mark.Size, Mark.Bytes, Mark.Size) != 0)
            continue;
        // The table gives plain numbers because the enum is private to the class; they must follow
        // the order of TEncoding, from 1 for Bytes to 5 for Utf32Be.
        FEncoding = TEncoding(Encoding);
        Start.erase(0, Mark.Size);
        break;
    }
    if (FEncoding == TEncoding::Bytes) {
        // The view must outlive the local Start, so the text moves into FOut first.
        FOut = std::move(Start);
        return Pass(FOut);
    }
    FOut.clear();
    Convert(Start);
    return FOut;
}

std::string_view TTextDecoder::Pass(std::string_view Bytes) {
    if (std::memchr(Bytes.data(), 0, Bytes.size()) != nullptr) {
        FNotText = true;
        return {};
    }
    return Bytes;
}

void TTextDecoder::Convert(std::string_view Bytes) {
    const bool Wide = FEncoding == TEncoding::Utf32Le || FEncoding == TEncoding::Utf32Be;
    const bool Little = FEncoding == TEncoding::Utf16Le || FEncoding == TEncoding::Utf32Le;
    const int Size = Wide ? 4 : 2;
    for (const char C : Bytes) {
        FUnit[FUnitBytes++] = static_cast<uint8_t>(C);
        if (FUnitBytes < Size) continue;
        uint32_t Unit = 0;
        // The most significant byte goes in first: 41 00 in little-endian takes FUnit[1], then
        // FUnit[0], and gives 0x0041.
        for (int i = 0; i < Size; ++i)
            Unit = Unit << 8 | FUnit[Little ? Size - 1 - i : i];
        FUnitBytes = 0;
        if (Wide)
            AddCharacter(Unit > 0x10FFFF || (Unit >= 0xD800 && Unit < 0xE000) ? Replacement : Unit);
        else
            AddUnit(Unit);
    }
}

// One UTF-16 code unit: surrogates pair up, a lone one is no character.
void TTextDecoder::AddUnit(uint32_t Unit) {
    const bool High = Unit >= 0xD800 && Unit < 0xDC00;
    const bool Low = Unit >= 0xDC00 && Unit < 0xE000;
    if (FHighSurrogate != 0) {
        const uint32_t First = std::exchange(FHighSurrogate, 0);
        if (Low) {
            // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            AddCharacter(0x10000 + ((First - 0xD800) << 10) + (Unit - 0xDC00));
            return;
        }
        // Only the waiting surrogate is replaced; the current unit is still handled below, so D800
        // 0041 gives U+FFFD and then "A".
        AddCharacter(Replacement);
    }
    if (High)
        FHighSurrogate = Unit;
    else
        AddCharacter(Low ? Replacement : Unit);
}

// Six bits go into each trailing byte: 0x20AC becomes E2 82 AC.
void TTextDecoder::AddCharacter(uint32_t Code) {
    if (Code < 0x80) {
        FOut += char(Code);
    } else if (Code < 0x800) {
        FOut += char(0xC0 | Code >> 6);
        FOut += char(0x80 | (Code & 0x3F));
    } else if (Code < 0x10000) {
        FOut += char(0xE0 | Code >> 12);
        FOut += char(0x80 | (Code >> 6 & 0x3F));
        FOut += char(0x80 | (Code & 0x3F));
    } else {
        FOut += char(0xF0 | Code >> 18);
        FOut += char(0x80 | (Code >> 12 & 0x3F));
        FOut += char(0x80 | (Code >> 6 & 0x3F));
        FOut += char(0x80 | (Code & 0x3F));
    }
}

} // namespace tessarin
