#include "matrix/MinorTables.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace tessarin;
using test::SameBits;

namespace {

// A value with all 64 significand bits set, scaled to 2^E.
Element FullSignificand(int E) {
    return std::ldexp(Element(0xFFFFFFFFFFFFFFFFull), E - 63);
}

// A pair must give back exactly the element it was split from wherever
// PairHolds allows it, down to the sign of zero.
TEST(MinorTables, PairsHoldTheirRangeExactly) {
    struct Case {
        Element V;
        bool Holds;
    };
    const Case Cases[] = {
        {0.0L, true},
        {-0.0L, true},
        {1, true},
        {1 + 0x1p-63L, true},
        {0x1p-1011L, true},
        {FullSignificand(-1011), true},
        {FullSignificand(1022), true},
        {0x1p1023L, false},
        {std::nextafter(0x1p-1011L, Element(0)), false},
        {0x1p-16445L, false},
        {0x1p16383L, false},
    };
    for (const Case& C : Cases)
        for (Element V : {C.V, -C.V}) {
            SCOPED_TRACE(static_cast<double>(V));
            EXPECT_EQ(PairHolds(V), C.Holds) << static_cast<double>(V);
            if (!C.Holds) continue;
            TPair P;
            SplitPair(V, P);
            EXPECT_TRUE(SameBits(PairValue(P), V)) << static_cast<double>(V);
        }

    std::mt19937_64 R(1);
    for (int i = 0; i < 100000; ++i) {
        const Element V =
            std::ldexp(Element(R() | 1ull << 63), int(R() % 2034) - 1011 - 63) * (i % 2 ? -1 : 1);
        ASSERT_TRUE(PairHolds(V));
        TPair P;
        SplitPair(V, P);
        ASSERT_TRUE(SameBits(PairValue(P), V)) << static_cast<double>(V);
    }
}

TEST(MinorTables, RanksNumberTheSubsetsInOrder) {
    // Every 3-subset of 5 rows, largest row outermost, gets the next rank.
    uint32_t Next = 0;
    for (int a2 = 2; a2 < 5; ++a2)
        for (int a1 = 1; a1 < a2; ++a1)
            for (int a0 = 0; a0 < a1; ++a0) {
                const int Rows[] = {a0, a1, a2};
                EXPECT_EQ(SubsetRank(Rows, 3), Next++);
            }
    EXPECT_EQ(Next, Binomial(5, 3));
}

} // namespace
