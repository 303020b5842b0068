// The quick paths of the exact conversions (hardware operations, 192-bit
// powers of ten) against plain big-number arithmetic.
#include "text/ExactScale.h"

#include "../matrix/TestUtil.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>

namespace tessarin::detail {
namespace {

TEST(ExactScale, QuickScalingMatchesBigNumbers) {
    std::mt19937_64 Rng(31);
    for (int i = 0; i < 20000; ++i) {
        // Whole numbers from 1 digit up to near the top of the range.
        const int Bits = 1 + int(Rng() % 16380);
        const Element N = i % 4 == 0
                              ? Element(Rng() % 100000 + 1)
                              : std::ldexp(Element(Rng() | 1), Bits - 64 < 0 ? 0 : Bits - 64);
        const int64_t P = int64_t(Rng() % 20000) - 10000;
        Element Quick = -1, Exact = -1;
        const bool QuickOk = ScaleByPowerOfTen(N, P, Quick);
        const bool ExactOk = ScaleByPowerOfTenExact(N, P, Exact);
        ASSERT_EQ(QuickOk, ExactOk) << i;
        if (QuickOk) {
            ASSERT_TRUE(test::SameBits(Quick, Exact)) << i;
        }
    }
}

TEST(ExactScale, QuickDigitsMatchBigNumbers) {
    std::mt19937_64 Rng(32);
    for (int i = 0; i < 20000; ++i) {
        const uint64_t M = Rng() | (uint64_t(1) << 63);
        const int E = int(Rng() % 32766) - 16445;
        const TLeadingDigits Q = LeadingDigits18(M, E), X = LeadingDigits18Exact(M, E);
        ASSERT_EQ(Q.Digits, X.Digits) << M << " " << E;
        ASSERT_EQ(Q.D, X.D) << M << " " << E;
    }
    // Denormal significands and the smallest of them.
    const TLeadingDigits Least = LeadingDigits18(1, -16445);
    EXPECT_EQ(Least.Digits, 364519953188247460ULL);
    EXPECT_EQ(Least.D, -4950);
}

} // namespace
} // namespace tessarin::detail
