// The fields of an element: sign, 15-bit biased exponent, 64-bit significand
// with its explicit integer bit. A normal element is
// Significand * 2^(Exponent - 16383 - 63); a denormal (Exponent 0) is
// Significand * 2^-16445.
#pragma once

#include "matrix/Element.h"

#include <cstdint>
#include <cstring>

namespace tessarin::detail {

constexpr int ExponentBias = 16383;
constexpr int MaxBiasedExponent = 32766; // 32767 holds infinities and NaNs
// The weight of the significand's last bit at the smallest exponent.
constexpr int MinUlpExponent = 1 - ExponentBias - 63; // -16445

struct TElementBits {
    uint64_t Significand;
    int Exponent; // biased
    bool Negative;
};

inline TElementBits SplitElement(Element X) {
    unsigned char B[10];
    std::memcpy(B, &X, 10);
    TElementBits R;
    std::memcpy(&R.Significand, B, 8);
    uint16_t SE;
    std::memcpy(&SE, B + 8, 2);
    R.Exponent = SE & 0x7FFF;
    R.Negative = (SE >> 15) != 0;
    return R;
}

// Builds an element from its fields; no arithmetic, so no flag is touched.
inline Element JoinElement(uint64_t Significand, int Exponent, bool Negative) {
    Element X = 0;
    unsigned char B[10];
    std::memcpy(B, &Significand, 8);
    const uint16_t SE = uint16_t((Negative ? 0x8000 : 0) | (Exponent & 0x7FFF));
    std::memcpy(B + 8, &SE, 2);
    std::memcpy(&X, B, 10);
    return X;
}

} // namespace tessarin::detail
