// Whether the digits a Det, Adj or Inv showed can be trusted: the main
// window's unasked warning, worded here, computed off the user-interface
// thread.
#pragma once

#include "analysis/Analysis.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tessarin {

// Fewer correct digits than this make a warning.
constexpr int TrustedDigitsWanted = 10;

// Command read Read (whose exact values are Texts, see CellTexts) and showed
// Shown. The warning's text when it is due, else empty:
//   - the matrix is exactly singular but Det showed a number other than 0, or
//     Inv completed: "The matrix is singular: its exact determinant is 0. The
//     result shown comes from rounding." (Adj of a singular matrix has an
//     exact answer, and is measured as below);
//   - fewer than TrustedDigitsWanted of the 15 shown digits are correct:
//     "Inv: only 4 of the 15 digits shown are correct (condition number
//     1.6E13)." (the condition number to 2 digits; none when singular).
// Empty too when the numbers are beyond the analysis's limits (there is no
// exact answer to compare with). Poll may raise to stop the check.
[[nodiscard]] std::optional<std::string> ShownDigitsWarning(TAnalysis::TCommand Command,
                                                            const TMatrix& Read,
                                                            const std::vector<std::string>& Texts,
                                                            const TMatrix& Shown,
                                                            const std::function<void()>& Poll);

} // namespace tessarin
