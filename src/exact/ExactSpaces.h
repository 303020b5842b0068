// The four fundamental spaces, the eigenvectors and the diagonalization of
// a matrix over every domain of TExactMatrix (ExactDomain.h), in the forms
// the analysis gives for rational matrices (analysis/Spaces.h,
// analysis/Eigenvectors.h), every entry exact: its Text() the closed form
// where one exists (TExactNumber::Text).
//
// A basis is the columns of a matrix, except the row space's, whose vectors
// are rows; the space {0} has no vectors (no columns, or no rows). The work
// runs in Calcium, whose calls cannot be interrupted, so a matrix is bounded
// first as the exact forms are (forms::RequireBounded, MaxExactFormOrder and
// MaxExactFormFieldWork in ExactLimits.h): EExactLimit before any work. A
// question Calcium cannot settle raises EExactUndecided ("Cannot decide
// whether a pivot is zero"), never a guess.
//
// Worked examples (ExactMatrixOfTexts, ExactText.h):
//   ExactNullSpace([1 i / i -1])       -> [-i / 1]
//   ExactLeftNullSpace([1 i / i -1])   -> [-i / 1]   ({y : A^T y = 0})
//   ExactColumnSpace([1 i 0 / i -1 1]) -> [1 0 / i 1]
//   ExactRowSpace([1 i 0 / i -1 1])    -> [1 i 0 / 0 0 1]
//   ExactEigenvectors([0 -1 / 1 0])    -> -i once with [-i / 1], i once with [i / 1]
//   ExactEigenvectors([i 1 / 0 i])     -> i twice, one vector [1 / 0]: not diagonalizable
#pragma once

#include "exact/ExactMatrix.h"
#include "exact/ExactNumber.h"

#include <optional>
#include <vector>

namespace tessarin {

// The canonical basis of {x : A x = 0}, n x (n - rank): for each column f
// without a pivot in the reduced row echelon form R, in increasing order, 1
// in place f, minus R's entries of column f in the pivot places, 0 elsewhere.
[[nodiscard]] TExactMatrix ExactNullSpace(const TExactMatrix& A);

// {y : A^T y = 0} (the transpose, not the conjugate transpose), its
// canonical basis read the same way, m x (m - rank).
[[nodiscard]] TExactMatrix ExactLeftNullSpace(const TExactMatrix& A);

// The pivot columns of A itself, m x rank.
[[nodiscard]] TExactMatrix ExactColumnSpace(const TExactMatrix& A);

// The nonzero rows of the reduced row echelon form, rank x n.
[[nodiscard]] TExactMatrix ExactRowSpace(const TExactMatrix& A);

// One distinct eigenvalue, its algebraic multiplicity and the canonical
// basis of its eigenspace (the null space of A - Value I), n x geometric.
struct TExactEigenBlock {
    TExactNumber Value;
    long Algebraic = 0;
    TExactMatrix Basis;
};

// In the order of TExactMatrix::Eigenvalues. Square only ("Matrix must be
// square to calculate eigenvalues"). EExactLimit, EExactUndecided.
[[nodiscard]] std::vector<TExactEigenBlock> ExactEigenvectors(const TExactMatrix& A);

// A = P D P^-1: P the blocks' bases side by side, D their values on the
// diagonal; empty when some eigenspace is smaller than its multiplicity.
struct TExactDiagonalization {
    TExactMatrix P;
    TExactMatrix D;
};
[[nodiscard]] std::optional<TExactDiagonalization>
ExactDiagonalization(const std::vector<TExactEigenBlock>& Blocks);

} // namespace tessarin
