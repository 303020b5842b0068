/*
 * Holds each number as a shared constant FLINT fraction. Operations compute into a fresh value and
 * wrap that, so copies sharing the old one are not affected. The integer test and equality rely on
 * FLINT's canonical form: lowest terms with a positive denominator.
 */
#include "exact/ExactNumber.h"

#include "base/Assert.h"
#include "base/Errors.h"
#include "exact/ExactImpl.h"
#include "exact/Rational.h"

namespace tessarin {

TExactNumber::TExactNumber() : F(std::make_shared<const TImpl>()) {}

TExactNumber::TExactNumber(long long N) {
    // Filled while still mutable, then stored in F as const.
    auto Impl = std::make_shared<TImpl>();
    fmpq_set_si(Impl->Q, slong(N), 1);
    F = std::move(Impl);
}

TExactNumber::TExactNumber(std::shared_ptr<const TImpl> Impl) : F(std::move(Impl)) {}

TExactNumber::~TExactNumber() = default;

TExactNumber TExactNumber::Fraction(long long P, long long Q) {
    TESSARIN_ASSERT(Q != 0);
    auto Impl = std::make_shared<TImpl>();
    // FLINT's setter takes an unsigned denominator, so a negative Q cannot go in directly.
    // Dividing two integers settles the sign and reduces: -6 and 4 become -6/1 over 4/1, which is
    // -3/2.
    fmpq_set_si(Impl->Q, slong(P), 1);
    flint::TFmpq D;
    fmpq_set_si(D, slong(Q), 1);
    fmpq_div(Impl->Q, Impl->Q, D);
    return TExactNumber(std::move(Impl));
}

TExactNumber TExactNumber::OfElement(Element X) {
    auto Impl = std::make_shared<TImpl>();
    ElementToRational(Impl->Q, X);
    return TExactNumber(std::move(Impl));
}

TExactDomain TExactNumber::Domain() const {
    return F->Domain;
}

bool TExactNumber::IsZero() const {
    return fmpq_is_zero(F->Q);
}

bool TExactNumber::IsInteger() const {
    const fmpq* Q = F->Q;
    return fmpz_is_one(fmpq_denref(Q));
}

int TExactNumber::Sign() const {
    return fmpq_sgn(F->Q);
}

std::string TExactNumber::Text() const {
    return RationalText(F->Q);
}

Element TExactNumber::Nearest() const {
    return RationalToElement(F->Q);
}

long TExactNumber::Bits() const {
    const fmpq* Q = F->Q;
    // The sign does not count, and 0 is stored as 0/1, so it measures 1 bit; -3/2 measures 2 + 2 =
    // 4.
    return long(fmpz_bits(fmpq_numref(Q)) + fmpz_bits(fmpq_denref(Q)));
}

TExactNumber TExactNumber::operator-() const {
    auto Impl = std::make_shared<TImpl>();
    fmpq_neg(Impl->Q, F->Q);
    return TExactNumber(std::move(Impl));
}

namespace {

// Operation is a FLINT function that takes its result first. R is separate from both operands, so
// A and B may be the same number.
template <typename TOperation>
TExactNumber Combined(const fmpq* A, const fmpq* B, TOperation Operation) {
    flint::TFmpq R;
    Operation(R, A, B);
    return TExactFlint::Number(R);
}

} // namespace

TExactNumber operator+(const TExactNumber& A, const TExactNumber& B) {
    return Combined(A.F->Q, B.F->Q, fmpq_add);
}

TExactNumber operator-(const TExactNumber& A, const TExactNumber& B) {
    return Combined(A.F->Q, B.F->Q, fmpq_sub);
}

TExactNumber operator*(const TExactNumber& A, const TExactNumber& B) {
    return Combined(A.F->Q, B.F->Q, fmpq_mul);
}

TExactNumber operator/(const TExactNumber& A, const TExactNumber& B) {
    // Must come before the division, as FLINT does not raise EZeroDivide itself.
    if (B.IsZero()) throw EZeroDivide();
    return Combined(A.F->Q, B.F->Q, fmpq_div);
}

bool operator==(const TExactNumber& A, const TExactNumber& B) {
    // Equal values in different domains are not equal here.
    return A.F->Domain == B.F->Domain && fmpq_equal(A.F->Q, B.F->Q);
}

} // namespace tessarin
