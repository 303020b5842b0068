// Number text to exact values: every digit as written.
//
// The lexical shape of a decimal is the text layer's (text/NumberGrammar.h,
// ScanDecimal); here it becomes a value. A number text is a decimal, or a
// fraction: a decimal, "/", a decimal, with nothing between them. Each of p
// and q may have its sign, point and exponent; q must not be 0.
//   "12345678901234567890" -> 12345678901234567890 (all twenty digits)
//   "-1.5/4" -> -3/8;  "1E3/7" -> 1000/7;  "3/-6" -> -1/2;  "0.1" -> 1/10
//   "1/0", "0/0", "1/-0", "1//2", "/3", "3/", "1/2/3", "1,5", "" -> not a number
#pragma once

#include "exact/ExactMatrix.h"
#include "exact/ExactNumber.h"
#include "text/NumberGrammar.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessarin {

// The rules of one reader around its decimals.
struct TExactTextForm {
    detail::TDecimalForm Decimal;
    // Blanks (" ") before and after the whole text, as cell text allows.
    bool Blanks = false;
    // Whether p/q is a number at all.
    bool Fractions = true;
};

// The form of the grid's cell text with Point as the decimal separator:
// blanks around it, "." alone and "1E" read as TextToElement reads them.
[[nodiscard]] TExactTextForm CellTextForm(char Point);

// True when Text has the shape of a fraction under Form: one "/" with a
// decimal on each side and nothing else (q may still be 0).
//   "1/3", "-1.5/4", " 1/3 " (with blanks) -> true;  "1//2", "/3", "1/2/3", "0.5" -> false
[[nodiscard]] bool IsFractionShape(std::string_view Text, const TExactTextForm& Form = {});

// The exact value of Text, or empty when it is not a number under Form.
// Raises EExactLimit when p or q has more than MaxExactTextDigits digits
// and power of ten (ExactLimits.h): the text may be a number, but its
// exact value is not taken.
//   ("1,5", CellTextForm(',')) -> 3/2;  (" 7 ", CellTextForm('.')) -> 7
[[nodiscard]] std::optional<TExactNumber> ExactNumberOfText(std::string_view Text,
                                                            const TExactTextForm& Form = {});

// A matrix from the texts of its entries, row by row (Texts[r * Cols + c]),
// each read with the default form. Raises EError("'<text>' is not a number")
// for one that is not, and EExactLimit.
[[nodiscard]] TExactMatrix ExactMatrixOfTexts(int Rows, int Cols,
                                              const std::vector<std::string>& Texts);

} // namespace tessarin
