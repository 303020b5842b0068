// Reads one expression line into its syntax tree (Expression.h).
//
// The language, loosest binding first:
//   line     := [name "="] sum
//   sum      := product {("+" | "-") product}
//   product  := signed {("*" | "/") signed}
//   signed   := ("-" | "+") signed | juxtaposed
//   juxtaposed := power [factor]     only when the power is a bare number: "2C", "1/2 A"
//   power    := primary {"'" | "^" exponent}
//   exponent := "T" | [sign] digits | "(" [sign] digits ")"
//   primary  := number | name | "I" ["(" sum ")"] | "zeros(" sum "," sum ")"
//             | function "(" sum {"," sum} ")" | "(" sum ")"
// Names are the letters A to Z and "ans"; I is the unit matrix, never a
// name. A number is a decimal as matrix text writes one (digits, at most one
// point, an optional exponent "E"/"e", sign, digits) or a fraction, decimal
// "/" decimal written without blanks, so "1/2 A" is half of A. Powers and
// transposes apply left to right ("A^2^3" is (A^2)^3, "2A^-1" is 2(A^-1)),
// and a sign applies after them ("-A^2" is -(A^2)). Blanks and tabs may
// stand between any two tokens; "−" is read as "-", "×" and "·" as "*".
//
// Faults raise EExpressionError with the place, counted in characters from 1:
//   "(A+B"     -> "Expected ) at character 5"
//   "A+"       -> "Expected an expression at character 3"
//   "A B"      -> "Expected an operator at character 3"
//   "det A"    -> "Expected ( after det at character 5"
//   "foo(A)"   -> "Unknown name foo"
//   "A^1.5"    -> "Expected a whole number exponent or T after ^ at character 3"
//   "A^1000000" -> "The exponent 1000000 is beyond the limit of 1000"
//   "I = A"    -> "I is the unit matrix; it cannot be given a value"
// as do a line longer than MaxExpressionChars and one nested deeper than
// MaxExpressionDepth.
#pragma once

#include "expr/Expression.h"

#include <string_view>

namespace tessarin {

[[nodiscard]] TStatement ParseExpression(std::string_view Line);

} // namespace tessarin
