#include "analysis/BallRounding.h"

#include "analysis/AnalysisErrors.h"
#include "base/Assert.h"

namespace tessarin {

namespace {

// The exact interval [Low, High] of a finite ball.
void Interval(fmpq* Low, fmpq* High, arb_srcptr Ball) {
    flint::TFmpz A, B, Exp;
    arb_get_interval_fmpz_2exp(A, B, Exp, Ball);
    fmpz_one(fmpq_denref(Low));
    fmpz_set(fmpq_numref(Low), A);
    fmpz_set(fmpq_numref(High), B);
    fmpz_one(fmpq_denref(High));
    const slong E = fmpz_get_si(Exp);
    if (E >= 0) {
        fmpq_mul_2exp(Low, Low, flint_bitcnt_t(E));
        fmpq_mul_2exp(High, High, flint_bitcnt_t(E));
    } else {
        fmpq_div_2exp(Low, Low, flint_bitcnt_t(-E));
        fmpq_div_2exp(High, High, flint_bitcnt_t(-E));
    }
}

} // namespace

bool SettleRounding(arb_srcptr Ball, TDecimal& Rounded) {
    if (!arb_is_finite(Ball)) return false;
    flint::TFmpq Low, High;
    Interval(Low, High, Ball);
    TDecimal RLow, RHigh;
    RoundSignificant(RLow, Low, CertifiedDigits);
    RoundSignificant(RHigh, High, CertifiedDigits);
    if (!(RLow == RHigh)) return false;
    Rounded = RLow;
    return true;
}

void RoundTimesSqrt(TDecimal& Result, const fmpq* R, const fmpq* Q, long MaxPrecisionBits) {
    TESSARIN_ASSERT(fmpq_sgn(Q) >= 0);
    if (fmpq_is_zero(R) || fmpq_is_zero(Q)) {
        Result = TDecimal();
        return;
    }
    if (fmpz_is_square(fmpq_numref(Q)) && fmpz_is_square(fmpq_denref(Q))) {
        flint::TFmpq Root;
        fmpq* Exact = Root;
        fmpz_sqrt(fmpq_numref(Exact), fmpq_numref(Q));
        fmpz_sqrt(fmpq_denref(Exact), fmpq_denref(Q));
        fmpq_mul(Exact, Exact, R);
        RoundSignificant(Result, Root, CertifiedDigits);
        return;
    }
    flint::TArb Root, Factor;
    for (long Prec = FirstPrecisionBits;; Prec *= 2) {
        if (Prec > MaxPrecisionBits)
            throw EAnalysisLimit("The square roots need more precision than the analysis allows");
        arb_set_fmpq(Root, Q, Prec);
        arb_sqrt(Root, Root, Prec);
        arb_set_fmpq(Factor, R, Prec);
        arb_mul(Root, Root, Factor, Prec);
        if (SettleRounding(Root, Result)) return;
    }
}

std::string CertifiedText(const TDecimal& Value) {
    return DecimalText(Value, CertifiedDigits);
}

} // namespace tessarin
