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

// A line of words with numbers among them, each number as UnicodeNumberText
// writes it: a word (between blanks, commas and line breaks) that holds a
// digit and only digits, "+", "-", "/", "*" or "·", "^", ".", parentheses,
// "i" and "sqrt".
// The other words stay as they are.
//   "x = (2*sqrt(2)/3, -1/3i)" -> "x = (2√2/3, −1/3i)"
//   "|v1| = sqrt(25) = 5" -> "|v1| = √25 = 5";  "R2 - 3 R1" unchanged
[[nodiscard]] std::string UnicodeLineText(std::string_view Line);

} // namespace tessarin
