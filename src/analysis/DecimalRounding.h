// Exact values rounded to a number of significant decimal digits, and the
// text the calculator writes for them.
#pragma once

#include "analysis/Flint.h"
#include "exact/Rational.h" // ScaledByPowerOfTen
#include "matrix/Element.h"

#include <string>

namespace tessarin {

// A decimal with at most P significant digits: its value is
// (-1)^Negative x 0.Digits x 10^D. Digits has no leading or trailing zeros;
// zero has no digits (and is never negative).
struct TDecimal {
    bool Negative = false;
    std::string Digits;
    long D = 0;

    bool IsZero() const { return Digits.empty(); }
    bool operator==(const TDecimal&) const = default;
};

// X correctly rounded to P significant digits: to nearest, a tie to the
// even last digit.
//   2/3, 15        -> "666666666666667", D 0
//   1/8, 2         -> "12", D 0  (0.125: the tie goes to the even 2)
//   -999999999999999.5, 15 -> "1", D 16, negative
void RoundSignificant(TDecimal& Result, const fmpq* X, int P);

// The exact value of Value.
void DecimalToRational(fmpq* Result, const TDecimal& Value);

// The next rounding boundary above Value's magnitude at P digits: the
// magnitude plus half a unit in its last place (P-th digit).
//   0.125 at 3 digits -> 0.1255
void UpperBoundary(fmpq* Result, const TDecimal& Value, int P);

// The general format with P significant digits and "." as the point, as the
// grid writes numbers: scientific ("1.5E-7", "2E20") when D > P or D < -3,
// fixed otherwise ("0.0001", "123.5"); zero is "0".
std::string DecimalText(const TDecimal& Value, int P);

// How many of 15 digits of the calculator's Y are correct against the exact
// X: 15 when Y == X, 0 when X == 0 and Y != 0, else the largest k in 0..15
// with |Y - X| / |X| <= 10^-k (implemented with TAnalysis::TrustedDigits).
//   (1/3, 0.333333333333333333342L) -> 15;  (1, 1.001L) -> 3
int CorrectDigits(const fmpq* X, Element Y);

} // namespace tessarin
