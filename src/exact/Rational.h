// The FLINT side of exact values, for the layers that work in FLINT
// themselves (the analysis): the exact value of calculator number text as
// an fmpq, the element nearest to one, and the crossing between
// TExactNumber / TExactMatrix and FLINT's own types.
#pragma once

#include "exact/ExactMatrix.h"
#include "exact/ExactNumber.h"
#include "exact/Flint.h"
#include "matrix/Element.h"

#include <memory>
#include <string>
#include <string_view>

namespace tessarin {

// The exact value of a number written in normal form (FormatElement's cell
// text): an optional "-", digits with at most one decimal separator, and an
// optional exponent "E" with an optional "-". The separator may be any one
// character that is not a digit, "E" or "-", so that text written with the
// user's separator reads the same. Raises EError for any other text.
//   "0.1" -> 1/10;  "-2.5E20" -> -250000000000000000000;  "1,5" -> 3/2
//   "0.333333333333333" -> 333333333333333/10^15;  "1E-4900" -> 1/10^4900
void NormalFormToRational(fmpq* Result, std::string_view Text);

// The exact value of number text as written (ExactText.h, "." its point:
// "-1.5/4", "+3/4", "1E3/7", "12345678901234567890", every digit) or, failing
// that, of a number in normal form with any separator (NormalFormToRational).
// Raises EError for any other text, and EExactLimit for a number past
// MaxExactTextDigits.
//   "-3/6" -> -1/2;  "+3/4" -> 3/4;  "7/1" -> 7;  "0.1" -> 1/10;  "1,5" -> 3/2
//   "1/0", "1/", "/2" -> EError
void ExactTextToRational(fmpq* Result, std::string_view Text);

// N x 10^K as a fraction in lowest terms, for any sign of K: the one place
// that builds a decimal's exact value.
//   (15, -1) -> 3/2;  (-2, 3) -> -2000;  (1, -15) -> 1/10^15
void ScaledByPowerOfTen(fmpq* Result, const fmpz* N, long K);

// The element nearest to Value, ties to the even one, denormals included.
// Raises EOverflow when that lies beyond the element range.
//   1/3 -> 0.333333333333333333342L;  -5/2 -> -2.5L;  10^5000 -> EOverflow
[[nodiscard]] Element RationalToElement(const fmpq* Value);

// The exact binary value of an element (denormals included; -0 is 0).
//   0.1L -> 14757395258967641293/147573952589676412928
void ElementToRational(fmpq* Result, Element X);

// The adjoint of a square matrix A of order N >= 2 and rank N - 1: the
// rank-one matrix k v w^T with A v = 0 and w^T A = 0, k fixed by one
// cofactor. Adj is N x N. Precondition: the rank is N - 1.
//   [1 2 / 2 4] -> [4 -2 / -2 1]
void RankOneAdjoint(fmpq_mat_struct* Adj, const fmpq_mat_struct* A);

// Lowest terms with the sign on the numerator; an integer has no "/1".
//   3/2 -> "3/2";  -6/4 -> "-3/2";  4/1 -> "4";  0 -> "0"
[[nodiscard]] std::string RationalText(const fmpq* Value);

// Between the exact values and FLINT. Only the Rational domain has an fmpq
// form; each member that gives one asserts it.
struct TExactFlint {
    // The exact layer's own: a number of any domain as it stands.
    [[nodiscard]] static TExactNumber Number(std::shared_ptr<TExactNumber::TImpl> Impl);
    [[nodiscard]] static const TExactNumber::TImpl& Inside(const TExactNumber& X);
    [[nodiscard]] static TExactNumber Number(const fmpq* Value);
    // The number's own fmpq, alive as long as X is and unchanged.
    [[nodiscard]] static const fmpq* Rational(const TExactNumber& X);
    [[nodiscard]] static TExactMatrix Matrix(const fmpq_mat_struct* Value);
    // A matrix of any domain as it stands, and the value inside one.
    [[nodiscard]] static TExactMatrix Matrix(std::shared_ptr<TExactMatrix::TImpl> Impl);
    [[nodiscard]] static const TExactMatrix::TImpl& Inside(const TExactMatrix& M);
    // The matrix's own fmpq_mat, alive as long as M is and unchanged: how
    // the analysis, which works in FLINT, reads the exact value it answers
    // about (TAnalysis::Value) without a copy. As the wrapper, so that it
    // passes to FLINT and to the analysis's helpers alike.
    [[nodiscard]] static const flint::TFmpqMat& Rational(const TExactMatrix& M);
};

} // namespace tessarin
