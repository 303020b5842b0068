// Exact solutions of A X = B over every domain of TExactMatrix (ExactDomain.h),
// in the form the analysis gives for rational systems (analysis/Solve.h):
// the one solution, every solution as X0 + N T, or, when there is none, the
// least-squares solutions, those of A^* A X = A^* B (A^* the conjugate
// transpose), which always exist.
//
// Worked examples (ExactMatrixOfTexts, ExactText.h):
//   SolveExactly([i 0 / 0 2], [1 / 4])     -> consistent, unique, X = [-i / 2]
//   SolveExactly([1 i / 1 i], [1 / 1])     -> consistent, X0 = [1 / 0], N = [-i / 1]
//   SolveExactly([1 / i], [1 / 0])         -> inconsistent; least squares
//     x = (A^* b) / (A^* A) = 1/2, unique
#pragma once

#include "exact/ExactMatrix.h"

namespace tessarin {

// One set of solutions X0 + N T.
struct TExactSolutionSet {
    // True when N has no columns: X is the only solution.
    bool Unique = false;
    // X (the only solution) or X0 (every free variable 0), n x k.
    TExactMatrix X;
    // The canonical null-space basis of A (one column per column of A without
    // a pivot: 1 in its place, minus the reduced rows' entries in the pivot
    // places), n x (n - rank A); no columns when Unique.
    TExactMatrix NullBasis;
};

struct TExactSolveAnswer {
    // Whether A X = B has a solution.
    bool Consistent = false;
    // The solutions when Consistent, else the least-squares solutions.
    TExactSolutionSet Solutions;
};

// Solves A X = B, A m x n and B m x k. Raises EMatrixError "Number of rows
// of the right-hand side must equal the number of rows of the matrix" when
// they differ; EExactLimit and EExactUndecided as
// TExactMatrix::ReducedRowEchelon.
[[nodiscard]] TExactSolveAnswer SolveExactly(const TExactMatrix& A, const TExactMatrix& B);

} // namespace tessarin
