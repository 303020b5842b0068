// The minimal polynomial of a square matrix over the algebraic numbers: the
// monic polynomial m of least degree with m(A) = 0, which divides the
// characteristic polynomial (MatrixForms.h) and has the same roots.
//
// Its coefficients lie in the field of A's entries: m is found from the
// first power A^k that depends linearly on I, A, ..., A^(k-1), each power
// read as a column of its N^2 entries, all within one Calcium context. The
// input is bounded first as MatrixForms.h's are (EExactLimit before any
// work); a rank Calcium cannot settle raises EExactUndecided.
//
// Worked examples (ExactMatrixOfTexts, ExactText.h):
//   MinimalCoefficients([i 0 / 0 i])       -> 1, -i          (x - i)
//   MinimalCoefficients([sqrt(2) 1 / 0 sqrt(2)])
//                                          -> 1, -2*sqrt(2), 2  ((x - sqrt(2))^2)
#pragma once

#include "exact/ExactMatrix.h"
#include "exact/ExactNumber.h"

#include <vector>

namespace tessarin {

// The coefficients of the minimal polynomial, highest degree first (1 for
// 0 x 0). Square only ("Matrix must be square to calculate minimal
// polynomial"). EExactLimit, EExactUndecided.
[[nodiscard]] std::vector<TExactNumber> MinimalCoefficients(const TExactMatrix& A);

} // namespace tessarin
