// The texts a result is shown and printed in: exact, as 15-digit decimals,
// and the engine's 80-bit answer with the count of its correct digits.
#pragma once

#include "exact/ExactMatrix.h"
#include "matrix/Matrix.h"

#include <string>
#include <vector>

namespace tessarin {

// One line per row, numbers separated by one blank (lowest terms, "-3/2").
[[nodiscard]] std::vector<std::string> ExactRows(const TExactMatrix& M);
// The same with each number correctly rounded to 15 significant digits (ties
// to even) in the grid's general format with "." as the point.
//   [1/3 -2 / 1/8 1E-20] -> "0.333333333333333 -2", "0.125 1E-20"
[[nodiscard]] std::vector<std::string> DecimalRows(const TExactMatrix& M);
// The engine's elements as the grid shows them, with "." as the point.
[[nodiscard]] std::vector<std::string> EngineRows(const TMatrix& M);

// The fewest correct digits (of 15) among Engine's elements against Exact's
// (as TAnalysis::TrustedDigits counts them). Precondition: same counts.
[[nodiscard]] int CorrectDigits(const TExactMatrix& Exact, const TMatrix& Engine);

} // namespace tessarin
