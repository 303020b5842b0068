// Where a number written as an expression ("3+4i", "(1+sqrt(5))/2") begins
// and ends in matrix text and table cells. The readers here only delimit
// such a number and keep its text; its value is the exact layer's
// (exact/ExactText.h), one grammar for every reader.
//
// A run of expression characters (digits, ".", "+", "-", "*", "/", "^",
// "(", ")", and the letters of "i", "sqrt" and the exponent's "E") is one
// expression token when it could be nothing else: it holds a letter "i" or
// the word "sqrt", a parenthesis, "*" or "^"; its parentheses pair up; every
// run of letters in it is "i", "sqrt", "E" or "e"; it holds a digit or an
// "i"; and in running text no letter touches it on either side, so that
// words ("first", "in", "f(1)") keep their reading. Anything else keeps the
// plain token rules (Parser.h), so that "1-2", "2.5E-7" and "1/3" read as
// they always have.
//   "3+4i", "-2i", "i", "sqrt(2)", "(1+sqrt(5))/2", "2sqrt(3)", "2^3", "(1)" -> true
//   "1-2", "1e+5", "1/3", "(1", "()", "first", "sqrt", "si", "2x" -> false
#pragma once

#include <cstddef>
#include <string_view>

namespace tessarin::detail {

// The longest expression token a reader keeps; a longer run is read by the
// plain rules.
constexpr std::size_t MaxExpressionChars = 20032;

//   IsExpressionChar('i'), ('('), ('7') -> true;  (' '), ('x'), (',') -> false
[[nodiscard]] constexpr bool IsExpressionChar(char C) {
    return (C >= '0' && C <= '9') || C == '.' || C == '+' || C == '-' || C == '*' || C == '/' ||
           C == '^' || C == '(' || C == ')' || C == 'i' || C == 's' || C == 'q' || C == 'r' ||
           C == 't' || C == 'E' || C == 'e';
}

// A byte that joins a run into a word when it touches it: an ASCII letter,
// "_", or any byte of a UTF-8 sequence.
[[nodiscard]] constexpr bool IsWordByte(char C) {
    return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || C == '_' ||
           static_cast<unsigned char>(C) >= 0x80;
}

// True when Run, a run of expression characters only, is one expression
// token (the rules above; the letters around it are the caller's to check).
[[nodiscard]] bool IsExpressionRun(std::string_view Run);

} // namespace tessarin::detail
