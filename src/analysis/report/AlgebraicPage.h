// The Algebraic page: exact answers over the algebraic numbers, for a matrix
// whose entries may be complex or radical ("3+4i", "(1+sqrt(5))/2"), which
// the other pages (rational entries only) do not take. Numbers in closed
// form where one exists (√5, i), else their certified 15-digit decimals;
// Copy gives the number grammar the readers take, Copy LaTeX Calcium's.
#pragma once

#include "analysis/report/Report.h"

#include <functional>

namespace tessarin {

// The page: the input, and for a square matrix its determinant, inverse,
// eigenvalues with their multiplicities (and their picture in the complex
// plane with the Gershgorin discs, TReportPage::Picture), Jordan form (J and P) and, for a
// symmetric (Hermitian) one, the orthogonal (unitary) diagonalization (Q and
// D; else a line saying why there is none); the rank, the reduced row
// echelon form and Gram-Schmidt on the columns (orthonormal, or orthogonal
// when they depend on one another). Raises EAnalysisLimit when the entries
// pass the exact limits; an answer that does (or that Calcium cannot
// decide) is that answer's item, with its text. The forms are refused by
// their own limits (MaxExactFormOrder...) before Calcium starts, which
// bounds the time of the page's uninterruptible calls.
void FillAlgebraic(const TPageInput& In, const std::function<void()>& Poll, TReportPage& Out);

// Cells' texts (column by column, as TExactCells keeps them) as an exact
// matrix. Raises EAnalysisLimit for a text past the exact limits.
[[nodiscard]] TExactMatrix ExactValueOf(const TExactCells& Cells);

// The grid's exact value: In.GridExact when it is the grid's (of its
// shape), else its texts read. Raises EAnalysisLimit as ExactValueOf.
[[nodiscard]] TExactMatrix GridValue(const TPageInput& In);

// Whether the grid holds an entry that is not rational (complex or radical),
// which only the Algebraic page answers for.
[[nodiscard]] bool HoldsAlgebraic(const TExactCells& Grid);

// What a page that takes rational entries only shows for such a grid: a
// sentence saying so, naming its first such entry and the page that answers.
void FillRationalOnly(const TPageKind& Kind, const TExactCells& Grid, TReportPage& Out);

} // namespace tessarin
