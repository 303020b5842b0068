// The number-token scanner of matrix text.
//
// The number characters are the digits "0"-"9", "+", "-" and "."; every
// other byte (blanks, tabs, commas, letters, NUL, every byte above 127)
// separates numbers. A token is a maximal run of number characters within
// one line; it may be any mixture of them ("1-2", "--", "1.2.3" are single
// tokens).
//
// Exponents: a run that keeps to the first token rule (an optional sign,
// then digits with at most one point, at least one digit) and is followed at
// once by "E" or "e", an optional "+" or "-" and at least one digit takes
// them into the same token, the exponent's digit run as long as it goes.
// Scanning goes on after it as before. Anywhere else "E" and "e" separate.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tessarin {

//   IsNumberChar('7') -> true;  IsNumberChar('e') -> false;  IsNumberChar('\xB7') -> false
bool IsNumberChar(char C);

// Fractions: two tokens that keep to the first rule with one "/" between
// them, and no other "/" joined to them, are one token (see
// MatrixTextReader.h): "1/3" and "-1.5E3/4" are tokens, "1/2/3" is three.
//
// Appends the tokens of Line to List, in order, without clearing List.
//   "x=1.5; y=-2" -> "1.5", "-2";  "1 - 2" -> "1", "-", "2";  "1-2" -> "1-2"
//   "2.5E-7" -> "2.5E-7";  "1e+5x" -> "1e+5";  "1E5.5" -> "1E5", ".5"
//   "2E" -> "2";  "2E-" -> "2", "-";  "1-2E3" -> "1-2", "3";  "E5" -> "5"
//   "abc" and "" -> nothing;  "x=1/3;" -> "1/3";  "1//2" -> "1", "2"
// An expression token (text/ExpressionToken.h) is one token, its value the
// exact layer's:
//   "3+4i 1" -> "3+4i", "1";  "x=(1+sqrt(5))/2;" -> "(1+sqrt(5))/2";  "f(1)" -> "1"
void ExtractNumbers(const std::string& Line, std::vector<std::string>& List);

// True when Line[Start, End), a whole run of expression characters, is an
// expression token: no letter touches it and its shape is one.
[[nodiscard]] bool IsExpressionTokenAt(std::string_view Line, size_t Start, size_t End);

} // namespace tessarin
