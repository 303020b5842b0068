// Row operations as a student types them, read; and as words for screen
// readers. They are written in the worked steps' notations
// (analysis/StepText.h): OperationCourseText in ASCII ("R2 <- R2 - 3*R1"),
// OperationUnicode ("R₂ ← R₂ − 3·R₁") and OperationLatex, each read back by
// ParseRowOperation.
#pragma once

#include "analysis/RowOperation.h"
#include "analysis/StepText.h"

#include <string>
#include <string_view>

namespace tessarin {

// Reads a row operation of a matrix with Rows rows (rows from 1 in the text,
// from 0 in the result). The forms, with blanks anywhere between the parts:
//   swap      "R1 <-> R2"                       (also "R1 ↔ R2")
//   scale     "R3 <- 1/2 R3", "1/2 R3"          (also "R3 ← 1/2·R3")
//   add       "R2 <- R2 - 3R1", "R2 - 3R1", "R2 <- R2 + 3*R1", "-3R1 + R2"
//                                               (also "R₂ ← R₂ − 3·R₁")
// A row is "R" or "r" and its number (ASCII or subscript digits). A factor
// is exact: an integer, a decimal ("0.5", ".5") or a fraction ("1/2"),
// optionally signed and in parentheses, then optionally "*" or "·" (U+00B7;
// also U+22C5). Minus is "-" or "−" (U+2212). Without "<-" the row that
// changes is the one with no factor (the first when both have none).
//
// Raises ERowOperationError with the user's text; positions count
// characters from 1:
//   "R2 <- R2 - 3"         -> "Expected a row such as R2 at character 13"
//   "R2 <- 0 R2"           -> "scaling by 0 is not a row operation"
//   "R4 <-> R1" (3 rows)   -> "There is no row R4: the matrix has 3 rows"
//   "R2"                   -> "Expected "<-", "<->", "+" or "-" at character 3"
//   "R2 <- 3 R1"           -> "Replacing R2 by a multiple of R1 is not a row operation: the
//                              right side must keep R2"
//   "R2 <- 2 R2 + R1"      -> "Two row operations in one: scale R2 first, then add a multiple
//                              of R1"
//   "R2 <- R2 + 1/0 R1"    -> "The factor at character 12 divides by 0"
// The text may be at most MaxOperationChars long ("The operation is longer
// than 1000 characters").
constexpr std::size_t MaxOperationChars = 1000;
[[nodiscard]] TRowOperation ParseRowOperation(std::string_view Text, int Rows);

// Words, for screen readers:
//   "swap rows 1 and 2";  "multiply row 3 by 1/2";
//   "subtract 3 times row 1 from row 2";  "add row 1 to row 4"
[[nodiscard]] std::string CourseWords(const TRowOperation& Operation);

} // namespace tessarin
