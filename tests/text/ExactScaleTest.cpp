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

// Denormal N: the results against hardware arithmetic, which rounds once
// where the power of ten is exact (|P| <= 27), and against a whole-number
// scaling moved down by 2^-16445 where the result is normal (no second
// rounding).
TEST(ExactScale, DenormalsScaleExactly) {
    const auto Ten = [](int64_t K) { // exact up to 10^27
        Element R = 1;
        while (K-- > 0)
            R *= 10;
        return R;
    };
    const uint64_t Significands[] = {1, 3, 12345, (uint64_t(1) << 62) + 1, (uint64_t(1) << 63) - 1};
    const int64_t Powers[] = {-4000, -28, -27, -5, -1, 1, 5, 27, 28, 40, 300, 4900, 9900};
    for (const uint64_t S : Significands) {
        const Element N = std::ldexp(Element(S), -16445);
        ASSERT_EQ(std::fpclassify(N), FP_SUBNORMAL);
        for (const int64_t P : Powers) {
            SCOPED_TRACE(::testing::Message() << "S=" << S << " P=" << P);
            bool Expected = true;
            Element Want = 0;
            if (P < -27) {
                Want = 0; // below half the smallest denormal
            } else if (P < 0) {
                Want = N / Ten(-P);
            } else if (P <= 27) {
                Want = N * Ten(P);
            } else if (P <= 4900) {
                Element Whole = 0;
                ASSERT_TRUE(ScaleByPowerOfTen(Element(S), P, Whole));
                Want = std::ldexp(Whole, -16445);
            } else {
                Expected = false; // about 10^4950, beyond the range
            }
            for (const bool Quick : {true, false}) {
                Element Got = -1;
                const bool Ok =
                    Quick ? ScaleByPowerOfTen(N, P, Got) : ScaleByPowerOfTenExact(N, P, Got);
                ASSERT_EQ(Ok, Expected) << (Quick ? "quick" : "exact");
                if (Ok) {
                    EXPECT_TRUE(test::SameBits(Got, Want))
                        << (Quick ? "quick " : "exact ") << double(Got) << " want " << double(Want);
                }
            }
        }
    }
}

} // namespace
} // namespace tessarin::detail

namespace tessarin::detail {
namespace {

// p/q to the nearest element, ties to even, at the edges of the range and
// with more digits than are taken exactly.
TEST(ExactScale, NearestQuotient) {
    const std::string Sevens(1500, '7'), Threes(1499, '3');
    const struct {
        TScaledDigits P, Q;
        TQuotient Verdict;
        Element Value;
    } Cases[] = {
        {{"1", 0}, {"3", 0}, TQuotient::Value, 1.0L / 3},
        {{"15", -1}, {"4", 0}, TQuotient::Value, 0.375L},
        {{"1", 5000}, {"1", 4999}, TQuotient::Value, 10},
        {{"0", 0}, {"7", 0}, TQuotient::Value, 0},
        {{"1", 0}, {"000", 0}, TQuotient::ZeroDivide, 0},
        {{"1", 4932}, {"1", -1}, TQuotient::Overflow, 0},
        {{"1", -5000}, {"1", 0}, TQuotient::Value, 0},
        // 2^64 + 1 lies halfway between two elements: to the even one.
        {{"18446744073709551617", 0}, {"1", 0}, TQuotient::Value, 18446744073709551616.0L},
        // 70/3 and a little more: past 1000 digits the bounds still settle it.
        {{Sevens, 0}, {Threes, 0}, TQuotient::Value, 70.0L / 3},
        {{"1", 2000000000}, {"1", 2000000000}, TQuotient::Undecided, 0},
    };
    for (const auto& C : Cases) {
        Element X = -1;
        const std::string Shown(C.P.Digits.substr(0, 20));
        EXPECT_EQ(int(NearestQuotient(C.P, C.Q, X)), int(C.Verdict)) << Shown;
        if (C.Verdict == TQuotient::Value) {
            EXPECT_EQ(X, C.Value) << Shown;
        }
    }
}

} // namespace
} // namespace tessarin::detail
