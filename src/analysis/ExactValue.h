// Exact rational values of the numbers the calculator shows and holds.
#pragma once

#include "analysis/Flint.h"
#include "analysis/FractionText.h"
#include "matrix/Element.h"

#include <string>
#include <string_view>

namespace tessarin {

// The exact value of a number written in normal form (FormatElement's cell
// text): an optional "-", digits with at most one decimal separator, and an
// optional exponent "E" with an optional "-". The separator may be any one
// character that is not a digit, "E" or "-", so that text written with the
// user's separator reads the same. Raises EError for any other text.
//   "0.1" -> 1/10;  "-2.5E20" -> -250000000000000000000;  "1,5" -> 3/2
//   "0.333333333333333" -> 333333333333333/10^15;  "1E-4900" -> 1/10^4900
void NormalFormToRational(fmpq* Result, std::string_view Text);

// The exact value of a text that is either a fraction "p/q" (an optional
// "-" or "+", digits, "/", digits that are not all 0; tessarin-cli's own
// output, and what its reader accepts) or
// a number in normal form (NormalFormToRational, unchanged). Raises EError
// for any other text.
//   "-3/6" -> -1/2;  "+3/4" -> 3/4;  "7/1" -> 7;  "0.1" -> 1/10;
//   "1/0", "1/", "/2" -> EError
void ExactTextToRational(fmpq* Result, std::string_view Text);

// The element nearest to Value, ties to the even one, denormals included.
// Raises EOverflow when that lies beyond the element range.
//   1/3 -> 0.333333333333333333342L;  -5/2 -> -2.5L;  10^5000 -> EOverflow
Element RationalToElement(const fmpq* Value);

// The exact binary value of an element (denormals included; -0 is 0).
//   0.1L -> 14757395258967641293/147573952589676412928
void ElementToRational(fmpq* Result, Element X);

// Lowest terms with the sign on the numerator; an integer has no "/1".
//   3/2 -> "3/2";  -6/4 -> "-3/2";  4/1 -> "4";  0 -> "0"
std::string RationalText(const fmpq* Value);

// The matrix's entries as RationalText, row by row.
[[nodiscard]] TFractionMatrix FractionsOf(const flint::TFmpqMat& M);

} // namespace tessarin
