// Row operations as a course writes them: read from what a student types,
// written in ASCII for scripts, in Unicode for the window, in LaTeX for notes,
// and as words for screen readers.
//
// The course notation differs from the worked steps' text form
// (OperationText, analysis/StepText.h) in two ways a student expects: a
// product is written with "*" ("R2 <- R2 - 3*R1", not "R2 <- R2 - 3 R1"), and
// a factor 1 is left out ("R4 <- R4 - R1"). The worked steps keep theirs, a
// format scripts already read.
#pragma once

#include "analysis/RowOperation.h"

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

// ASCII course notation, read back by ParseRowOperation:
//   "R1 <-> R2";  "R3 <- 1/2*R3";  "R3 <- -2*R3";  "R2 <- R2 - 3*R1";  "R4 <- R4 + R1"
[[nodiscard]] std::string CourseText(const TRowOperation& Operation);

// Unicode, read back by ParseRowOperation too:
//   "R₁ ↔ R₂";  "R₃ ← 1/2·R₃";  "R₃ ← −2·R₃";  "R₂ ← R₂ − 3·R₁";  "R₄ ← R₄ − R₁"
[[nodiscard]] std::string CourseUnicode(const TRowOperation& Operation);

// LaTeX, math mode:
//   "R_1 \leftrightarrow R_2";  "R_3 \leftarrow \tfrac{1}{2} R_3";
//   "R_2 \leftarrow R_2 - 3 R_1";  "R_{12} \leftarrow R_{12} + R_1"
[[nodiscard]] std::string CourseLatex(const TRowOperation& Operation);

// Words, for screen readers:
//   "swap rows 1 and 2";  "multiply row 3 by 1/2";
//   "subtract 3 times row 1 from row 2";  "add row 1 to row 4"
[[nodiscard]] std::string CourseWords(const TRowOperation& Operation);

} // namespace tessarin
