// Exact conversions between a binary element and a decimal scale.
//
// Both give what exact arithmetic gives, whatever the size of the power of
// ten: they use one hardware operation where that is exact enough, a 192-bit
// power of ten where it settles the rounding beyond doubt, and big numbers
// otherwise.
#pragma once

#include "matrix/Element.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tessarin::detail {

struct TLeadingDigits {
    uint64_t Digits; // 10^17 <= Digits < 10^18
    int D;           // the value is about Digits * 10^(D - 18)
};

// The 18 leading decimal digits of V = Significand * 2^BinaryExponent (V > 0),
// rounded to nearest with ties to even, and the number D of digits before the
// decimal point, so that 10^(D-1) <= rounded V < 10^D.
//   V = 1        -> {100000000000000000, 1}
//   V = 0.1L     -> {100000000000000000, 0}
//   V = 2^-16445 -> {364519953188247460, -4950}
TLeadingDigits LeadingDigits18(uint64_t Significand, int BinaryExponent);

// N * 10^P rounded once from the exact product, to nearest with ties to even,
// denormal results included. N must be a finite element >= 0 (asserted); a
// denormal N is scaled as exactly as any other. Returns false when the
// rounded result is beyond the element range (Out is then unchanged).
//   (1, 4931) -> 1E4931;  (1, -4999) -> 0;  (1, 4933) -> false
//   (3, -1) -> the nearest element to 0.3;  (2^-16445, 4951) -> about 3.6452
//   (2^-16445, 27) -> the nearest element to 3.6452E-4924
bool ScaleByPowerOfTen(Element N, int64_t P, Element& Out);

// A whole number written in decimal digits, scaled: Digits x 10^Scale.
// Digits may be empty (0) and may have leading zeros.
struct TScaledDigits {
    std::string_view Digits;
    int64_t Scale = 0;
};

// What NearestQuotient found.
enum class TQuotient : uint8_t {
    Value,      // Out holds the element nearest to P / Q
    Overflow,   // the nearest element lies beyond the range
    ZeroDivide, // Q is 0
    Undecided,  // P or Q has more than QuotientDigits significant digits, and
                // the digits past them could move the rounding (see below), or
                // a scale beyond MaxQuotientScale
};

// The significant digits of P and of Q taken exactly; past them only whether
// any digit is not 0 counts.
constexpr std::size_t QuotientDigits = 1000;
// The largest power of ten of P or Q taken: beyond it the readers' exponents
// may have stopped growing (TExponentForm::Limit), so p/q is not settled.
constexpr int64_t MaxQuotientScale = 1000000000;

// The element nearest to P / Q (both >= 0), ties to even, denormals
// included, from the exact quotient. Digits past the first QuotientDigits
// significant ones bound the quotient between two values; when both round to
// the same element, that is the answer, otherwise Undecided (it takes a
// quotient within 10^-999 of a rounding boundary).
//   ("1", "3") -> the element nearest to 1/3;  ("15" x 10^-1, "4") -> 0.375
//   ("1" x 10^5000, "1" x 10^4999) -> 10;  ("1", "0") -> ZeroDivide
[[nodiscard]] TQuotient NearestQuotient(const TScaledDigits& P, const TScaledDigits& Q,
                                        Element& Out);

// The same two, always by exact big-number arithmetic: no hardware
// operation and no 192-bit quick path. For checking the quick paths.
TLeadingDigits LeadingDigits18Exact(uint64_t Significand, int BinaryExponent);
bool ScaleByPowerOfTenExact(Element N, int64_t P, Element& Out);

} // namespace tessarin::detail
