// Exact numbers as LaTeX (math mode), for Copy LaTeX: Calcium's formula of
// an algebraic number as its own LaTeX writer sets it (fexpr), fractions as
// \frac, and a number without a closed form as its certified decimal.
//   3/2 -> "\frac{3}{2}";  -3/2 -> "-\frac{3}{2}";  7 -> "7"
//   (3+sqrt(5))/2 -> "\frac{3 + \sqrt{5}}{2}";  3+4i -> "3 + 4 i"
//   a root of x^5-x-1 -> "1.16730397826142"
#pragma once

#include "exact/ExactNumber.h"

#include <string>

namespace tessarin {

[[nodiscard]] std::string ExactLatex(const TExactNumber& X);

} // namespace tessarin
