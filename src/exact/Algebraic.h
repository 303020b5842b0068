// The algebraic side of exact values (every domain but Rational), for the
// exact layer's own sources: domains, size limits, text and nearest
// elements of qqbar numbers, and the crossing to and from TExactNumber.
#pragma once

#include "exact/Calcium.h"
#include "exact/ExactDomain.h"
#include "exact/ExactLimits.h"
#include "exact/ExactNumber.h"
#include "matrix/Element.h"

#include <optional>
#include <string>

namespace tessarin {

// The smallest domain that holds X.
//   3/2 -> Rational;  1/2-3/4i -> Gaussian;  sqrt(2) -> RealAlgebraic;  sqrt(2)i -> Algebraic
[[nodiscard]] TExactDomain DomainOf(const qqbar_struct* X);

// X as an exact number of its smallest domain (a rational X is Rational).
[[nodiscard]] TExactNumber NumberOfAlgebraic(const qqbar_struct* X);
// The value of X as an algebraic number, whatever its domain.
void AlgebraicOf(qqbar_struct* Result, const TExactNumber& X);

// Raises EExactLimit unless X lies within MaxExactDegree and
// MaxExactHeightBits (ExactLimits.h).
void RequireWithinLimits(const qqbar_struct* X);
// Raises EExactLimit when an operation on X and Y (+ - x /) could give a
// result past those limits, or past the tighter ones given.
void RequireBinaryWithinLimits(const qqbar_struct* X, const qqbar_struct* Y,
                               long MaxDegree = MaxExactDegree,
                               long MaxHeightBits = MaxExactHeightBits);

// The number text of X in the grammar ExactText.h reads, so that it reads
// back as X: a Gaussian rational as "3+4i", "-2i", "i", "1/2-3/4i"; any
// other number in closed form where Calcium finds one in square roots
// ("(1+sqrt(5))/2", "sqrt(5+2*sqrt(6))", "sqrt(-2)", "*" always written)
// that reads back within the limits of number text (ExactLimits.h); empty
// when there is none.
[[nodiscard]] std::optional<std::string> ClosedFormText(const qqbar_struct* X);

// X to 15 significant digits, certified: "1.25992104989487", and a
// non-real number as RE+IMi or RE-IMi. It does not read back exactly.
[[nodiscard]] std::string DecimalText(const qqbar_struct* X);

// ClosedFormText, or else DecimalText.
[[nodiscard]] std::string AlgebraicText(const qqbar_struct* X);

// The element nearest to a real X, ties to the even one (an irrational
// number is never a tie), certified by enclosing X in ever narrower
// intervals until both ends give the same element. Raises EOverflow beyond
// the element range and ENotReal for a non-real X.
[[nodiscard]] Element AlgebraicNearest(const qqbar_struct* X);

} // namespace tessarin
