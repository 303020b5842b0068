// The exact eliminations under the factorizations: PLU with the canonical
// pivot rule and LDLT without pivoting, on FLINT rationals. Internal to the
// analysis (FLINT types appear here); the public answers are in
// Factorizations.h.
#pragma once

#include "analysis/ExactValue.h" // FractionsOf
#include "analysis/Flint.h"
#include "analysis/FractionText.h"

#include <functional>

namespace tessarin {

// P A = L U (see PluFactors); P and L are rows x rows, U the shape of A.
// Poll is called once per column.
void ExactPlu(flint::TFmpqMat& P, flint::TFmpqMat& L, flint::TFmpqMat& U, const flint::TFmpqMat& A,
              const std::function<void()>& Poll);

// A = L D L^T for the symmetric A, L unit lower triangular, D diagonal.
// False when a pivot before the last is 0 (L and D are then incomplete). Poll is called once per
// column.
//   [4 2 / 2 3] -> L [1 0 / 1/2 1], D [4 0 / 0 2]
//   [0 1 / 1 0] -> false;   [1 1 / 1 1] -> L [1 0 / 1 1], D [1 0 / 0 0]
[[nodiscard]] bool ExactLdl(flint::TFmpqMat& L, flint::TFmpqMat& D, const flint::TFmpqMat& A,
                            const std::function<void()>& Poll);

// Exact Gram-Schmidt: A = Q' R' with Q' (the shape of A) of orthogonal
// columns and R' unit upper triangular; Lengths2 the diagonal matrix of the
// squared lengths of Q''s columns. False when a column of Q' is zero (A's
// columns are dependent). Poll is called once per column.
//   [3 1 / 4 2] -> Q' [3 -8/25 / 4 6/25], R' [1 11/25 / 0 1], Lengths2 [25 0 / 0 4/25]
[[nodiscard]] bool ExactGramSchmidt(flint::TFmpqMat& Orthogonal, flint::TFmpqMat& Upper,
                                    flint::TFmpqMat& Lengths2, const flint::TFmpqMat& A,
                                    const std::function<void()>& Poll);

} // namespace tessarin
