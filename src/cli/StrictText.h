// TStrictTextReader: the matrix text tessarin-cli takes. A script cannot see
// what was read, so nothing is guessed and nothing is dropped without a word:
//   - Lines are rows; a line ends at CR LF, at CR alone or at LF alone.
//     Blank lines before the first row and after the last are passed over;
//     one between rows is a row of 0 numbers.
//   - Cells are separated by blanks and tabs.
//   - Every cell is a number: a decimal, [sign] digits [point digits] or
//     [sign] point digits, then optionally "E" or "e", [sign], digits; or a
//     fraction, two decimals with "/" between them, q not 0 ("-1.5/4",
//     "1E3/7", "3/-6"; exact/ExactText.h); or an expression of the exact
//     layer's grammar, without blanks ("3+4i", "(1+sqrt(5))/2", "2sqrt(3)";
//     exact/ExactText.h). The point is "."; a
//     sign is "+", "-" or the Unicode minus U+2212 (UTF-8 E2 88 92), stored
//     as "-".
//   - Every row has as many numbers as the first.
// Faults raise EInputError naming the row (the line, counted from 1) and
// the column (counted from 1):
//   "hello"             -> "Row 1, column 1 is not a number: hello"
//   "2^(1/3)"           -> "Row 1, column 1 is not a number: '^(1/3)': only whole
//                           powers and ^(1/2) are taken exactly"
//   "1 2\n3 4 5"        -> "Row 2 has 3 numbers; row 1 has 2"
//   "", " \n\n"         -> "The input holds no number"
//   100001 digits       -> "Row 1, column 1 is longer than 100000 characters"
// Only the texts of the first MaxSize rows and columns are kept; reading is
// settled once a row beyond them has ended, and a fault ends it at once.
#pragma once

#include "exact/ExactNumber.h"
#include "matrix/Matrix.h"
#include "text/LineEnd.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessarin {

class TStrictTextReader {
public:
    static constexpr std::size_t MaxCellChars = 100000;

    // Parameters: whether a cell may hold parameters ("2k+1",
    // exact/Parametric.h), read on its own to find its faults.
    explicit TStrictTextReader(bool Parameters = false) : FParameters(Parameters) {}

    // The cells read: the counts as the text has them (perhaps beyond
    // MaxSize) and the texts of the first MaxSize rows and columns, row by
    // row (Texts[r * min(Cols, MaxSize) + c]).
    struct TCells {
        uint64_t Cols = 0;
        uint64_t Rows = 0;
        std::vector<std::string> Texts;
    };

    // Raw text in chunks cut anywhere. Raises EInputError at a fault.
    void FeedText(std::string_view Chunk);
    // True once MaxSize + 1 rows have ended: later text cannot change what
    // is kept, and the rows are certainly cut.
    bool Settled() const { return FRows > uint64_t(MaxSize); }
    // Ends the text. Raises EInputError for a fault in its last line, or when
    // it held no number.
    [[nodiscard]] TCells Finish();

    // True when Text is a fraction p/q as the cells take it.
    static bool IsFraction(std::string_view Text);
    // The exact value of an expression cell ("3+4i"), empty for a text that
    // is none. Raises EInputError with the exact layer's reason for one it
    // refuses ("'^(1/3)': only whole powers and ^(1/2) are taken exactly").
    static std::optional<TExactNumber> Expression(std::string_view Text);

private:
    void AddChar(char C);
    void EndCell();
    void EndLine();

    bool FParameters;
    std::string FCell;
    uint64_t FLine = 1;
    uint64_t FCol = 0;        // cells ended in this line
    uint64_t FRows = 0;       // rows ended
    uint64_t FFirstLine = 0;  // the first row's line
    uint64_t FFirstCount = 0; // and its count
    uint64_t FBlankLine = 0;  // the first blank line after a row, 0: none
    uint8_t FMinusBytes = 0;  // bytes of a U+2212 minus seen within a cell
    detail::TLineBreaks FBreaks;
    std::vector<std::string> FTexts;
};

} // namespace tessarin
