// Number text: the four conversions between an element and text.
//
//   FormatElement(X, 0)  cell text: 15 significant digits, general format
//   FormatElement(X, 3)  "%g" text: the same, with at least 3 exponent digits
//   TextToElement(S)     strict reading of cell text
//   TokenToElement(T)    lenient reading of a matrix text token
//
// FormatElement and TextToElement write and read the decimal separator, one
// character for the whole program ('.' until the window sets the user's own);
// TokenToElement always reads '.', and matrix text is always written with it.
#pragma once

#include "base/Errors.h"
#include "matrix/Element.h"

#include <string>

namespace tessarin {

// The significant digits of cell text, at most: every number the grid shows
// has this many or fewer, and the analysis certifies its roundings to as many.
inline constexpr int ShownDigits = 15;

// Cell text that is not a number.
class EConvertError : public EError {
public:
    using EError::EError;
};

// The 18 leading digits of X are taken exactly from its binary value (rounded
// to nearest, ties to even), then rounded to 15 by the 16th digit alone, half
// up. Scientific notation when the rounded magnitude is >= 1E15 or < 1E-4;
// the exponent gets no "+" and is filled with zeros to ExponentDigits digits
// (at least one digit is always written). Zero, negative zero and denormals
// are "0". Never fails.
//   FormatElement(0.1L, 0)       -> "0.1"
//   FormatElement(2.0L/3, 0)     -> "0.666666666666667"
//   FormatElement(1e15L - 0.5L, 0) -> "1E15"   (, 3) -> "1E015"
//   FormatElement(1.5e-7L, 3)    -> "1.5E-007"
//   FormatElement(-2.5e20L, 0)   -> "-2.5E20"
//   FormatElement(1e1000L, 3)    -> "1E1000"
//   FormatElement(1.5L, 0) with separator ',' -> "1,5"
std::string FormatElement(Element X, int ExponentDigits);
// The same with Point as the decimal point, whatever the separator: matrix
// text is always written with ".", so that it reads back in every locale.
//   FormatElement(1.5L, 3, '.') with separator ',' -> "1.5"
std::string FormatElement(Element X, int ExponentDigits, char Point);

// Reads cell text: spaces, an optional sign, digits with at most one decimal
// separator (at least one digit or the separator), an optional exponent ("E"
// or "e", optional sign, digits taken while the exponent read so far is below
// 500), spaces. The digits are gathered as N := N * 10 + digit in the element
// format; the result is N * 10^(E - f) (f: digits after the separator)
// rounded once from the exact product, so it is the correctly rounded value
// whenever N is exact (up to 19 digits). An underflow gives a denormal or
// zero; an overflow, like any text that is not a number, raises
// EConvertError("'<S>' is not a valid floating point value").
// The floating-point environment is left as it was.
//   "12" -> 12;  " 7 " -> 7;  "-." -> -0;  "1E" -> 1;  "1e5" -> 100000
//   "1E-4999" -> 0;  "1E4933", "1E-5000", "-", "", "1,5", "1.2.3" -> throws
Element TextToElement(const std::string& S);

// Reads a token of number characters ("0"-"9", "+", "-", "."), with an
// exponent where the scanner gives one (Parser.h); any other character stops
// the digits as a misplaced sign does. Never rejects: a well-formed token
// (optional sign, digits, at most one point, optionally an exponent "E" or
// "e", sign, digits) gives its value, rounded once as TextToElement would; a
// malformed one gives the digits before its first offending character as a
// whole number, sign and point disregarded. Raises EOverflow ("Floating point
// overflow") when the digits alone go beyond the element range (at least 4933
// digits) or the exponent takes the value beyond it; a value below the
// smallest element gives a denormal or zero, with its sign.
//   "-2.5" -> -2.5;  "." -> 0;  "-." -> -0;  "-" -> 0;  "1.5-2" -> 15
//   "-3-4" -> 3;  "14.12.2003" -> 1412;  "--5" -> 0;  "1+" -> 1
//   "1.5E-007" -> 1.5E-7;  "1E015" -> 1E15;  "-1E-5000" -> -0;  "2E" -> 2
//   "1E5000" -> throws EOverflow
Element TokenToElement(const std::string& T);

// The decimal separator of FormatElement and TextToElement.
char DecimalSeparator();
void SetDecimalSeparator(char C);

} // namespace tessarin
