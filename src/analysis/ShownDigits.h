// Whether the digits a Det, Adj or Inv showed can be trusted: the main
// window's unasked warning, worded here, computed off the user-interface
// thread.
#pragma once

#include "analysis/Analysis.h"
#include "exact/ExactMatrix.h"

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

// The same check against the exact answer the calculator already carries:
// Input is the exact matrix the command read and Result the exact value of
// its Det (1 x 1), Adj or Inv, of Shown's shape. The digits are counted
// against Result without computing it again. A known Result of Inv means the
// matrix is regular (a singular one has no exact inverse; see the overload
// above for that warning). Only when a warning is due is more computed: the
// condition number, from Input and its inverse (Result after Inv); it is
// left out of the text when Input is singular or its inverse would pass the
// exact layer's limits. Empty when Input or Result holds radical or complex
// entries (only the singular Det warning is given, for real Input).
//   Input [1 2 / 3 4], Inv, Result [-2 1 / 3/2 -1/2], Shown the same -> empty
//   the same with Result [-2 1 / 3/2 -1/4] -> "Inv: none of the 15 digits
//   shown is correct (condition number 21)."
[[nodiscard]] std::optional<std::string> ShownDigitsWarning(TAnalysis::TCommand Command,
                                                            const TExactMatrix& Input,
                                                            const TExactMatrix& Result,
                                                            const TMatrix& Shown,
                                                            const std::function<void()>& Poll);

} // namespace tessarin
