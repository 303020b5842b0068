// The four fundamental spaces of a matrix A (m x n, any shape), exactly.
//
// A basis is given as the columns of a matrix of fractions (see
// FractionText.h), except the row space, whose vectors are rows. The space
// {0} is a matrix with no vectors: Cols == 0 (Rows == 0 for the row space).
// Each function polls the analysis between its steps and raises what the
// poll raises.
#pragma once

#include "analysis/Analysis.h"
#include "analysis/FractionText.h"

namespace tessarin {

// The canonical basis of {x : A x = 0}, n x (n - rank): for each column f
// that has no pivot in the reduced row echelon form R, in increasing order,
// the vector with 1 in place f, minus R's entries of column f in the pivot
// places, 0 elsewhere.
//   [1 2 / 2 4] -> [-2 / 1]
[[nodiscard]] TFractionMatrix NullSpace(TAnalysis& A);

// The null space of A's transpose, m x (m - rank), its canonical basis read
// the same way.
//   [1 2 / 2 4] -> [-2 / 1]
[[nodiscard]] TFractionMatrix LeftNullSpace(TAnalysis& A);

// The pivot columns of A itself (its own entries), m x rank.
//   [1 2 3 / 2 4 7] -> [1 3 / 2 7]
[[nodiscard]] TFractionMatrix ColumnSpace(TAnalysis& A);

// The nonzero rows of the reduced row echelon form, rank x n.
//   [1 2 3 / 2 4 7] -> [1 2 0 / 0 0 1]
[[nodiscard]] TFractionMatrix RowSpace(TAnalysis& A);

} // namespace tessarin
