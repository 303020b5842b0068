// The Parameters page: answers about a matrix whose entries hold parameters
// ("k", "2k+1", "1/(k-1)"), which the other pages read as 0. The generic
// answers (for all values of the parameters but finitely many) for any
// number of them, and for exactly one parameter the cases in a textbook's
// words, each exceptional value found exactly and the answer computed
// afresh there:
//   [1 2 k / 2 k 1 / 3 1 1] -> "A is invertible unless k = (3−√21)/6 or k = (3+√21)/6."
//   [k 1 / 1 k]             -> "for k ≠ -1 and k ≠ 1: rank 2; for k = -1: rank 1; ..."
// Values in Unicode closed form; Copy gives the number grammar ("!=" for
// ≠), Copy LaTeX the same with LaTeX's signs.
#pragma once

#include "analysis/report/Report.h"

#include <functional>
#include <string>
#include <string_view>

namespace tessarin {

// The page for In.ParameterTexts (or, when empty, a line saying the grid
// holds no parameter). A limit passed (ExactLimits.h) is the item's text.
void FillParameters(const TPageInput& In, const std::function<void()>& Poll, TReportPage& Out);

// What the other pages show for a grid holding parameters: a sentence
// naming its first such entry and pointing to the Parameters page.
void FillParametersOnly(const TPageKind& Kind, const TPageInput& In, TReportPage& Out);

// A polynomial or rational function of the number grammar as the window
// shows it: "k^2-1" -> "k²−1", "2*k*(k-1)" -> "2k·(k−1)", "(k-1)*(k+1)" -> "(k−1)(k+1)".
[[nodiscard]] std::string UnicodeParametricText(std::string_view Text);

} // namespace tessarin
