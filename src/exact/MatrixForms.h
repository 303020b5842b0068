// The exact forms of a matrix that its eigenvalues and its columns give: the
// Jordan form, the orthogonal (unitary) diagonalization of a symmetric
// (Hermitian) matrix, Gram-Schmidt on the columns, and the characteristic
// polynomial over the algebraic numbers.
//
// Every answer is exact, over the algebraic numbers of TExactMatrix's
// domains: an entry's Text() is its closed form where one in square roots
// exists, else its certified 15-digit decimal (TExactNumber::Text). Each
// function works in Calcium, whose calls cannot be interrupted, so the input
// is bounded first: a matrix beyond MaxExactFormOrder rows or columns, or
// beyond MaxExactCostBits (ExactLimits.h), is refused with EExactLimit
// before any work starts, and so is a result past the limits of an exact
// value. A question Calcium cannot settle (is this number 0?) raises
// EExactUndecided ("Cannot decide whether ... is zero"), never a guess.
// The operand is unchanged; each function may run on any thread.
//
// Worked examples (ExactMatrixOfTexts, ExactText.h, makes the matrices):
//   JordanForm([2 -1 1 / 0 3 -1 / 2 1 3])
//     J = [2 1 0 / 0 2 0 / 0 0 4]   (eigenvalues by real part, then
//     imaginary part; a larger block first), P with A = P J P^-1
//   OrthogonalDiagonalization([2 1 / 1 2])
//     Q = [-sqrt(2)/2 sqrt(2)/2 / sqrt(2)/2 sqrt(2)/2], D = [1 0 / 0 3]
//   OrthogonalDiagonalization([2 i / -i 2])   (Hermitian: Q unitary)
//     D = [1 0 / 0 3]
//   GramSchmidt([1 1 / 1 0], TGramForm::Orthogonal)  -> [1 1/2 / 1 -1/2]
//   GramSchmidt([1 1 / 1 0], TGramForm::Orthonormal)
//     -> [sqrt(2)/2 sqrt(2)/2 / sqrt(2)/2 -sqrt(2)/2]
#pragma once

#include "exact/ExactMatrix.h"
#include "exact/ExactNumber.h"

#include <vector>

namespace tessarin {

// The conjugate transpose A^*: A^T for a real matrix.
//   [1 i / 2 3].ConjugateTransposed -> [1 2 / -i 3]
[[nodiscard]] TExactMatrix ConjugateTransposed(const TExactMatrix& A);

// A = P J P^-1, J in Jordan form: a block per Jordan chain, the diagonal
// the eigenvalue, 1 above it within the block. The blocks come in the order
// of TExactMatrix::Eigenvalues, and for one eigenvalue the larger first.
// Square only ("Matrix must be square to calculate the Jordan form").
// EExactLimit, EExactUndecided.
//   [5 4 2 1 / 0 1 -1 -1 / -1 -1 3 0 / 1 1 -1 2] -> J = [1 0 0 0 / 0 2 0 0 /
//     0 0 4 1 / 0 0 0 4]
struct TJordanForm {
    TExactMatrix J;
    TExactMatrix P;
};
[[nodiscard]] TJordanForm JordanForm(const TExactMatrix& A);

// A = Q D Q^* for a Hermitian A (a real symmetric one, A = Q D Q^T): D
// diagonal with the eigenvalues, ascending, each as often as its
// multiplicity; Q's columns orthonormal eigenvectors (Q^* Q = I), real
// for a real A. Raises EMatrixError "Matrix must be symmetric" for a real
// matrix that is not (a matrix that is not square neither), "Matrix must be
// Hermitian" for a complex one. EExactLimit, EExactUndecided.
//   [2 1 0 / 1 2 1 / 0 1 2] -> D = [2-sqrt(2) 0 0 / 0 2 0 / 0 0 2+sqrt(2)],
//     Q = [1/2 -sqrt(2)/2 1/2 / -sqrt(2)/2 0 sqrt(2)/2 / 1/2 sqrt(2)/2 1/2]
struct TOrthogonalDiagonalization {
    TExactMatrix Q;
    TExactMatrix D;
};
[[nodiscard]] TOrthogonalDiagonalization OrthogonalDiagonalization(const TExactMatrix& A);

// Gram-Schmidt on the columns a_k of A, in order, with the inner product
// u . v = sum conj(u_r) v_r: v_k = a_k - sum_{j<k} (v_j . a_k)/(v_j . v_j)
// v_j. Orthogonal gives the v_k, a column that depends on those before it
// as 0 (skipped in later projections); Orthonormal gives v_k / |v_k| and
// raises EMatrixError ("Column 3 depends on the columns before it") when
// some v_k is 0. EExactLimit, EExactUndecided.
enum class TGramForm { Orthogonal, Orthonormal };
[[nodiscard]] TExactMatrix GramSchmidt(const TExactMatrix& A, TGramForm Form);

// The coefficients of det(x I - A), highest degree first (N + 1 of them
// for an N x N matrix; 1 for 0 x 0). Square only ("Matrix must be square to
// calculate the characteristic polynomial"). EExactLimit.
//   [1 i / -i 1] -> 1, -2, 0;  [sqrt(2) 1 / 1 0] -> 1, -sqrt(2), -1
[[nodiscard]] std::vector<TExactNumber> CharacteristicCoefficients(const TExactMatrix& A);

} // namespace tessarin
