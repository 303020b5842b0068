// The one place that words a worked solution (analysis/WorkedSteps.h): plain
// text for reading and for machines, LaTeX and Markdown in a course's
// notation, and a description of each step for screen readers. Each step can
// be rendered on its own, so that a window renders only what it shows.
//
// Fractions are written whole everywhere here; a window that shortens long
// ones does so with Abbreviated (analysis/FractionText.h) on the cells.
#pragma once

#include "analysis/WorkedSteps.h"

#include <string>
#include <vector>

namespace tessarin {

// N's digits as Unicode subscripts: Subscript(12) -> "₁₂" (rows R₁₂, unknowns x₁₂).
[[nodiscard]] std::string Subscript(int N);

// An operation in ASCII, rows from 1; c is a positive fraction or integer
// except that a scale factor may be negative, and a factor 1 is left out:
//   "R1 <-> R3";  "R2 <- 1/4 R2";  "R2 <- -3 R2";  "R2 <- R2 - 3/2 R1";
//   "R3 <- R3 + 2 R1";  "R4 <- R4 - R1";  "R2 <- -R2"
[[nodiscard]] std::string OperationText(const TRowOperation& Operation);

// The same as a course writes it in ASCII, with "*" before a row: the form
// tessarin-cli check-steps prints and the Row Reduce window copies.
//   "R1 <-> R3";  "R2 <- 1/4*R2";  "R2 <- R2 - 3/2*R1";  "R4 <- R4 - R1"
[[nodiscard]] std::string OperationCourseText(const TRowOperation& Operation);

// The same in LaTeX (math mode) and in Unicode:
//   "R_1 \leftrightarrow R_3";  "R_2 \leftarrow R_2 - \tfrac{3}{2} R_1"
//   "R₁ ↔ R₃";  "R₂ ← R₂ − 3/2·R₁";  "R₂ ← 1/4·R₂";  "R₄ ← R₄ − R₁"
[[nodiscard]] std::string OperationLatex(const TRowOperation& Operation);
[[nodiscard]] std::string OperationUnicode(const TRowOperation& Operation);

// A matrix in LaTeX math mode as an array in brackets with a bar before its
// last AugmentedCols columns (an array, not a bmatrix, so that amsmath's limit
// of 10 columns does not apply); the entry at (PivotRow, PivotCol), if given,
// is boxed. A number of more than 40 digits goes on over several lines: TeX
// cannot break it, and stops at a box wider than about 5.7 m.
[[nodiscard]] std::string MatrixLatex(const TFractionMatrix& M, int AugmentedCols,
                                      int PivotRow = -1, int PivotCol = -1);

// The steps that work for one pivot: a swap, a scaling, the clearing of its
// column. LaTeX and Markdown show the matrix once per stage, as course notes
// do: a 20 x 20 inverse takes some 400 steps, and a matrix after each would
// make about 7 MB of LaTeX even for two-digit integers.
struct TStage {
    int First = 0;
    int Count = 0;
};
[[nodiscard]] std::vector<TStage> Stages(const TWorkedSolution& Solution);

// Step Index alone (-1 for the start) in each form: its operation and the
// matrix after it, the pivot boxed in LaTeX. A window renders only the steps
// it shows with these.
//   StepText(S, 0) -> "R1 <- 1/2 R1\n1 1/2 1/2 0\n4 3 0 1\n"
//   StepText(S, -1) -> "start\n2 1 1 0\n4 3 0 1\n"
[[nodiscard]] std::string StepText(const TWorkedSolution& Solution, int Index);
[[nodiscard]] std::string StepLatex(const TWorkedSolution& Solution, int Index);
[[nodiscard]] std::string StepMarkdown(const TWorkedSolution& Solution, int Index);

// For screen readers: step Index (-1 for the start) as a sentence, with the
// rows it changed read out.
//   "Step 2 of 3, pivot in row 1, column 1: subtract 4 times row 1 from row
//    2. Row 2 is now 0, 1, bar, minus 2, 1."
[[nodiscard]] std::string StepDescription(const TWorkedSolution& Solution, int Index);

// The end of the solution as a sentence, for screen readers and for the
// LaTeX and Markdown forms:
//   "Column 3 of A has no pivot: A is singular and has no inverse."
//   "The determinant is the product of the diagonal, 3, 2, with its sign
//    changed for the one swap: minus 6."
[[nodiscard]] std::string ConclusionDescription(const TWorkedSolution& Solution);

// The last line of the text form: "singular", "unique", "infinite", "none",
// "det = -3/2"; empty for a reduction and an inverse that exists.
[[nodiscard]] std::string ConclusionText(const TWorkedSolution& Solution);

// The whole solution as text: a block "start" and the first matrix, then for
// each step a block of its operation (OperationText) and the whole matrix
// after it (PlainText), then the conclusion, if any, as a block of its own;
// blocks separated by one empty line.
[[nodiscard]] std::string WorkedText(const TWorkedSolution& Solution);

// A complete LaTeX document body for pdflatex with amsmath: the start, each
// stage as its operations and an aligned line with the matrix after them, the
// pivot boxed, and the conclusion; for the determinant of order 2 to 4 also
// the cofactor expansion along the first row, each minor shown.
//
// A solution that would pass 2 MB in full (a 20 x 20 inverse of 15-digit
// decimals makes 3.5 MB) is written with a note first and each number of more
// than 24 digits in the intermediate matrices and operations cut to its first
// and last 8 digits and its count: "12345678\ldots 87654321\,{\scriptstyle
// (300\text{ digits})}". The start and the result stay whole, and WorkedText
// keeps every digit.
[[nodiscard]] std::string WorkedLatex(const TWorkedSolution& Solution);

// The same in Markdown: operations in Unicode, matrices in fenced blocks with
// aligned columns and a bar before the augmented ones; shortened past 2 MB as
// the LaTeX is ("12345678…87654321 (300 digits)").
[[nodiscard]] std::string WorkedMarkdown(const TWorkedSolution& Solution);

// The start and each stage of Solution as WorkedLatex and WorkedMarkdown
// write them, shortened in the same way past 2 MB, without the title and the
// conclusion: for a reduction that is one part of a larger answer
// (analysis/TaskText.h).
[[nodiscard]] std::string StagesLatex(const TWorkedSolution& Solution);
[[nodiscard]] std::string StagesMarkdown(const TWorkedSolution& Solution);

} // namespace tessarin
