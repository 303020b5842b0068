// The number-token scanner of matrix text.
//
// The number characters are the digits "0"-"9", "+", "-" and "."; every
// other byte (blanks, tabs, commas, letters including "e" and "E", NUL, every
// byte above 127) separates numbers. A token is a maximal run of number
// characters within one line; it may be any mixture of them ("1-2", "--",
// "1.2.3" are single tokens).
#pragma once

#include <string>
#include <vector>

namespace tessarin {

//   IsNumberChar('7') -> true;  IsNumberChar('e') -> false;  IsNumberChar('\xB7') -> false
bool IsNumberChar(char C);

// Appends the tokens of Line to List, in order, without clearing List.
//   "x=1.5; y=-2" -> "1.5", "-2";  "2.5E-7" -> "2.5", "-7";  "1 - 2" -> "1", "-", "2"
//   "1-2" -> "1-2";  "abc" and "" -> nothing
void ExtractNumbers(const std::string& Line, std::vector<std::string>& List);

} // namespace tessarin
