// The work MatrixForms.cpp and ExactFactorizations.cpp share, for the exact
// layer's own sources: the bounds checked before Calcium starts, Gram-Schmidt
// within one Calcium context, and the crossing of results out of it.
#pragma once

#include "exact/AlgebraicMatrix.h"
#include "exact/Calcium.h"
#include "exact/ExactMatrix.h"

#include <string>
#include <vector>

namespace tessarin::forms {

// Refuses with EExactLimit, before any work, a matrix past MaxExactFormOrder
// rows or columns, past MaxExactCostBits, or whose order times the degree of
// its entries' field passes MaxExactFormFieldWork (ExactLimits.h). What names
// the answer refused: "The Jordan form".
void RequireBounded(const TExactMatrix& A, const std::string& What);

// M as an exact matrix, or Rows x Cols algebraic entries (row by row) as
// one; EExactLimit past MaxExactCostBits.
[[nodiscard]] TExactMatrix Result(calcium::TCaMat& M, calcium::TCaContext& Ctx);
[[nodiscard]] TExactMatrix Result(long Rows, long Cols, std::vector<calcium::TQqbar> Entries);

// u . v = sum conj(u_r) v_r over column I of U and column J of V.
void Inner(ca_struct* Into, calcium::TCaMat& U, long I, calcium::TCaMat& V, long J,
           calcium::TCaContext& Ctx);

// Gram-Schmidt on V's columns in place, without normalizing: the v_k, and
// into Squares (1 x Cols) each v_k . v_k. For each column whether it came
// out 0 (it depends on those before it). EExactUndecided.
[[nodiscard]] std::vector<bool> Orthogonalize(calcium::TCaMat& V, calcium::TCaMat& Squares,
                                              calcium::TCaContext& Ctx);

// Entry (R, K) of V divided by sqrt(Square), Square real and positive, as
// an algebraic number, found in V's own field (see MatrixForms.cpp).
void NormalizedEntry(qqbar_struct* Into, calcium::TCaMat& V, long R, long K, ca_struct* Square,
                     calcium::TCaContext& Ctx);

// The pivot column of each nonzero row of the reduced matrix R.
//   [1 2 0 / 0 0 1] -> 0, 2
[[nodiscard]] std::vector<int> PivotColumns(const TExactMatrix& R);

} // namespace tessarin::forms
