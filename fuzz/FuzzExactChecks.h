// Checks of the exact readers, run on arbitrary bytes by their fuzz target
// and by the corpus replay test. Each returns an empty string when all is
// well, otherwise what went wrong.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tessarin::fuzz {

// Byte 0 picks the cell text's separator, the rest is number text. Its exact
// value (exact/ExactText.h, as written and as cell text) is a value, not a
// number or past the limit, never anything else; and where it is a fraction
// the text layer's nearest element (FractionValue, what the matrix text and
// table readers use) is the exact value's nearest element, from FLINT.
std::string CheckFraction(const uint8_t* Data, size_t Size);

// Byte 0 picks the cell text's separator, the rest is number text, most
// often an expression ("(1+sqrt(5))/2", "3+4i"). Its exact value is a value,
// not a number or past the limit, never anything else; a value's text
// reads back as the same value (but for a certified decimal, which has a
// point, and a text past the reader's limits), and a real value has a
// nearest element or overflows.
std::string CheckExactText(const uint8_t* Data, size_t Size);

} // namespace tessarin::fuzz
