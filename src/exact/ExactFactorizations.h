// The factorizations of an exact matrix over every domain of TExactMatrix
// (ExactDomain.h): P A = L U, A = L D L^* and A = L L^* for a Hermitian A,
// and A = Q R, every factor exact; and the powers A^K. They are the rational factorizations
// (analysis/Factorizations.h) with the transpose become the conjugate
// transpose A^*, and give the same factors for a rational matrix; Cholesky
// and QR, whose entries hold square roots, are exact here too (closed forms
// through TExactNumber::Text).
//
// Each works in Calcium, whose calls cannot be interrupted, so the input is
// bounded first as MatrixForms.h's are (MaxExactFormOrder rows and columns,
// MaxExactFormFieldWork, MaxExactCostBits; EExactLimit before any work), and
// so is each result. A question Calcium cannot settle (is this pivot 0?)
// raises EExactUndecided ("Cannot decide whether a pivot is zero"), never a
// guess. The operand is unchanged; each function may run on any thread.
//
// Worked examples (ExactMatrixOfTexts, ExactText.h):
//   ExactPlu([0 i / 2 3])       -> P [0 1 / 1 0], L [1 0 / 0 1], U [2 3 / 0 i]
//   ExactLdl([2 i / -i 2])      -> L [1 0 / -1/2i 1], D [2 0 / 0 3/2]
//   ExactCholesky([2 i / -i 2]) -> [sqrt(2) 0 / -sqrt(-2)/2 sqrt(6)/2]
//   ExactQr([1 / i])            -> Q [sqrt(2)/2 / sqrt(-2)/2], R [sqrt(2)]
#pragma once

#include "exact/ExactMatrix.h"

#include <optional>

namespace tessarin {

// P A = L U for any shape: P a permutation matrix, L unit lower triangular
// (rows x rows), U in row echelon form (the shape of A). The columns are
// taken left to right, the pivot is the first row at or below the current
// one whose entry is not 0, swapped up when it is not there already.
// EExactLimit, EExactUndecided.
//   [1 2 / 3 4] -> P [1 0 / 0 1], L [1 0 / 3 1], U [1 2 / 0 -2]
struct TExactPlu {
    TExactMatrix P;
    TExactMatrix L;
    TExactMatrix U;
};
[[nodiscard]] TExactPlu ExactPlu(const TExactMatrix& A);

// A = L D L^* for a Hermitian A without pivoting: L unit lower triangular,
// D real diagonal. A zero pivot before the last one has no such
// factorization; a zero last pivot (a singular matrix) factors. Errors
// (EMatrixError): "Matrix must be square to calculate LDLT factorization";
// "Matrix must be symmetric" for a real matrix, "Matrix must be Hermitian"
// for a complex one; "Matrix has no LDLT factorization without pivoting".
// EExactLimit, EExactUndecided.
//   [4 2 / 2 3] -> L [1 0 / 1/2 1], D [4 0 / 0 2]
struct TExactLdl {
    TExactMatrix L;
    TExactMatrix D;
};
[[nodiscard]] TExactLdl ExactLdl(const TExactMatrix& A);

// A = L L^* for a Hermitian positive definite A (decided exactly: every
// pivot of A = L D L^* positive): L lower triangular with a positive real
// diagonal, L = L_D sqrt(D). Errors as ExactLdl ("... Cholesky
// factorization"), and "Matrix is not positive definite".
//   [4 2 / 2 3] -> [2 0 / 1 sqrt(2)]
[[nodiscard]] TExactMatrix ExactCholesky(const TExactMatrix& A);

// A = Q R for A with linearly independent columns: Q rows x cols with
// orthonormal columns (Q^* Q = I), R cols x cols upper triangular with a
// positive real diagonal; Q's columns are Gram-Schmidt's (MatrixForms.h).
// Raises EMatrixError "Matrix columns are linearly dependent" otherwise.
// EExactLimit, EExactUndecided.
//   [3 / 4] -> Q [3/5 / 4/5], R [5]
struct TExactQr {
    TExactMatrix Q;
    TExactMatrix R;
};
[[nodiscard]] TExactQr ExactQr(const TExactMatrix& A);

// A^K (TExactMatrix::Power: K < 0 through the inverse, empty when A is
// singular), with a matrix that is not rational bounded first as the
// factorizations are: its products run in Calcium, whose work past those
// bounds (order 20 with i and sqrt(2)) takes minutes. A power whose size
// could pass MaxExactCostBits, |K| times that of A (or of its inverse), is
// refused before it is computed ("The power is too large for exact answers
// (about ... bits; the limit is ...)"). Square only ("Matrix must be square
// to calculate powers"). EExactLimit, EExactUndecided.
//   [1 i / 0 1]^3 -> [1 3i / 0 1];  [1 i / -i 2]^-2 -> [5 -3i / 3i 2]
[[nodiscard]] std::optional<TExactMatrix> ExactPower(const TExactMatrix& A, long K);

} // namespace tessarin
