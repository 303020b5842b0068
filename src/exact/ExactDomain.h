// The kinds of number an exact value holds.
#pragma once

#include <cstdint>

namespace tessarin {

// The element domain of an exact number or matrix: a property of the value,
// not of its type. Operations on two values work in the smaller domain that
// holds both. Today every value is Rational; Gaussian rationals, algebraic
// numbers and one-letter parameters are to join.
enum class TExactDomain : std::uint8_t {
    Rational = 0, // p/q with integers of any length
};

} // namespace tessarin
