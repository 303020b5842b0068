/*
 * Turns decimal text into reduced FLINT fractions, crosses between fractions and elements, and
 * builds the adjoint of a singular matrix from its null vectors. Normal form text ends in one
 * power-of-ten step; only the step from a fraction to an element rounds. TExactFlint copies FLINT
 * values into exact numbers and matrices and hands out references to what they hold. Bad text
 * raises, while a broken precondition is met by an assertion.
 */
#include "exact/Rational.h"

#include "base/Assert.h"
#include "base/Errors.h"
#include "exact/ExactImpl.h"
#include "exact/ExactText.h"
#include "text/NumberGrammar.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tessarin {

namespace {

[[noreturn]] void NotNormalForm(std::string_view Text) {
    throw EError("'" + std::string(Text) + "' is not a number in normal form");
}

} // namespace

// Digits are gathered without the separator and those after it counted, so the value is an integer
// times a power of ten: "-2.5E20" gives -25 and 20 - 1 = 19. Result is written only in the last
// step, so text that raises leaves it unchanged.
void NormalFormToRational(fmpq* Result, std::string_view Text) {
    size_t I = 0;
    const bool Negative = I < Text.size() && Text[I] == '-';
    if (Negative) ++I;
    std::string Digits;
    long FractionDigits = 0;
    bool SeenSeparator = false;
    for (; I < Text.size() && Text[I] != 'E'; ++I) {
        const char C = Text[I];
        if (detail::IsDigitChar(C)) {
            Digits += C;
            if (SeenSeparator) ++FractionDigits;
        } else if (!SeenSeparator && C != '-') {
            SeenSeparator = true;
        } else {
            NotNormalForm(Text);
        }
    }
    if (Digits.empty() || Digits.size() > 40) NotNormalForm(Text);
    long Exponent = 0;
    if (I < Text.size()) { // at "E": "-" or no sign, 1 to 6 digits, the end
        detail::TExponentReader Reader({.PlusSign = false});
        for (++I; I < Text.size(); ++I)
            if (!Reader.Take(Text[I])) NotNormalForm(Text);
        if (!Reader.HasDigits() || Reader.DigitCount() > 6) NotNormalForm(Text);
        Exponent = Reader.Value();
    }
    flint::TFmpz Numerator;
    fmpz_set_str(Numerator, Digits.c_str(), 10);
    if (Negative) fmpz_neg(Numerator, Numerator);
    ScaledByPowerOfTen(Result, Numerator, Exponent - FractionDigits);
}

void ExactTextToRational(fmpq* Result, std::string_view Text) {
    // Number text as written ("." its point) first, every digit; then
    // normal form with any separator.
    if (const std::optional<TExactNumber> X = ExactNumberOfText(Text)) {
        if (X->Domain() != TExactDomain::Rational)
            throw EError("'" + std::string(Text) + "' is not a rational number");
        fmpq_set(Result, TExactFlint::Rational(*X));
        return;
    }
    // A "/" must be refused before the fallback, which would take it for a separator: "/2" would
    // read as 2/10 and "1/0" as 10/10.
    if (Text.find('/') != std::string_view::npos)
        throw EError("'" + std::string(Text) + "' is not a fraction");
    NormalFormToRational(Result, Text);
}

void ScaledByPowerOfTen(fmpq* Result, const fmpz* N, long K) {
    flint::TFmpz Num, Power;
    fmpz_set_ui(Power, 10);
    fmpz_pow_ui(Power, Power, ulong(K < 0 ? -K : K));
    fmpz_set(Num, N);
    // Power ends as the denominator: for K >= 0 it is multiplied in and reset to 1, otherwise it
    // stays, so (15, -1) is 15/10 before reduction.
    if (K >= 0) {
        fmpz_mul(Num, Num, Power);
        fmpz_one(Power);
    }
    fmpq_set_fmpz_frac(Result, Num, Power); // canonicalises
}

Element RationalToElement(const fmpq* Value) {
    if (fmpq_is_zero(Value)) return 0;
    // Value = Q * 2^Shift + a remainder, with Q of 64 bits (fewer where the
    // result is a denormal), then Q rounded by the remainder.
    constexpr long Bits = 64;
    constexpr long LowestShift = -16445; // the last bit of the smallest denormal
    flint::TFmpz Num, Den, Q, R;
    fmpz_abs(Num, fmpq_numref(Value));
    // |Value| lies between 2^(Estimate + 63) and 2^(Estimate + 65), so at a shift of Estimate - 1
    // the quotient has 65 or 66 bits.
    const long Estimate = long(fmpz_bits(Num)) - long(fmpz_bits(fmpq_denref(Value))) - Bits;
    // Far beyond the range either way: no need to build 2^Shift.
    if (Estimate > 20000) RaiseOverflow();
    // |Value| is below 2^-16480 here, far less than half the smallest denormal, so it rounds to
    // zero and keeps its sign.
    if (Estimate < LowestShift - 100) return fmpz_sgn(fmpq_numref(Value)) < 0 ? -0.0L : 0.0L;
    // The floor at LowestShift leaves Q only the bits a denormal can hold, so the rounding below
    // is the only one; a full 64-bit Q would be rounded a second time by ldexp.
    long Shift = std::max(Estimate - 1, LowestShift);
    for (;;) {
        // Both are loaded afresh because each pass scales them in place. For 1/3 the first shift,
        // -66, gives 65 bits; at -65 Q is 12297829382473034410 with remainder 2, and 2 * 2 > 3
        // rounds it up.
        fmpz_abs(Num, fmpq_numref(Value));
        fmpz_set(Den, fmpq_denref(Value));
        if (Shift < 0)
            fmpz_mul_2exp(Num, Num, ulong(-Shift));
        else
            fmpz_mul_2exp(Den, Den, ulong(Shift));
        fmpz_fdiv_qr(Q, R, Num, Den);
        if (long(fmpz_bits(Q)) <= Bits) break;
        ++Shift; // the estimate is one short at most twice
    }
    // Ties to even: up when 2R > Den, or 2R == Den and Q is odd.
    fmpz_mul_2exp(R, R, 1);
    const int Half = fmpz_cmp(R, Den);
    if (Half > 0 || (Half == 0 && fmpz_is_odd(Q))) fmpz_add_ui(Q, Q, 1);
    // Q may now be 2^64, still exact as an element.
    const int Exponent = int(Shift);
    // A carry to 2^64 takes 65 bits and no longer fits the word that fmpz_get_ui returns, so that
    // case is built from 1.
    const Element X = fmpz_bits(Q) > Bits
                          ? std::ldexp(Element(1), int(Bits) + Exponent)
                          : std::ldexp(static_cast<Element>(fmpz_get_ui(Q)), Exponent);
    if (std::isinf(X)) RaiseOverflow();
    return fmpz_sgn(fmpq_numref(Value)) < 0 ? -X : X;
}

// frexp normalises denormals too, so the significand of a finite X falls in [2^63, 2^64) and fits
// 64 bits. 2.5 gives 0.625 and exponent 2, thus 5 * 2^61 over 2^62, reduced to 5/2.
void ElementToRational(fmpq* Result, Element X) {
    if (X == 0) {
        fmpq_zero(Result);
        return;
    }
    int Exponent = 0;
    const Element Fraction = std::frexp(std::fabs(X), &Exponent); // in [0.5, 1)
    // 64 significant bits: the scaled fraction is an exact integer.
    const auto Significand = static_cast<uint64_t>(std::ldexp(Fraction, 64));
    flint::TFmpz N;
    fmpz_set_ui(N, Significand);
    if (X < 0) fmpz_neg(N, N);
    fmpz_set(fmpq_numref(Result), N);
    fmpz_one(fmpq_denref(Result));
    const long Shift = long(Exponent) - 64;
    if (Shift >= 0)
        fmpq_mul_2exp(Result, Result, static_cast<flint_bitcnt_t>(Shift));
    else
        fmpq_div_2exp(Result, Result, static_cast<flint_bitcnt_t>(-Shift));
}

std::string RationalText(const fmpq* Value) {
    char* Raw = fmpq_get_str(nullptr, 10, Value);
    std::string Text(Raw);
    // With a null first argument FLINT allocates the buffer itself, so it must go back through
    // flint_free.
    flint_free(Raw);
    return Text;
}

TExactNumber TExactFlint::Number(const fmpq* Value) {
    auto Impl = std::make_shared<TExactNumber::TImpl>();
    fmpq_set(Impl->Q, Value);
    return TExactNumber(std::move(Impl));
}

TExactNumber TExactFlint::Number(std::shared_ptr<TExactNumber::TImpl> Impl) {
    return TExactNumber(std::move(Impl));
}

const TExactNumber::TImpl& TExactFlint::Inside(const TExactNumber& X) {
    return *X.F;
}

const fmpq* TExactFlint::Rational(const TExactNumber& X) {
    TESSARIN_ASSERT(X.F->Domain == TExactDomain::Rational);
    return X.F->Q;
}

TExactMatrix TExactFlint::Matrix(const fmpq_mat_struct* Value) {
    auto Impl = std::make_shared<TExactMatrix::TImpl>(fmpq_mat_nrows(Value), fmpq_mat_ncols(Value));
    fmpq_mat_set(Impl->Q, Value);
    return TExactMatrix(std::move(Impl));
}

TExactMatrix TExactFlint::Matrix(std::shared_ptr<TExactMatrix::TImpl> Impl) {
    return TExactMatrix(std::move(Impl));
}

const TExactMatrix::TImpl& TExactFlint::Inside(const TExactMatrix& M) {
    return *M.F;
}

const flint::TFmpqMat& TExactFlint::Rational(const TExactMatrix& M) {
    TESSARIN_ASSERT(M.F->Domain == TExactDomain::Rational);
    return M.F->Q;
}

namespace {

// A vector v with M v = 0, from the reduced form of M whose rank is n - 1:
// the free column gets 1, each pivot column minus that column's entry.
std::vector<flint::TFmpq> NullVector(const fmpq_mat_struct* M) {
    const slong N = fmpq_mat_ncols(M);
    flint::TFmpqMat R(fmpq_mat_nrows(M), N);
    fmpq_mat_rref(R, M);
    std::vector<flint::TFmpq> V(static_cast<size_t>(N));
    std::vector<slong> Pivots;
    slong Free = -1;
    // Row r is the next one without a pivot, so a nonzero entry there marks c as a pivot column.
    // [1 2 / 2 4] reduces to [1 2 / 0 0]: column 0 is the pivot, column 1 is free, and V becomes
    // (-2, 1).
    for (slong c = 0, r = 0; c < N; ++c) {
        if (r < R.Rows() && !fmpq_is_zero(R.At(r, c))) {
            Pivots.push_back(c);
            ++r;
        } else if (Free < 0) {
            Free = c;
        }
    }
    TESSARIN_ASSERT(Free >= 0);
    fmpq_one(V[size_t(Free)]);
    for (size_t k = 0; k < Pivots.size(); ++k)
        fmpq_neg(V[size_t(Pivots[k])], R.At(slong(k), Free));
    return V;
}

} // namespace

// The null vectors fix the adjoint up to a factor, which one cofactor then settles. For [1 2 / 2
// 4] both vectors are (-2, 1), I = J = 0, the minor is 4 and K = 4 / (-2 * -2) = 1. A is read for
// the last time before Adj is first written.
void RankOneAdjoint(fmpq_mat_struct* Adj, const fmpq_mat_struct* A) {
    const slong N = fmpq_mat_nrows(A);
    TESSARIN_ASSERT(N >= 2 && fmpq_mat_ncols(A) == N);
    const std::vector<flint::TFmpq> V = NullVector(A);
    flint::TFmpqMat Transposed(N, N);
    fmpq_mat_transpose(Transposed, A);
    const std::vector<flint::TFmpq> W = NullVector(Transposed);
    slong I = 0, J = 0;
    // Both searches end because a null vector holds a 1 at its free column. The entries found must
    // be nonzero, as K is divided by their product.
    while (fmpq_is_zero(V[size_t(I)]))
        ++I;
    while (fmpq_is_zero(W[size_t(J)]))
        ++J;
    // adj(i, j) = (-1)^(i+j) det(A without row j and column i).
    flint::TFmpqMat Minor(N - 1, N - 1);
    for (slong r = 0, mr = 0; r < N; ++r) {
        if (r == J) continue;
        for (slong c = 0, mc = 0; c < N; ++c) {
            if (c == I) continue;
            fmpq_set(Minor.At(mr, mc++), fmpq_mat_entry(A, r, c));
        }
        ++mr;
    }
    flint::TFmpq K, Product;
    fmpq_mat_det(K, Minor);
    if ((I + J) % 2 == 1) fmpq_neg(K, K);
    fmpq_mul(Product, V[size_t(I)], W[size_t(J)]);
    fmpq_div(K, K, Product);
    for (slong r = 0; r < N; ++r)
        for (slong c = 0; c < N; ++c) {
            fmpq_mul(fmpq_mat_entry(Adj, r, c), V[size_t(r)], W[size_t(c)]);
            fmpq_mul(fmpq_mat_entry(Adj, r, c), fmpq_mat_entry(Adj, r, c), K);
        }
}

} // namespace tessarin
