// The levels of an expansion shared among threads give every bit, every
// fault and every state after a fault that one thread gives, at the orders
// the plain recursion cannot reach.
#include "Outcome.h"
#include "SharingScope.h"
#include "TestUtil.h"
#include "matrix/Matrix.h"
#include "matrix/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <typeinfo>

using namespace tessarin;
using test::ExpectSame;
using test::Outcome;
using test::SameMatrix;
using test::TOutcome;
using TOperation = std::function<Element(TMatrix&)>;

namespace {

// Elements of [-1, 1) times 2^Scale.
TMatrix Random(int N, unsigned Seed, int Scale) {
    return test::RandomMatrix(N, Seed, std::ldexp(Element(1), Scale));
}

const struct {
    const char* Name;
    TOperation Run;
} Operations[] = {
    {"Determinant", [](TMatrix& M) { return M.Determinant(); }},
    {"Adjoint",
     [](TMatrix& M) {
         M.Adjoint();
         return Element(0);
     }},
    {"Invert",
     [](TMatrix& M) {
         M.Invert();
         return Element(0);
     }},
};

struct TCase {
    int N;
    int Scale;
};

// Each operation on A with the levels on one thread and cut into pieces for
// two: the same fault, value and matrix afterwards.
void ExpectSameOnOneAndTwoThreads(const TCase& Case) {
    const TMatrix A = Random(Case.N, Case.N + Case.Scale, Case.Scale);
    for (const auto& Operation : Operations) {
        const std::string What = std::string(Operation.Name) + " order " + std::to_string(Case.N) +
                                 " scale " + std::to_string(Case.Scale);
        TOutcome One, Two;
        {
            const test::TSharingScope Scope(test::OneThread);
            One = Outcome(A, Operation.Run);
        }
        {
            const test::TSharingScope Scope(test::TwoThreads);
            Two = Outcome(A, Operation.Run);
        }
        ExpectSame(Two, One, What);
    }
}

TEST(Sharing, TwoThreadsGiveTheBitsOfOne) {
    // Scale 0: minors held as pairs throughout. Scale 150: the larger minors
    // outgrow a pair and their levels are held whole. Scale 1300 at order 14:
    // products of 13 elements overflow, in whichever thread meets them first.
    // Scale -1450: minors too small for a pair, a determinant that rounds to
    // zero, and Invert dividing by it.
    for (const TCase& Case : {TCase{9, 0}, TCase{11, 0}, TCase{14, 0}, TCase{16, 150},
                              TCase{14, 1300}, TCase{12, -1450}})
        ExpectSameOnOneAndTwoThreads(Case);
}

TEST(Sharing, TwoThreadsGiveTheBitsOfOneAtTheLargestOrders) {
    for (const TCase& Case : {TCase{17, 0}, TCase{20, 0}})
        ExpectSameOnOneAndTwoThreads(Case);
}

// Expansions started on several threads at once share the pool or run on
// their own thread, and all get the same bits.
TEST(Sharing, ExpansionsOnSeveralThreadsAtOnce) {
    const TMatrix A = Random(15, 3, 0);
    TMatrix Want = A;
    {
        const test::TSharingScope Scope(test::OneThread);
        Want.Adjoint();
    }
    const test::TSharingScope Scope(test::TwoThreads);
    TMatrix Got[3] = {A, A, A};
    {
        std::jthread Others[2] = {std::jthread([&] { Got[1].Adjoint(); }),
                                  std::jthread([&] { Got[2].Adjoint(); })};
        Got[0].Adjoint();
    }
    for (const TMatrix& G : Got)
        EXPECT_TRUE(SameMatrix(G, Want));
}

TEST(Sharing, APieceMayRunPiecesItself) {
    // A piece that shares work again, on the calling thread and on the
    // workers alike: every nested piece runs exactly once.
    std::atomic<int> Count[4][5] = {};
    auto Inner = [&](int Outer) {
        auto Piece = [&, Outer](int P) { ++Count[Outer][P]; };
        RunPieces(2, 5, Piece);
    };
    RunPieces(2, 4, Inner);
    for (int o = 0; o < 4; ++o)
        for (int p = 0; p < 5; ++p)
            EXPECT_EQ(Count[o][p], 1) << "outer " << o << ", inner " << p;
}

} // namespace
