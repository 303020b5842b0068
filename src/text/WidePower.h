// Powers of ten to 192 bits, for the quick path of the exact conversions.
//
// A TWide is M * 2^E with a 192-bit M whose top bit is set. Pow10Wide(P) is
// built by binary powering with every product cut to 192 bits; it is within
// a relative 2^-170 of 10^P. Precondition: |P| <= 16384. Callers decide a
// rounding from it only where the exact value cannot lie on the other side
// of the decision, and otherwise fall back to exact arithmetic.
//   Pow10Wide(0)  -> M = 2^191, E = -191
//   Pow10Wide(1)  -> M = 0xA000..., E = -188
#pragma once

#include <cstdint>

namespace tessarin::detail {

struct TWide {
    uint64_t M[3]; // little-endian limbs; M[2] has its top bit set
    int64_t E;
};

TWide Pow10Wide(int64_t P);

// The 256-bit product of a 64-bit number and a 192-bit one, little-endian.
struct TProduct256 {
    uint64_t L[4];
};
TProduct256 Multiply(uint64_t A, const uint64_t (&M)[3]);

// The relative error of Pow10Wide is far below 2^-160, so a product of a
// 64-bit number and Pow10Wide(P) is within 2^96 units of the last of its 256
// bits of the exact product. A fraction whose top 64 bits are none of these
// four patterns lies more than 2^128 units from 0, one half and one, so the
// floor and the side of one half are those of the exact value.
inline bool FractionIsClear(uint64_t Top64) {
    return Top64 != 0 && Top64 != ~uint64_t(0) && Top64 != (uint64_t(1) << 63) &&
           Top64 != (uint64_t(1) << 63) - 1;
}

} // namespace tessarin::detail
