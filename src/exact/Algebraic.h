// The algebraic side of exact values (every domain but Rational), for the
// exact layer's own sources: domains, size limits, text and nearest
// elements of qqbar numbers, and the crossing to and from TExactNumber.
#pragma once

#include "exact/Calcium.h"
#include "exact/ExactDomain.h"
#include "exact/ExactLimits.h"
#include "exact/ExactNumber.h"
#include "exact/Flint.h"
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

// Calcium's closed formula in square roots for X - Shift, where Shift is 0
// when Calcium finds one for X itself and else the rational mean of X's
// conjugates (Calcium 0.4 misses some numbers shifted by a rational, such
// as 1+sqrt(2)+sqrt(3)); false when there is none. The number text and its
// LaTeX both write what this finds.
//   (3+sqrt(5))/2      -> true, Formula Div(Add(3, Sqrt(5)), 2), Shift 0
//   1+sqrt(2)+sqrt(3)  -> true, Formula of sqrt(2)+sqrt(3), Shift 1
[[nodiscard]] bool ClosedFormula(fexpr_struct* Formula, flint::TFmpq& Shift, const qqbar_struct* X);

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
