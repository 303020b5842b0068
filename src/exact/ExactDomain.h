// The kinds of number an exact value holds.
#pragma once

#include <cstdint>

namespace tessarin {

// The element domain of an exact number or matrix: a property of the value,
// not of its type, always the smallest that holds every entry ([i] * [i] is
// the Rational [-1]). Operations on two values work in the join of their
// domains (JoinedDomain) and give the smallest that holds the result.
enum class TExactDomain : std::uint8_t {
    Rational = 0,      // p/q with integers of any length
    Gaussian = 1,      // a + bi with rational a and b, b != 0 somewhere
    RealAlgebraic = 2, // real roots of integer polynomials: sqrt(2), (1+sqrt(5))/2
    Algebraic = 3,     // complex roots of integer polynomials: sqrt(2)i, 1+sqrt(-3)
};

// The smallest domain that holds both.
//   (Rational, Gaussian) -> Gaussian;  (Gaussian, RealAlgebraic) -> Algebraic
[[nodiscard]] constexpr TExactDomain JoinedDomain(TExactDomain A, TExactDomain B) {
    if (A == B || B == TExactDomain::Rational) return A;
    if (A == TExactDomain::Rational) return B;
    return TExactDomain::Algebraic;
}

} // namespace tessarin
