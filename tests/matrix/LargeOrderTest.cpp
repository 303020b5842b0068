// The tables of minors at orders the plain recursion cannot reach, on
// matrices whose exact answers are known, and against the one step of the
// recursion that is still cheap: the expansion of the top order through
// Cofactor, which builds its minor and expands it on its own.
#include "TestUtil.h"
#include "matrix/Matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

using namespace tessarin;
using test::SameBits;
using test::SameMatrix;

namespace {

TMatrix Square(int N) {
    TMatrix A;
    A.SetSize(N, N, true);
    return A;
}

// 2 on the diagonal, -1 beside it: determinant N + 1, and the adjoint holds
// min(i, j) (N + 1 - max(i, j)) for 1-based i and j. Every minor is a small
// integer, so every operation is exact.
TMatrix SecondDifference(int N) {
    TMatrix A = Square(N);
    for (int i = 0; i < N; ++i) {
        A.FData[i][i] = 2;
        if (i + 1 < N) A.FData[i][i + 1] = A.FData[i + 1][i] = -1;
    }
    return A;
}

Element SecondDifferenceAdjoint(int N, int c, int r) {
    const int Low = std::min(c, r) + 1, High = std::max(c, r) + 1;
    return Element(Low) * (N + 1 - High);
}

TMatrix Random(int N, unsigned Seed) {
    std::mt19937_64 R(Seed);
    std::uniform_real_distribution<double> U(-1, 1);
    TMatrix A = Square(N);
    for (int c = 0; c < N; ++c)
        for (int r = 0; r < N; ++r)
            A.FData[c][r] = U(R);
    return A;
}

TEST(LargeOrder, UnitAndPermutation) {
    for (int N : {12, 20}) {
        TMatrix U;
        U.MakeUnit(N);
        EXPECT_TRUE(SameBits(U.Determinant(), 1)) << N;
        U.Invert();
        for (int c = 0; c < N; ++c)
            for (int r = 0; r < N; ++r)
                ASSERT_EQ(U.FData[c][r], c == r ? 1 : 0) << N << " " << c << " " << r;

        // Row i holds its 1 in column (7 i + 3) mod N; 7 is prime to 12 and 20.
        TMatrix P = Square(N);
        int Inversions = 0;
        for (int i = 0; i < N; ++i) {
            P.FData[(7 * i + 3) % N][i] = 1;
            for (int j = i + 1; j < N; ++j)
                Inversions += (7 * i + 3) % N > (7 * j + 3) % N;
        }
        EXPECT_EQ(P.Determinant(), Inversions % 2 == 0 ? 1 : -1) << N;
        TMatrix Inverse = P;
        Inverse.Invert();
        P.Transpose();
        for (int c = 0; c < N; ++c)
            for (int r = 0; r < N; ++r)
                ASSERT_EQ(Inverse.FData[c][r], P.FData[c][r]) << N << " " << c << " " << r;
    }
}

TEST(LargeOrder, TriangularDeterminantIsTheDiagonalProduct) {
    std::mt19937_64 R(20);
    TMatrix A = Square(20);
    Element Product = 1;
    const Element Diagonal[] = {1, -1, 2};
    for (int c = 0; c < 20; ++c) {
        for (int r = 0; r < c; ++r)
            A.FData[c][r] = Element(R() % 2);
        A.FData[c][c] = Diagonal[R() % 3];
        Product *= A.FData[c][c];
    }
    EXPECT_TRUE(SameBits(A.Determinant(), Product));
    A.Transpose();
    EXPECT_TRUE(SameBits(A.Determinant(), Product));
}

TEST(LargeOrder, SecondDifferenceAdjointAndInverseAreExact) {
    const int N = 20;
    TMatrix A = SecondDifference(N);
    EXPECT_TRUE(SameBits(A.Determinant(), N + 1));
    TMatrix Adj = A;
    Adj.Adjoint();
    TMatrix Inv = A;
    Inv.Invert();
    TMatrix WantAdj = Square(N), WantInv = Square(N);
    for (int c = 0; c < N; ++c)
        for (int r = 0; r < N; ++r) {
            WantAdj.FData[c][r] = SecondDifferenceAdjoint(N, c, r);
            WantInv.FData[c][r] = ElementDiv(WantAdj.FData[c][r], N + 1);
        }
    EXPECT_TRUE(SameMatrix(Adj, WantAdj));
    EXPECT_TRUE(SameMatrix(Inv, WantInv));
}

// Every adjoint entry against Cofactor, and the determinant against the top
// step of the recursion over Cofactor, bit for bit. Order 13 expands its
// adjoint columns in several groups.
TEST(LargeOrder, AdjointAndDeterminantAgreeWithCofactor) {
    for (int N : {13, 20}) {
        const TMatrix A = Random(N, N);
        TMatrix Adj = A;
        Adj.Adjoint();
        // At order 20 one cofactor costs an order-19 expansion: check the
        // first column's and a few others.
        for (int c = 0; c < N; ++c)
            for (int r = 0; r < N; ++r) {
                if (N == 20 && r != 0 && !(c == 19 && (r == 19 || r == 7))) continue;
                ASSERT_TRUE(SameBits(Adj.FData[c][r], A.Cofactor(r, c)))
                    << N << " " << c << " " << r;
            }
        Element S = 0;
        for (int r = 0; r < N; ++r)
            S = ElementAdd(S, ElementMul(A.Cofactor(0, r), A.FData[0][r]));
        EXPECT_TRUE(SameBits(A.Determinant(), S)) << N;
    }
}

TEST(LargeOrder, FaultsLeaveThePromisedState) {
    // Two equal rows: the determinant and the first cofactor are exactly zero.
    TMatrix Singular = SecondDifference(20);
    for (int c = 0; c < 20; ++c)
        Singular.FData[c][19] = Singular.FData[c][18];
    try {
        Singular.Invert();
        ADD_FAILURE() << "no fault";
    } catch (const EInvalidOp&) {
    }
    EXPECT_EQ(Singular.FCols, 1);
    EXPECT_EQ(Singular.FRows, 1);
    EXPECT_EQ(Singular.FData[0][0], 0);

    // Elements near 2^870: a product of 19 of them overflows.
    std::mt19937_64 R(7);
    TMatrix Huge = Square(20);
    for (int c = 0; c < 20; ++c)
        for (int r = 0; r < 20; ++r)
            Huge.FData[c][r] = std::ldexp(Element(1 + R() % 1000) / 1000, 870);
    using TOperation = void (TMatrix::*)();
    for (TOperation Operation : {TOperation(&TMatrix::Adjoint), TOperation(&TMatrix::Invert)}) {
        TMatrix M = Huge;
        EXPECT_THROW((M.*Operation)(), EOverflow);
        EXPECT_TRUE(SameMatrix(M, Huge));
    }
    EXPECT_THROW(Huge.Determinant(), EOverflow);
}

} // namespace
