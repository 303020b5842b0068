#include "exact/ExactNumber.h"

#include "base/Assert.h"
#include "base/Errors.h"
#include "exact/Algebraic.h"
#include "exact/ExactImpl.h"
#include "exact/Rational.h"

namespace tessarin {

TExactNumber::TExactNumber() : F(std::make_shared<const TImpl>()) {}

TExactNumber::TExactNumber(long long N) {
    auto Impl = std::make_shared<TImpl>();
    fmpq_set_si(Impl->Q, slong(N), 1);
    F = std::move(Impl);
}

TExactNumber::TExactNumber(std::shared_ptr<const TImpl> Impl) : F(std::move(Impl)) {}

TExactNumber::~TExactNumber() = default;

TExactNumber TExactNumber::Fraction(long long P, long long Q) {
    TESSARIN_ASSERT(Q != 0);
    auto Impl = std::make_shared<TImpl>();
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

// A number of any other domain than Rational is never 0 and never an
// integer: those are Rational.
bool TExactNumber::IsZero() const {
    return F->Domain == TExactDomain::Rational && fmpq_is_zero(F->Q);
}

bool TExactNumber::IsInteger() const {
    const fmpq* Q = F->Q;
    return F->Domain == TExactDomain::Rational && fmpz_is_one(fmpq_denref(Q));
}

bool TExactNumber::IsReal() const {
    return F->Domain == TExactDomain::Rational || F->Domain == TExactDomain::RealAlgebraic;
}

int TExactNumber::Sign() const {
    if (F->Domain == TExactDomain::Rational) return fmpq_sgn(F->Q);
    return qqbar_sgn_re(*F->A);
}

std::string TExactNumber::Text() const {
    if (F->Domain == TExactDomain::Rational) return RationalText(F->Q);
    return AlgebraicText(*F->A);
}

std::string TExactNumber::DecimalText() const {
    calcium::TQqbar X;
    AlgebraicOf(X, *this);
    return tessarin::DecimalText(X);
}

Element TExactNumber::Nearest() const {
    if (F->Domain == TExactDomain::Rational) return RationalToElement(F->Q);
    return AlgebraicNearest(*F->A);
}

long TExactNumber::Bits() const {
    const fmpq* Q = F->Q;
    if (F->Domain == TExactDomain::Rational)
        return long(fmpz_bits(fmpq_numref(Q)) + fmpz_bits(fmpq_denref(Q)));
    return long(qqbar_degree(*F->A) * qqbar_height_bits(*F->A));
}

TExactNumber TExactNumber::operator-() const {
    auto Impl = std::make_shared<TImpl>();
    Impl->Domain = F->Domain;
    if (F->Domain == TExactDomain::Rational)
        fmpq_neg(Impl->Q, F->Q);
    else
        qqbar_neg(*(Impl->A = std::make_unique<calcium::TQqbar>()), *F->A);
    return TExactNumber(std::move(Impl));
}

namespace {

// Rationals in FLINT; any other domain in Calcium, within the limits.
template <typename TRational, typename TAlgebraic>
TExactNumber Combined(const TExactNumber& A, const TExactNumber& B, TRational OnRationals,
                      TAlgebraic OnAlgebraic) {
    if (A.Domain() == TExactDomain::Rational && B.Domain() == TExactDomain::Rational) {
        flint::TFmpq R;
        OnRationals(R, TExactFlint::Rational(A), TExactFlint::Rational(B));
        return TExactFlint::Number(R);
    }
    calcium::TQqbar X, Y, R;
    AlgebraicOf(X, A);
    AlgebraicOf(Y, B);
    RequireBinaryWithinLimits(X, Y);
    OnAlgebraic(R, X, Y);
    return NumberOfAlgebraic(R);
}

} // namespace

TExactNumber operator+(const TExactNumber& A, const TExactNumber& B) {
    return Combined(A, B, fmpq_add, qqbar_add);
}

TExactNumber operator-(const TExactNumber& A, const TExactNumber& B) {
    return Combined(A, B, fmpq_sub, qqbar_sub);
}

TExactNumber operator*(const TExactNumber& A, const TExactNumber& B) {
    return Combined(A, B, fmpq_mul, qqbar_mul);
}

TExactNumber operator/(const TExactNumber& A, const TExactNumber& B) {
    if (B.IsZero()) throw EZeroDivide();
    return Combined(A, B, fmpq_div, qqbar_div);
}

bool operator==(const TExactNumber& A, const TExactNumber& B) {
    if (A.F->Domain != B.F->Domain) return false;
    if (A.F->Domain == TExactDomain::Rational) return fmpq_equal(A.F->Q, B.F->Q);
    return qqbar_equal(*A.F->A, *B.F->A);
}

} // namespace tessarin
