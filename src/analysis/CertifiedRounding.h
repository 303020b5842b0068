// Certified 15-digit rounding of algebraic numbers from their Arb enclosures,
// shared by the eigenvalues and the eigenvectors. Internal to the analysis
// layer: FLINT and Arb types appear here.
//
// An algebraic number is handled together with all its conjugates (its images
// under every embedding of its field): a part whose enclosure keeps straddling
// a rounding boundary b (zero among them) may lie exactly on it, and that is
// decided exactly by counting the conjugates that lie on the line Re z = b (or
// Im z = b) and comparing the count with the enclosures that contain b. When
// they are as many, each of those conjugates lies on the line.
#pragma once

#include "analysis/Eigenvalue.h"
#include "analysis/Flint.h"
#include "text/NumberText.h"

#include <functional>
#include <vector>

namespace tessarin {

// The digits of every certified part: as many as the grid shows.
constexpr int CertifiedDigits = ShownDigits;

// How many of the conjugates have real part (Imaginary false) or imaginary
// part (Imaginary true) exactly B, counted once per conjugate.
using TOnLineCount = std::function<long(const fmpq* B, bool Imaginary)>;

// Rounds both parts of the N conjugates enclosed by Values into Rounded
// (resized to N): true when every part is settled, false when more precision
// is needed. OnLine is asked only about parts that straddle a boundary.
bool SettleConjugates(std::vector<TEigenvalue>& Rounded, acb_srcptr Values, long N,
                      const TOnLineCount& OnLine);

// The exact interval [Low, High] that the finite Ball encloses.
//   the ball 1 +/- 2^-2 -> [3/4, 5/4]
void BallInterval(fmpq* Low, fmpq* High, arb_srcptr Ball);

// The number of distinct roots z of the nonzero P with Re z == T, or Im z == T
// when Imaginary is set.
//   x^2 + 1, T 0, real part      -> 2  (i and -i)
//   x^2 + 1, T 1, imaginary part -> 1
long RootsOnLine(const fmpz_poly_struct* P, const fmpq* T, bool Imaginary);

} // namespace tessarin
