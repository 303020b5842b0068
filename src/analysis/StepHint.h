// The way on from a matrix a student has reached: the worked solution of the
// rest of the reduction, and its next step as a hint. Both follow the worked
// steps' textbook rule (analysis/WorkedSteps.h) from the matrix as it is.
#pragma once

#include "analysis/WorkedSteps.h"

#include <string>

namespace tessarin {

// The worked reduction of M from here: with AugmentedCols 0 to reduced row
// echelon form; with AugmentedCols > 0 Gauss-Jordan on [A | B], B being the
// last AugmentedCols columns, pivots in the columns of A only. M has at most
// MaxSize rows and columns and 0 <= AugmentedCols < M.Cols. Raises
// EAnalysisLimit for numbers too long to work with, EError for a cell that
// is not exact number text.
[[nodiscard]] TWorkedSolution WorkedFrom(const TFractionMatrix& M, int AugmentedCols);

// The next step of WorkedFrom as a goal, not as the operation, so that the
// student still works it out:
//   "next: make the entry in row 3, column 2 zero"
//   "next: make the entry in row 2, column 2 equal to 1"
//   "next: swap row 1 with a row below it whose entry in column 1 is not zero"
//   "no next step: the matrix is in reduced row echelon form"
// (with a bar: "no next step: the left part is reduced").
[[nodiscard]] std::string NextStepHint(const TFractionMatrix& M, int AugmentedCols);

} // namespace tessarin
