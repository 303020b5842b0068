// Factorizations of the exact matrix of one TAnalysis: PLU and LDLT exactly,
// Cholesky, QR and the singular values certified to 15 digits.
//
// Exact factors are fractions in lowest terms (TFractionMatrix); certified
// ones are correctly rounded 15-digit decimals (TDecimalMatrix), an exactly
// zero entry "0". Each function polls the analysis between steps and once per
// column of its elimination, so a caller on another thread can stop it.
//
// Errors (what() is the user's text, EMatrixError unless said otherwise):
//   - "Matrix must be square to calculate LDLT factorization" (and "...
//     Cholesky factorization") for another shape;
//   - "Matrix must be symmetric";
//   - "Matrix has no LDLT factorization without pivoting";
//   - "Matrix is not positive definite";
//   - "Matrix columns are linearly dependent";
//   - EAnalysisLimit when the certified values would need more precision or
//     larger numbers than the analysis allows; whatever the poll raises.
#pragma once

#include "analysis/Analysis.h"
#include "analysis/CertifiedMatrix.h"

#include <string>
#include <vector>

namespace tessarin {

// P A = L U for any shape: P a permutation matrix, L unit lower triangular
// (rows x rows), U in row echelon form (the shape of A). Canonical: the
// columns are taken left to right, the pivot is the first row at or below the
// current one whose entry is not 0, swapped up when it is not there already.
//   [0 1 / 2 3] -> P [0 1 / 1 0], L [1 0 / 0 1], U [2 3 / 0 1]
struct TPluFactors {
    TFractionMatrix P;
    TFractionMatrix L;
    TFractionMatrix U;
};
[[nodiscard]] TPluFactors PluFactors(TAnalysis& A);

// A = L D L^T for a symmetric A without pivoting: L unit lower triangular, D
// diagonal. A zero pivot before the last one has no such factorization; a
// zero last pivot (a singular matrix) factors.
//   [4 2 / 2 3] -> L [1 0 / 1/2 1], D [4 0 / 0 2]
struct TLdlFactors {
    TFractionMatrix L;
    TFractionMatrix D;
};
[[nodiscard]] TLdlFactors LdlFactors(TAnalysis& A);

// A = L L^T for a symmetric positive definite A (decided exactly): L lower
// triangular with a positive diagonal, certified.
//   [4 2 / 2 3] -> [2 0 / 1 1.4142135623731]
[[nodiscard]] TDecimalMatrix CholeskyFactor(TAnalysis& A);

// A = Q R for A with linearly independent columns: Q rows x cols with
// orthonormal columns, R cols x cols upper triangular with a positive
// diagonal, both certified.
//   [3 / 4] -> Q [0.6 / 0.8], R [5]
struct TQrFactors {
    TDecimalMatrix Q;
    TDecimalMatrix R;
};
[[nodiscard]] TQrFactors QrFactors(TAnalysis& A);

// All min(rows, cols) singular values of any shape, descending, each
// certified and correctly rounded to 15 significant digits in the general
// format; as many exact "0" as rows or columns the rank lacks. Raises
// EAnalysisLimit where the eigenvalues would (see TAnalysis): the Gram
// matrix's eigenvalues are isolated under the same bounds (RootIsolation.h),
// "The singular values are too close together to certify (...)" or "The
// singular values need more precision than the analysis allows".
//   [1 2 / 2 4] -> "5", "0";   [1 1 / 0 1] -> "1.61803398874989", "0.618033988749895"
[[nodiscard]] std::vector<std::string> SingularValues(TAnalysis& A);

} // namespace tessarin
