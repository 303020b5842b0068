// The tables of minors against the plain recursive expansion: on generated
// matrices of orders 0 to 8, every determinant, cofactor, adjoint and inverse
// must match bit for bit, and every fault must have the same type, message
// and leave the same matrix behind, whether the levels stay on one thread or
// every one of them is cut into pieces for two.
#include "Outcome.h"
#include "ReferenceExpansion.h"
#include "SharingScope.h"
#include "TestUtil.h"
#include "matrix/Matrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <typeinfo>

using namespace tessarin;
using test::ExpectSame;
using test::Outcome;

namespace {

using TRandom = std::mt19937_64;

int Uniform(TRandom& R, int Lo, int Hi) {
    return std::uniform_int_distribution<int>(Lo, Hi)(R);
}
bool Chance(TRandom& R, double P) {
    return std::bernoulli_distribution(P)(R);
}
Element Mantissa(TRandom& R) {
    return std::uniform_real_distribution<double>(1, 2)(R);
}
Element WithSign(TRandom& R, Element X) {
    return Chance(R, 0.5) ? -X : X;
}
Element Zero(TRandom& R) {
    return WithSign(R, 0);
}

// Element generators, one per kind of matrix.
Element Ordinary(TRandom& R) {
    if (Chance(R, 0.2)) return Zero(R);
    return WithSign(R, std::ldexp(Mantissa(R), Uniform(R, -10, 10)));
}

Element SmallInteger(TRandom& R) {
    const int V = Uniform(R, -2, 2);
    return V == 0 ? Zero(R) : Element(V);
}

// Denormals and numbers at the bottom of the normal range, among ordinary ones.
Element Denormal(TRandom& R) {
    switch (Uniform(R, 0, 3)) {
    case 0:
        return WithSign(R, LDBL_TRUE_MIN * Uniform(R, 1, 1000));
    case 1:
        return WithSign(R, LDBL_MIN * Mantissa(R));
    case 2:
        return Zero(R);
    default:
        return Ordinary(R);
    }
}

TMatrix Generate(TRandom& R, int N, Element (*Next)(TRandom&)) {
    TMatrix A;
    A.SetSize(N, N, true);
    for (int c = 0; c < N; ++c)
        for (int r = 0; r < N; ++r)
            A.FData[c][r] = Next(R);
    return A;
}

// Scaled to the order so that the largest terms of the determinant lie near
// the top of the range: some expansions overflow only at their last step,
// some in a few cofactors, some not at all.
TMatrix Huge(TRandom& R, int N) {
    TMatrix A;
    A.SetSize(N, N, true);
    const int Top = 16384 * 9 / (8 * std::max(N, 1));
    for (int c = 0; c < N; ++c)
        for (int r = 0; r < N; ++r)
            A.FData[c][r] = WithSign(R, std::ldexp(Mantissa(R), Uniform(R, Top / 2, Top)));
    return A;
}

// Ordinary elements with one or two near the top of the range: only the
// minors that meet them, and not all of those, overflow.
TMatrix Spiky(TRandom& R, int N) {
    TMatrix A = Generate(R, N, Ordinary);
    for (int Spikes = Uniform(R, 1, 2); N > 0 && Spikes > 0; --Spikes)
        A.FData[Uniform(R, 0, N - 1)][Uniform(R, 0, N - 1)] =
            WithSign(R, std::ldexp(Mantissa(R), Uniform(R, 16370, 16383)));
    return A;
}

// Scaled to the order so that determinants fall among the denormals or to
// zero, and the divisions of the inverse overflow or divide by zero.
TMatrix Tiny(TRandom& R, int N) {
    TMatrix A;
    A.SetSize(N, N, true);
    const int Top = 16384 * 2 / std::max(N, 1);
    for (int c = 0; c < N; ++c)
        for (int r = 0; r < N; ++r)
            A.FData[c][r] = Chance(R, 0.1)
                                ? Zero(R)
                                : WithSign(R, std::ldexp(Mantissa(R), -Uniform(R, Top / 2, Top)));
    return A;
}

// Small integers with one row repeated, negated or doubled, or one column
// cleared: the determinant is exactly zero.
TMatrix Singular(TRandom& R, int N) {
    TMatrix A = Generate(R, N, SmallInteger);
    if (N < 2) return A;
    const int From = Uniform(R, 0, N - 1);
    int To = Uniform(R, 0, N - 2);
    To += To >= From ? 1 : 0;
    const int How = Uniform(R, 0, 3);
    for (int c = 0; c < N; ++c) {
        const Element X = A.FData[c][From];
        const Element Copy[] = {X, -X, X + X, Element(0)};
        if (How == 3)
            A.FData[From][c] = Zero(R);
        else
            A.FData[c][To] = Copy[How];
    }
    return A;
}

void ExpectSameAsPlainExpansion(const TMatrix& A, const std::string& Name) {
    ExpectSame(Outcome(A, [](TMatrix& M) { return M.Determinant(); }),
               Outcome(A, [](TMatrix& M) { return test::ReferenceDeterminant(M); }),
               Name + " Determinant");
    // Cofactor is defined from order 2 up (it asserts so).
    const int CofactorOrder = A.FCols >= 2 ? A.FCols : 0;
    for (int c = 0; c < CofactorOrder; ++c)
        for (int r = 0; r < CofactorOrder; ++r)
            ExpectSame(Outcome(A, [&](TMatrix& M) { return M.Cofactor(c, r); }),
                       Outcome(A, [&](TMatrix& M) { return test::ReferenceCofactor(M, c, r); }),
                       Name + " Cofactor(" + std::to_string(c) + ", " + std::to_string(r) + ")");
    ExpectSame(Outcome(A,
                       [](TMatrix& M) {
                           M.Adjoint();
                           return Element(0);
                       }),
               Outcome(A,
                       [](TMatrix& M) {
                           test::ReferenceAdjoint(M);
                           return Element(0);
                       }),
               Name + " Adjoint");
    ExpectSame(Outcome(A,
                       [](TMatrix& M) {
                           M.Invert();
                           return Element(0);
                       }),
               Outcome(A,
                       [](TMatrix& M) {
                           test::ReferenceInvert(M);
                           return Element(0);
                       }),
               Name + " Invert");
}

// The plain expansion costs n!, so the largest orders get fewer samples.
int SamplesAtOrder(int N) {
    return N <= 6 ? 40 : N == 7 ? 10 : 3;
}

class Expansion : public testing::TestWithParam<std::tuple<int, TSharing>> {};

TEST_P(Expansion, MatchesThePlainRecursionBitForBit) {
    const int N = std::get<0>(GetParam());
    const test::TSharingScope Scope(std::get<1>(GetParam()));
    struct TKind {
        const char* Name;
        std::function<TMatrix(TRandom&)> Make;
    };
    auto Of = [N](Element (*Next)(TRandom&)) {
        return [N, Next](TRandom& R) { return Generate(R, N, Next); };
    };
    const TKind Kinds[] = {
        {"ordinary", Of(Ordinary)},
        {"small integers", Of(SmallInteger)},
        {"denormals", Of(Denormal)},
        {"huge", [N](TRandom& R) { return Huge(R, N); }},
        {"spiky", [N](TRandom& R) { return Spiky(R, N); }},
        {"tiny", [N](TRandom& R) { return Tiny(R, N); }},
        {"singular", [N](TRandom& R) { return Singular(R, N); }},
    };
    for (const TKind& Kind : Kinds)
        for (int Seed = 0; Seed < SamplesAtOrder(N); ++Seed) {
            TRandom R(Seed * 1000 + N);
            ExpectSameAsPlainExpansion(Kind.Make(R), std::string(Kind.Name) + " order " +
                                                         std::to_string(N) + " seed " +
                                                         std::to_string(Seed));
        }
}

INSTANTIATE_TEST_SUITE_P(Orders, Expansion,
                         testing::Combine(testing::Range(0, 9),
                                          testing::Values(test::OneThread, test::TwoThreads)),
                         [](const auto& Info) {
                             return "Order" + std::to_string(std::get<0>(Info.param)) + "Threads" +
                                    std::to_string(std::get<1>(Info.param).Threads);
                         });

} // namespace
