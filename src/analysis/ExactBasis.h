// Bases read from a reduced row echelon form, shared by the spaces, the
// solutions and the eigenvectors. Internal to the analysis layer.
#pragma once

#include "analysis/Flint.h"
#include "analysis/FractionText.h"

#include <vector>

namespace tessarin {

// The pivot columns, in increasing order, of the reduced row echelon form R,
// among its first Cols columns: the column of each nonzero row's leading 1.
//   [1 2 0 / 0 0 1], 3 -> {0, 2};  [1 2 0 / 0 0 1], 2 -> {0}
std::vector<long> PivotColumns(const fmpq_mat_struct* R, long Cols);

// The canonical basis of the null space of the first Cols columns of the
// reduced form R, as the columns of a Cols x (Cols - pivots) matrix: for each
// free column f, in increasing order, the vector with 1 in place f, minus R's
// entries of column f in the pivot places, 0 elsewhere.
//   [1 2 0 -1 / 0 0 1 3], 4 -> [-2 1 / 1 0 / 0 -3 / 0 1]
TFractionMatrix CanonicalNullBasis(const fmpq_mat_struct* R, long Cols);

// Every element of M as fraction text.
TFractionMatrix FractionTexts(const fmpq_mat_struct* M);

} // namespace tessarin
