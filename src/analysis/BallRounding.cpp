/*
 * Turns enclosures and square-root products into 15-digit decimals. RoundTimesSqrt first answers
 * zero and rational roots in exact arithmetic, then leaves the irrational products to a loop that
 * rebuilds a tighter ball until SettleRounding accepts it.
 */
#include "analysis/BallRounding.h"

#include "analysis/AnalysisErrors.h"
#include "base/Assert.h"

namespace tessarin {

bool SettleRounding(arb_srcptr Ball, TDecimal& Rounded) {
    if (!arb_is_finite(Ball)) return false;
    flint::TFmpq Low, High;
    BallInterval(Low, High, Ball);
    TDecimal RLow, RHigh;
    RoundSignificant(RLow, Low, CertifiedDigits);
    RoundSignificant(RHigh, High, CertifiedDigits);
    // Rounding never reverses order, so ends that round alike fix every point between them.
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
    // In lowest terms, Q has a rational root only if both parts are squares. Such a product may
    // lie exactly on a rounding boundary, which a ball of nonzero radius keeps straddling.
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
