// The bounded root isolation (analysis/RootIsolation.h) and the answers built
// on it. Each nasty input below kept Arb's own escalation
// (arb_fmpz_poly_complex_roots, which cannot be stopped) busy for minutes, or
// ended the program, before the isolation was bounded.
#include "analysis/RootIsolation.h"
#include "MatrixRows.h"
#include "analysis/AnalysisLimits.h"
#include "analysis/CertifiedRounding.h"
#include "analysis/ConjugateVectors.h"
#include "analysis/Eigenvectors.h"
#include "analysis/Factorizations.h"
#include "analysis/Flint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tessarin;
using namespace tessarin::testing_rows;

namespace {

struct EStop {};

// x^20 - 2 (10^50 x - 1)^2 = x^20 - 2E100 x^2 + 4E50 x - 2, irreducible
// (Eisenstein at 2): two real roots 1E-550 apart near 1E-50, two more real
// ones near +-10^5.6, and 16 complex ones.
void Mignotte(fmpz_poly_struct* P) {
    std::string Text = "21  -2 4" + std::string(50, '0') + " -2" + std::string(100, '0');
    for (int k = 3; k < 20; ++k)
        Text += " 0";
    Text += " 1";
    ASSERT_EQ(fmpz_poly_set_str(P, Text.c_str()), 0);
}

// The symmetric tridiagonal N x N matrix with 1 on the diagonal and
// k E-Exponent beside it in row k: N eigenvalues within about 10^-Exponent of
// 1.
TRows Tridiagonal(size_t N, int Exponent) {
    TRows Rows(N, std::vector<std::string>(N, "0"));
    for (size_t k = 0; k < N; ++k) {
        Rows[k][k] = "1";
        if (k + 1 < N)
            Rows[k][k + 1] = Rows[k + 1][k] =
                std::to_string(k + 1) + "E-" + std::to_string(Exponent);
    }
    return Rows;
}

std::string LimitText(const std::function<void()>& Run) {
    try {
        Run();
    } catch (const EAnalysisLimit& E) {
        return E.what();
    }
    return "(answered)";
}

TEST(RootIsolation, RealRootsExactlyRealThenConjugatePairs) {
    flint::TFmpzPoly P; // x^3 - 2
    fmpz_poly_set_str(P, "4  -2 0 0 1");
    int Polls = 0, Rounds = 0;
    IsolateRoots(
        P, [&] { ++Polls; }, IsolationLimits, {"close", "costly"},
        [&](acb_srcptr Roots, long Prec) {
            ++Rounds;
            EXPECT_EQ(Prec, 64);
            flint::TArb Cube;
            arb_pow_ui(Cube, acb_realref(Roots), 3, Prec);
            EXPECT_TRUE(arb_is_zero(acb_imagref(Roots)));
            EXPECT_TRUE(arb_contains_si(Cube, 2));
            EXPECT_TRUE(arb_is_positive(acb_imagref(Roots + 1)));
            flint::TAcb Conjugate;
            acb_conj(Conjugate, Roots + 1);
            EXPECT_TRUE(acb_equal(Conjugate, Roots + 2));
            return true;
        });
    EXPECT_EQ(Polls, 1);
    EXPECT_EQ(Rounds, 1);
}

TEST(RootIsolation, RefusesCloseRootsBeforeAnyRoundAndStopsAtTheWorkLimit) {
    flint::TFmpzPoly P;
    Mignotte(P);
    const TIsolationRefusals Refusals{"Too close", "Too costly"};
    int Polls = 0;
    const auto Count = [&] { ++Polls; };
    const auto Never = [](acb_srcptr, long) { return false; };
    EXPECT_EQ(LimitText([&] {
                  IsolateRoots(P, Count, {6000, 1L << 18, 1e8}, Refusals, Never);
              }),
              "Too close (separated by about 2^-6436; the limit is 2^-6000)");
    EXPECT_EQ(Polls, 0);
    EXPECT_EQ(LimitText([&] { IsolateRoots(P, Count, IsolationLimits, Refusals, Never); }),
              "Too costly");
    EXPECT_GT(Polls, 3);
}

// The eigenvectors' isolation on the same polynomial: a poll that stops the
// job on its third call is reached, and without it the work limit refuses.
TEST(RootIsolation, EigenvectorIsolationPollsAndIsBounded) {
    flint::TFmpzPoly P;
    Mignotte(P);
    std::vector<TAlgebraicVector> Basis(1);
    Basis[0].Num.resize(2); // the vector (1, x) over Q[x]/(P)
    fmpq_poly_one(Basis[0].Num[0]);
    fmpq_poly_set_coeff_si(Basis[0].Num[1], 1, 1);
    fmpq_poly_one(Basis[0].Den);
    int Left = 3;
    EXPECT_THROW((void)CertifyConjugates(
                     P, Basis,
                     [&] {
                         if (--Left == 0) throw EStop();
                     },
                     IsolationLimits),
                 EStop);
    EXPECT_EQ(LimitText([&] { (void)CertifyConjugates(P, Basis, {}, IsolationLimits); }),
              "The eigenvectors need more precision than the analysis allows");
}

// Eigenvectors whose eigenvalues are certified but lie within 1E-100 of each
// other. The Jordan block's components reach 1E700, and their quotients at
// low precision enclosures without bound (which ended the program).
TEST(RootIsolation, EigenvectorsOfCloseEigenvalues) {
    TRows Jordan(8, std::vector<std::string>(8, "0"));
    for (size_t r = 0; r < 8; ++r) {
        Jordan[r][r] = "0.7";
        if (r + 1 < 8) Jordan[r][r + 1] = "1";
    }
    Jordan[7][0] = "1E-800";
    TAnalysed J(Jordan);
    const std::vector<TEigenBlock> Blocks = Eigenvectors(J.A);
    ASSERT_EQ(Blocks.size(), 8U);
    // 0.7 + mu with mu^8 = 1E-800; the vector is (mu^-7, ..., mu^-1, 1).
    EXPECT_EQ(Blocks[0].Value, "0.7-1E-100i");
    EXPECT_EQ(Blocks[0].Basis, Fractions({{"0-1E700i"},
                                          {"-1E600"},
                                          {"0+1E500i"},
                                          {"1E400"},
                                          {"0-1E300i"},
                                          {"-1E200"},
                                          {"0+1E100i"},
                                          {"1"}}));

    // Tridiagonal: the eigenvalue 1 exactly, and four within 1E-299 of it.
    TAnalysed T(Tridiagonal(5, 300));
    const std::vector<TEigenBlock> Near = Eigenvectors(T.A);
    ASSERT_EQ(Near.size(), 5U);
    EXPECT_EQ(Near[0].Basis, Fractions({{"8/3"}, {"0"}, {"-4/3"}, {"0"}, {"1"}}));
    EXPECT_EQ(Near[1].Basis, Fractions({{"0.0692459912371084"},
                                        {"-0.357552825981995"},
                                        {"0.888491982474217"},
                                        {"-1.29087915269233"},
                                        {"1"}}));
}

TEST(RootIsolation, SingularValuesOfCloseGramEigenvalues) {
    struct TCase {
        size_t N;
        int Exponent;
        std::string Outcome;
    };
    const TCase Cases[] = {
        {5, 300, "1 1 1 1 1"},
        // The Gram matrix's polynomial has coefficients of about 13300 bits.
        {20, 100,
         "The singular values are too close together to certify (separated by about "
         "2^-252543; the limit is 2^-65536)"},
    };
    for (const TCase& Case : Cases) {
        TAnalysed X(Tridiagonal(Case.N, Case.Exponent));
        std::string Got;
        try {
            for (const std::string& Value : SingularValues(X.A))
                Got += (Got.empty() ? "" : " ") + Value;
        } catch (const EAnalysisLimit& E) {
            Got = E.what();
        }
        EXPECT_EQ(Got, Case.Outcome) << Case.N << " x " << Case.N;
    }
}

// The roots on the real line are counted exactly, not by isolating them.
TEST(RootIsolation, RootsOnTheRealLineCountedExactly) {
    flint::TFmpzPoly P;
    Mignotte(P);
    flint::TFmpq Zero;
    EXPECT_EQ(RootsOnLine(P, Zero, true), 4);
}

} // namespace
