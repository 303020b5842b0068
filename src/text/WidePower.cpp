#include "text/WidePower.h"

#include "base/Assert.h"

namespace tessarin::detail {

namespace {

// Not ISO C++; GCC takes __extension__ only before a declaration.
__extension__ typedef unsigned __int128 u128; // NOLINT(modernize-use-using)

// Product of two wides, cut to the top 192 bits.
TWide Mul(const TWide& A, const TWide& B) {
    uint64_t P[6] = {};
    for (int i = 0; i < 3; ++i) {
        u128 Carry = 0;
        for (int j = 0; j < 3; ++j) {
            // The sum cannot overflow: (2^64 - 1)^2 + 2(2^64 - 1) is exactly 2^128 - 1.
            const u128 T = u128(A.M[i]) * B.M[j] + P[i + j] + Carry;
            P[i + j] = uint64_t(T);
            Carry = T >> 64;
        }
        P[i + 3] = uint64_t(Carry);
    }
    TWide R;
    // Dropping the three low limbs divides the mantissa by 2^192, which the exponent makes up for.
    R.E = A.E + B.E + 192;
    if ((P[5] >> 63) == 0) { // the product of two numbers in [2^191, 2^192) is 383 or 384 bits
        for (int i = 5; i > 0; --i)
            P[i] = (P[i] << 1) | (P[i - 1] >> 63);
        P[0] <<= 1;
        R.E -= 1;
    }
    R.M[0] = P[3];
    R.M[1] = P[4];
    R.M[2] = P[5];
    return R;
}

} // namespace

TWide Pow10Wide(int64_t P) {
    TESSARIN_ASSERT(P >= -16384 && P <= 16384);
    TWide R{{0, 0, uint64_t(1) << 63}, -191};
    // 10 exactly, or 0.1 cut to 192 bits (0.8 = 0.110011001100... binary).
    TWide Base =
        P >= 0 ? TWide{{0, 0, uint64_t(0xA) << 60}, -188}
               : TWide{{0xCCCCCCCCCCCCCCCCULL, 0xCCCCCCCCCCCCCCCCULL, 0xCCCCCCCCCCCCCCCCULL}, -195};
    uint64_t N = P >= 0 ? uint64_t(P) : uint64_t(-P);
    while (N != 0) {
        // Base holds 10 (or 0.1) to the power of the current bit's weight: for P = 5, R takes in
        // 10^1 and 10^4.
        if ((N & 1) != 0) R = Mul(R, Base);
        N >>= 1;
        if (N != 0) Base = Mul(Base, Base);
    }
    return R;
}

TProduct256 Multiply(uint64_t A, const uint64_t (&M)[3]) {
    TProduct256 R;
    u128 Carry = 0;
    for (int i = 0; i < 3; ++i) {
        const u128 T = u128(A) * M[i] + Carry;
        R.L[i] = uint64_t(T);
        Carry = T >> 64;
    }
    // The last carry fits one limb, since 64 and 192 bits multiply to at most 256.
    R.L[3] = uint64_t(Carry);
    return R;
}

} // namespace tessarin::detail
