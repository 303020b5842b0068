// Stopping an expansion from outside, and computing on another thread: a
// stop leaves the matrix as it was, on one thread or shared; a stop that is
// never raised changes no bit; a thread that takes another's floating-point
// control state computes that thread's bits, and so do the sharing workers.
#include "matrix/Stop.h"
#include "Outcome.h"
#include "SharingScope.h"
#include "TestUtil.h"
#include "matrix/FloatControl.h"
#include "matrix/Matrix.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>

using namespace tessarin;
using test::ExpectSame;
using test::Outcome;
using test::SameMatrix;
using test::TOutcome;

namespace {

// Random mantissas in [-1, 1) times 10^Exponent.
TMatrix Random(int N, unsigned Seed, int Exponent) {
    return test::RandomMatrix(N, Seed, std::pow(Element(10), Element(Exponent)));
}

// The three long operations, each given a stop.
struct TLong {
    const char* Name;
    std::function<Element(TMatrix&, const TStop&)> Run;
};
const TLong Longs[] = {
    {"Det", [](TMatrix& M, const TStop& S) { return M.Determinant(S); }},
    {"Adj",
     [](TMatrix& M, const TStop& S) {
         M.Adjoint(S);
         return Element(0);
     }},
    {"Inv",
     [](TMatrix& M, const TStop& S) {
         M.Invert(S);
         return Element(0);
     }},
};

const TSharing Sharings[] = {{1, 0}, {2, 0}};

// x87 precision control: 53-bit significands.
constexpr uint16_t DoublePrecision = 0x027F;

} // namespace

TEST(Stop, ARaisedFlagStopsEveryLongOperationAndLeavesTheMatrix) {
    const TMatrix A = Random(20, 1, 0);
    TStopFlag Flag;
    Flag.Raise();
    for (const TSharing& S : Sharings) {
        test::TSharingScope Scope(S);
        for (const TLong& L : Longs) {
            TMatrix M = A;
            EXPECT_THROW(L.Run(M, TStop(Flag)), ECancelled) << L.Name << " " << S.Threads;
            EXPECT_TRUE(SameMatrix(M, A)) << L.Name << " " << S.Threads;
        }
    }
}

TEST(Stop, APollThatRaisesLateStopsWithItsOwnErrorOnAnyThread) {
    // Raised at the 50th question, well inside the expansion: the poll's own
    // error arrives, from whichever thread asked, and the matrix is as it was.
    const TMatrix A = Random(16, 2, -300);
    for (const TSharing& S : Sharings) {
        test::TSharingScope Scope(S);
        for (const TLong& L : Longs) {
            std::atomic<int> Asked{0};
            const std::function<void()> Poll = [&Asked] {
                if (++Asked >= 50) throw std::runtime_error("superseded");
            };
            TMatrix M = A;
            EXPECT_THROW(L.Run(M, TStop(Poll)), std::runtime_error) << L.Name;
            EXPECT_GE(Asked.load(), 50) << L.Name;
            EXPECT_TRUE(SameMatrix(M, A)) << L.Name << " " << S.Threads;
        }
    }
}

TEST(Stop, AStopNeverRaisedChangesNoBitNorFault) {
    // Ordinary numbers, numbers whose minors leave the double range (1E-300),
    // and a singular matrix whose Inv faults.
    TMatrix Singular = Random(12, 4, 0);
    for (int r = 0; r < 12; ++r)
        Singular.FData[5][r] = Singular.FData[3][r];
    const TMatrix Cases[] = {Random(20, 3, 0), Random(12, 5, -300), Singular};
    TStopFlag Flag;
    const std::function<void()> Poll = [] {};
    for (const TMatrix& A : Cases)
        for (const TLong& L : Longs) {
            const TOutcome Plain = Outcome(A, [&](TMatrix& M) { return L.Run(M, TStop()); });
            ExpectSame(Outcome(A, [&](TMatrix& M) { return L.Run(M, TStop(Flag)); }), Plain,
                       L.Name);
            ExpectSame(Outcome(A, [&](TMatrix& M) { return L.Run(M, TStop(Poll)); }), Plain,
                       L.Name);
        }
}

TEST(FloatControl, AThreadThatTakesTheCallersStateComputesItsBits) {
    // Under 53-bit precision the inverse differs from the default's; a thread
    // that takes that state first gives the 53-bit bits, shared or not.
    const TMatrix A = Random(12, 6, 0);
    const TFloatControl Saved = CurrentFloatControl();
    TOutcome Default = Outcome(A, [](TMatrix& M) {
        M.Invert();
        return Element(0);
    });

    TFloatControl Narrow = Saved;
    Narrow.X87 = DoublePrecision;
    SetFloatControl(Narrow);
    TOutcome Here;
    TOutcome Shared;
    {
        test::TSharingScope Scope({1, 0});
        Here = Outcome(A, [](TMatrix& M) {
            M.Invert();
            return Element(0);
        });
    }
    {
        // The workers were started under the default state, by an earlier test.
        test::TSharingScope Scope({2, 0});
        Shared = Outcome(A, [](TMatrix& M) {
            M.Invert();
            return Element(0);
        });
    }
    const TFloatControl Taken = CurrentFloatControl();
    SetFloatControl(Saved);
    ASSERT_TRUE(Taken == Narrow);
    EXPECT_FALSE(SameMatrix(Here.After, Default.After)) << "the precision makes no difference";
    ExpectSame(Shared, Here, "shared under 53-bit precision");

    TOutcome There;
    std::thread T([&] {
        SetFloatControl(Taken); // captured on this test's thread
        There = Outcome(A, [](TMatrix& M) {
            M.Invert();
            return Element(0);
        });
    });
    T.join();
    ExpectSame(There, Here, "another thread with the caller's state");
}
