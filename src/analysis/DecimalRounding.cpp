/*
 * Rounds exact fractions to P significant decimal digits and turns the results back into fractions
 * or into text. RoundSignificant works in integers throughout, so a tie is recognised exactly, and
 * leaves digits and exponent in a TDecimal. DecimalToRational reads that form back, UpperBoundary
 * builds on it, and DecimalText rearranges the stored digits without rounding.
 */
#include "analysis/DecimalRounding.h"

#include "base/Assert.h"

namespace tessarin {

namespace {

void PowerOfTen(fmpz* Result, long N) {
    TESSARIN_ASSERT(N >= 0);
    fmpz_set_ui(Result, 10);
    fmpz_pow_ui(Result, Result, static_cast<ulong>(N));
}

// Magnitude scaled by 10^K as a fraction Num / Den (both positive).
void Scaled(fmpz* Num, fmpz* Den, const fmpq* X, long K) {
    flint::TFmpz Power;
    PowerOfTen(Power, K < 0 ? -K : K);
    fmpz_abs(Num, fmpq_numref(X));
    fmpz_set(Den, fmpq_denref(X));
    if (K >= 0)
        fmpz_mul(Num, Num, Power);
    else
        fmpz_mul(Den, Den, Power);
}

} // namespace

void RoundSignificant(TDecimal& Result, const fmpq* X, int P) {
    Result = TDecimal();
    if (fmpq_is_zero(X)) return;
    // S estimates floor(log10 |X|) from the bit lengths; the loop corrects it.
    const double Bits = double(fmpz_bits(fmpq_numref(X))) - double(fmpz_bits(fmpq_denref(X)));
    long S = static_cast<long>(Bits * 0.30102999566398120);
    flint::TFmpz Num, Den, Q, R, Low, High;
    // Q must end in [Low, High), which means exactly P digits; P has to be at least 1, or
    // PowerOfTen asserts.
    PowerOfTen(Low, P - 1);
    PowerOfTen(High, P);
    for (;;) {
        // For 2/3 at P = 15, S starts at 0 and Q is 66666666666666, below Low; S = -1 then gives
        // 666666666666666, which is kept.
        Scaled(Num, Den, X, P - 1 - S);
        fmpz_fdiv_qr(Q, R, Num, Den);
        if (fmpz_cmp(Q, High) >= 0)
            ++S;
        else if (fmpz_cmp(Q, Low) < 0)
            --S;
        else
            break;
    }
    // Round Q by the remainder R / Den: above a half up, a half to even.
    fmpz_mul_2exp(R, R, 1);
    const int Half = fmpz_cmp(R, Den);
    if (Half > 0 || (Half == 0 && fmpz_is_odd(Q))) fmpz_add_ui(Q, Q, 1);
    // Rounding up can carry into an extra digit: 99.95 at 3 digits has Q = 999 and a tie, becomes
    // 1000, and is stored as 100 with S raised from 1 to 2.
    if (fmpz_equal(Q, High)) {
        fmpz_set(Q, Low);
        ++S;
    }
    char* Raw = fmpz_get_str(nullptr, 10, Q);
    std::string Digits(Raw);
    flint_free(Raw);
    while (!Digits.empty() && Digits.back() == '0')
        Digits.pop_back();
    Result.Negative = fmpq_sgn(X) < 0;
    Result.Digits = Digits;
    Result.D = S + 1;
}

void DecimalToRational(fmpq* Result, const TDecimal& Value) {
    if (Value.IsZero()) {
        fmpq_zero(Result);
        return;
    }
    flint::TFmpz Num;
    fmpz_set_str(Num, Value.Digits.c_str(), 10);
    if (Value.Negative) fmpz_neg(Num, Num);
    // Digits read as an integer is too large by 10^size: "125" with D 0 becomes 125 x 10^-3.
    ScaledByPowerOfTen(Result, Num, Value.D - long(Value.Digits.size()));
}

void UpperBoundary(fmpq* Result, const TDecimal& Value, int P) {
    TDecimal Magnitude = Value;
    Magnitude.Negative = false;
    DecimalToRational(Result, Magnitude);
    // Half a unit in the P-th digit: 5 x 10^(D - P - 1).
    flint::TFmpz Five;
    fmpz_set_ui(Five, 5);
    flint::TFmpq HalfUnit;
    ScaledByPowerOfTen(HalfUnit, Five, Value.D - P - 1);
    fmpq_add(Result, Result, HalfUnit);
}

std::string DecimalText(const TDecimal& Value, int P) {
    if (Value.IsZero()) return "0";
    const std::string& Digits = Value.Digits;
    const long N = long(Digits.size());
    const long D = Value.D;
    std::string S = Value.Negative ? "-" : "";
    // One digit goes before the point, so the exponent is D - 1: "15" with D -6 gives "1.5E-7".
    if (D > P || D < -3) {
        S += Digits[0];
        if (N > 1) S += "." + Digits.substr(1);
        S += "E" + std::to_string(D - 1);
    } else if (D <= 0) {
        S += "0." + std::string(size_t(-D), '0') + Digits;
    } else if (N <= D) {
        S += Digits + std::string(size_t(D - N), '0');
    } else {
        S += Digits.substr(0, size_t(D)) + "." + Digits.substr(size_t(D));
    }
    return S;
}

} // namespace tessarin
