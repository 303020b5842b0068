// Correct 15-digit roundings of real values that Arb encloses in balls, for
// the certified factorizations and matrix functions (CertifiedRounding.h
// does the same for algebraic numbers with all their conjugates). Internal to the analysis:
// FLINT and Arb types appear here.
//
// A ball settles a rounding when both of its ends round alike. An irrational
// value never lies on a rounding boundary (those are rational), so raising
// the precision settles it in the end; values that may be rational are
// decided exactly by their callers before any ball is made.
#pragma once

#include "analysis/CertifiedRounding.h" // CertifiedDigits
#include "analysis/DecimalRounding.h"
#include "analysis/Flint.h"

#include <string>

namespace tessarin {

// The lowest precision, in bits, that a certified rounding starts from; each
// further try doubles it.
constexpr long FirstPrecisionBits = 64;

// True with Rounded set when every point of Ball rounds to the same 15
// significant digits; false when Ball straddles a rounding boundary (or zero).
[[nodiscard]] bool SettleRounding(arb_srcptr Ball, TDecimal& Rounded);

// R x sqrt(Q), Q >= 0, correctly rounded to 15 significant digits: exactly
// when sqrt(Q) is rational (Q's numerator and denominator are squares), else
// with Arb at rising precision. Raises EAnalysisLimit when it would need more
// than MaxPrecisionBits (only for numbers of tens of thousands of digits).
//   R 1, Q 2    -> 1.4142135623731 (1.41421356237310 to 15 digits)
//   R 1/3, Q 9  -> 1
//   R -2, Q 1/8 -> -0.707106781186548
void RoundTimesSqrt(TDecimal& Result, const fmpq* R, const fmpq* Q, long MaxPrecisionBits);

// The general-format text of a certified rounding ("0.707106781186548").
[[nodiscard]] std::string CertifiedText(const TDecimal& Value);

} // namespace tessarin
