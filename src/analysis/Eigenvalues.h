// Certified eigenvalues, each part correctly rounded to 15 significant digits.
//
// The characteristic polynomial is computed exactly and factored over the
// integers. A linear factor gives a rational eigenvalue exactly. The roots of
// every other factor (irreducible, so squarefree and without rational roots)
// are isolated with Arb's root finder in rounds of rising precision until the 15-digit rounding of each
// real and imaginary part is the same for every point of its enclosure. A
// part whose enclosure keeps straddling a rounding boundary (zero among them)
// may sit exactly on it: that is decided exactly, by counting the roots that
// lie on the line Re z = b (or Im z = b) with a polynomial gcd, and comparing
// the count with the enclosures that contain b.
#pragma once

#include "analysis/DecimalRounding.h"
#include "analysis/Flint.h"

#include <functional>
#include <string>
#include <vector>

namespace tessarin {

// One eigenvalue; Im is zero for a real one.
struct TEigenvalue {
    TDecimal Re;
    TDecimal Im;
};

// Called between steps; may raise to stop the work.
using TPoll = std::function<void()>;

// The bounds on the root isolation, checked per irreducible factor P of the
// characteristic polynomial (degree d >= 2).
struct TIsolationLimits {
    // Before any isolation: the Mahler bound on how closely two roots of P
    // may lie, (d - 1) (bits of P's longest coefficient + log2(d + 1) / 2)
    // + (d + 2) / 2 log2 d, measured in bits. A 20 x 20 matrix of 15-digit
    // numbers gives about 21000; a Jordan block with 1E-2000 in its corner,
    // whose 20 roots lie within 1E-100 of each other, about 126000.
    long MaxSeparationBits;
    // The highest precision of a round, in bits.
    long MaxPrecisionBits;
    // The work of all rounds together: the sum over rounds of iterations x
    // d^2 x limbs of precision (an iteration is about d^2 products).
    double MaxWork;
};

// The eigenvalues of the square matrix A, repeated by multiplicity, sorted by
// real part, then imaginary part (of the rounded values). Raises
// EAnalysisLimit when the integral characteristic polynomial has a coefficient
// of more than MaxCoefficientBits (isolating its roots could take minutes),
// before isolating a factor whose roots may lie closer than
// Limits.MaxSeparationBits allows, and when the isolation would need more
// than Limits' precision or work. Poll runs between the isolation's rounds.
std::vector<TEigenvalue> CertifiedEigenvalues(const fmpq_mat_struct* A, const TPoll& Poll,
                                              long MaxCoefficientBits,
                                              const TIsolationLimits& Limits);

// "RE" for a real eigenvalue, "RE+IMi" or "RE-IMi" otherwise, each part in
// the general format with 15 digits.
//   -1.52169905660283;  0.5+0.866025403784439i;  0-1i
std::string EigenvalueText(const TEigenvalue& Value);

} // namespace tessarin
