// Where a line of raw text ends, for every reader that takes text in chunks
// (the matrix text reader, the table reader, the command line's strict
// reader): at a CR, at an LF, and once at a CR LF pair, also where the pair
// is split between two chunks.
//   "1\r\n2", "1\n2", "1\r2" -> two lines
//   "1\n\r2", "1\r\r2"       -> three, the second one empty
#pragma once

namespace tessarin::detail {

[[nodiscard]] constexpr bool IsLineBreak(char C) {
    return C == '\r' || C == '\n';
}

enum class TBreak : unsigned char {
    None,    // part of a line
    LineEnd, // ends a line: a CR, or an LF alone
    PairEnd, // the LF of a CR LF pair, whose CR ended the line
};

class TLineBreaks {
public:
    // What C, the next character of the text, is.
    [[nodiscard]] TBreak Take(char C) {
        const bool AfterCR = FAfterCR;
        FAfterCR = C == '\r';
        if (!IsLineBreak(C)) return TBreak::None;
        return C == '\n' && AfterCR ? TBreak::PairEnd : TBreak::LineEnd;
    }
    // Text that a reader passes by without Take (a quoted cell, a line given
    // whole) stands between a CR before it and an LF after it: no pair.
    void Interrupt() { FAfterCR = false; }

private:
    bool FAfterCR = false;
};

} // namespace tessarin::detail
