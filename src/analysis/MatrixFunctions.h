// Functions of the exact square matrix of one TAnalysis: integer powers,
// exactly, and the exponential, certified to 15 digits.
//
// Errors (what() is the user's text):
//   - EMatrixError "Matrix must be square to calculate powers" (and "...
//     exponential") for another shape; "Matrix is singular" for a negative
//     power of a singular matrix;
//   - EAnalysisLimit for a power beyond MaxPowerExponent in magnitude, a
//     power whose numbers would outgrow TAnalysis::MaxSizeBits (estimated
//     before any work), an exponential of a matrix too large to certify;
//   - whatever the poll raises (called between steps).
#pragma once

#include "analysis/Analysis.h"
#include "analysis/CertifiedMatrix.h"

namespace tessarin {

// The largest |K| that MatrixPower takes.
constexpr int MaxPowerExponent = 1000;

// A^K exactly, K from -1000 to 1000; A^0 is the identity (of a singular A
// too), a negative K the power of the exact inverse. The size of the result
// (see TAnalysis::MaxSizeBits) is estimated from the largest row sum and the
// common denominator of the base: rows x |K| x (log2 of both).
//   [1 1 / 1 0], 10 -> [89 55 / 55 34];   [2 0 / 0 4], -1 -> [1/2 0 / 0 1/4]
[[nodiscard]] TFractionMatrix MatrixPower(TAnalysis& A, int K);

// e^A, each entry correctly rounded to 15 significant digits and certified,
// an exactly zero entry "0". Arb's rigorous exponential runs at rising
// precision until every entry's rounding is settled; an entry that keeps
// straddling 0 or a rounding boundary is decided exactly: when every
// eigenvalue is rational (triangular and nilpotent matrices among them),
// e^A is a sum of e^l times rational matrices, so an entry is 0, rational
// or transcendental, each decided; otherwise an entry that is 0 in every
// power of A is 0. Raises EAnalysisLimit when the infinity norm of A exceeds
// MaxExponentialNorm or the precision would exceed
// MaxExponentialPrecisionBits.
//   [0 1 / 0 0] -> [1 1 / 0 1];   [1] -> [2.71828182845905]
constexpr long MaxExponentialNorm = 4096;
constexpr long MaxExponentialPrecisionBits = 1L << 15;
[[nodiscard]] TDecimalMatrix MatrixExponential(TAnalysis& A);

} // namespace tessarin
