// Exact numbers as the Analyse window shows them: the closed forms of the
// number grammar (exact/ExactText.h) with the square root sign, the minus
// sign and the middle dot, which read better than the text one types.
//   "(3+sqrt(5))/2" -> "(3+√5)/2";  "2*sqrt(3)" -> "2√3";  "sqrt(2)*i" -> "√2·i"
//   "1/2-3/4i" -> "1/2−3/4i";  "sqrt(5+2*sqrt(6))" -> "√(5+2√6)";  "2.5e-20" -> "2.5e-20"
#pragma once

#include <string>
#include <string_view>

namespace tessarin {

[[nodiscard]] std::string UnicodeNumberText(std::string_view Text);

} // namespace tessarin
