// Certified eigenvalues, each part correctly rounded to 15 significant digits.
//
// The characteristic polynomial is computed exactly and factored over the
// integers. A linear factor gives a rational eigenvalue exactly. The roots of
// every other factor (irreducible, so squarefree and without rational roots)
// are isolated in bounded rounds of rising precision (RootIsolation.h) until
// the 15-digit rounding of each real and imaginary part is the same for every
// point of its enclosure. A part whose enclosure keeps straddling a rounding
// boundary (zero among them) may sit exactly on it: that is decided exactly,
// by counting the roots that lie on the line Re z = b (or Im z = b) with a
// polynomial gcd, and comparing the count with the enclosures that contain b.
#pragma once

#include "analysis/Eigenvalue.h"
#include "analysis/Flint.h"
#include "analysis/RootIsolation.h"

#include <string>
#include <vector>

namespace tessarin {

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
