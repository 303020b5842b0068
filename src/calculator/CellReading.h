// One grid cell's text read as a number: its element and its exact value.
#pragma once

#include "exact/ExactNumber.h"
#include "matrix/Element.h"

#include <optional>
#include <string>

namespace tessarin {

struct TCellReading {
    // The element: TextToElement's for a decimal, the one nearest to p/q for
    // a fraction; 0 for no number.
    Element Value = 0;
    bool IsNumber = false;
    // The number as written, every digit (0 for no number, but for a number
    // that is not real, which keeps its value); empty past the exact layer's
    // limits (exact/ExactLimits.h).
    std::optional<TExactNumber> Exact;
};

// Cell text with the decimal separator: a decimal as TextToElement reads it,
// or a fraction p/q of two such decimals without blanks between them, q not
// 0 (blanks around the whole are allowed). Anything else, and a number
// beyond the element range, is no number and reads as 0 (exactly 0).
//   "1/3" -> the element nearest to 1/3, exactly 1/3
//   "12345678901234567890" -> TextToElement's element, exactly all 20 digits
//   "-1,5/4" with ',' -> -0.375, exactly -3/8
//   "1/0", "1//2", "k", "" -> no number, 0
// An expression of the exact layer's grammar (exact/ExactText.h) whose value
// is real is a number, its element the one nearest to it; one whose value is
// not real is no number and reads as 0, but keeps its exact value.
//   "(1+sqrt(5))/2" -> 1.61803398874989485, exactly (1+sqrt(5))/2
//   "3+4i" -> no number, 0, exactly 3+4i;  "2^(1/3)" -> no number, 0
[[nodiscard]] TCellReading ReadCell(const std::string& Text);

// The cells a grid read found holding no number, for the user's note.
class TNotNumbers {
public:
    void Add(int ACol, int ARow, const std::string& Text);
    [[nodiscard]] bool Empty() const { return FCount == 0; }
    [[nodiscard]] int Count() const { return FCount; }
    // How many, and the first in reading order (row by row), its text cut
    // to 20 characters:
    //   1 -> "1 cell is not a number and was read as 0: row 1, column 3 \"k\""
    //   2 -> "2 cells are not numbers and were read as 0: row 1, column 3 \"k\"..."
    [[nodiscard]] std::string Note() const;

private:
    int FCount = 0;
    int FCol = 0;
    int FRow = 0;
    std::string FText;
};

} // namespace tessarin
