// Exact answers on matrices whose answers are known, the certified
// eigenvalues where rounding is delicate, the trusted digits and the limits.
#include "analysis/Analysis.h"
#include "../text/LatexCompile.h"
#include "MatrixRows.h"
#include "analysis/ExactValue.h"
#include "analysis/FractionText.h"
#include "text/NumberText.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace tessarin;

namespace {

using namespace tessarin::testing_rows;

// The matrix of the issue: its last row is the sum of the other two.
const TRows Singular = {{"-0.9", "-0.8", "0.4"}, {"-0.1", "-1.9", "0.3"}, {"-1.0", "-2.7", "0.7"}};

TEST(Analysis, PascalMatricesHaveDeterminantOneAndAnIntegerInverse) {
    TAnalysed P({{"1", "1", "1", "1"},
                 {"1", "2", "3", "4"},
                 {"1", "3", "6", "10"},
                 {"1", "4", "10", "20"}});
    EXPECT_EQ(P.A.Determinant(), "1");
    EXPECT_EQ(P.A.DeterminantDecimal(), "1");
    const TFractionMatrix Inverse = Fractions({{"4", "-6", "4", "-1"},
                                               {"-6", "14", "-11", "3"},
                                               {"4", "-11", "10", "-3"},
                                               {"-1", "3", "-3", "1"}});
    EXPECT_EQ(P.A.Inverse(), Inverse);
    EXPECT_EQ(P.A.Adjoint(), Inverse); // det 1
    EXPECT_EQ(P.A.Rank(), 4);
    EXPECT_EQ(P.A.ConditionNumber(), "1190"); // 35 x 34
}

TEST(Analysis, TheSingularMatrixIsExactlySingularWhileTheCalculatorsDetIsNot) {
    TAnalysed S(Singular);
    EXPECT_NE(S.M.Determinant(), 0); // -5.42101086242752E-20 in 80 bits
    EXPECT_EQ(S.A.Determinant(), "0");
    EXPECT_TRUE(S.A.IsSingular());
    EXPECT_EQ(S.A.Rank(), 2);
    EXPECT_EQ(S.A.Inverse(), std::nullopt);
    EXPECT_EQ(S.A.ConditionNumber(), "infinity");
    EXPECT_EQ(S.A.DigitsAtRisk(), 15);
    const TTrustedDigits D = S.A.TrustedDigits();
    EXPECT_EQ(D.Det, 0);
    EXPECT_EQ(D.Inv, std::nullopt);
    EXPECT_EQ(S.A.Eigenvalues(),
              (std::vector<std::string>{"-1.52169905660283", "-0.57830094339717", "0"}));
    EXPECT_EQ(S.A.ReducedRowEchelon(),
              Fractions({{"1", "0", "-52/163"}, {"0", "1", "-23/163"}, {"0", "0", "0"}}));
}

TEST(Analysis, AdjointOfSingularMatricesByRank) {
    struct TCase {
        TRows Matrix;
        TRows Adjoint;
    };
    const TCase Cases[] = {
        // rank n - 1: one nonzero cofactor direction
        {Singular,
         {{"-13/25", "-13/25", "13/25"},
          {"-23/100", "-23/100", "23/100"},
          {"-163/100", "-163/100", "163/100"}}},
        {{{"1", "2"}, {"2", "4"}}, {{"4", "-2"}, {"-2", "1"}}},
        {{{"0", "0"}, {"0", "3"}}, {{"3", "0"}, {"0", "0"}}},
        // rank n - 2: every cofactor vanishes
        {{{"1", "2", "3"}, {"2", "4", "6"}, {"3", "6", "9"}},
         {{"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}}},
        // order 1: [1] whatever the element
        {{{"0"}}, {{"1"}}},
        // regular: det x inverse
        {{{"1", "2"}, {"3", "4"}}, {{"4", "-2"}, {"-3", "1"}}},
    };
    for (const TCase& C : Cases) {
        TAnalysed X(C.Matrix);
        EXPECT_EQ(X.A.Adjoint(), Fractions(C.Adjoint)) << PlainText(Fractions(C.Matrix));
    }
}

TEST(Analysis, RankAndReducedFormOfAnyShape) {
    struct TCase {
        TRows Matrix;
        int Rank;
        TRows Rref;
    };
    const TCase Cases[] = {
        {{{"1", "2", "3"}, {"4", "5", "6"}}, 2, {{"1", "0", "-1"}, {"0", "1", "2"}}},
        {{{"1", "2"}, {"2", "4"}, {"3", "6"}}, 1, {{"1", "2"}, {"0", "0"}, {"0", "0"}}},
        {{{"0", "0.5", "1"}}, 1, {{"0", "1", "2"}}},
        {{{"0", "0"}, {"0", "0"}}, 0, {{"0", "0"}, {"0", "0"}}},
        {{{"0.1", "0.2"}, {"0.3", "0.333333333333333"}}, 2, {{"1", "0"}, {"0", "1"}}},
    };
    for (const TCase& C : Cases) {
        TAnalysed X(C.Matrix);
        EXPECT_EQ(X.A.Rank(), C.Rank) << PlainText(Fractions(C.Matrix));
        EXPECT_EQ(X.A.ReducedRowEchelon(), Fractions(C.Rref)) << PlainText(Fractions(C.Matrix));
    }
}

TEST(Analysis, ElementsAreTheDecimalsShownNotTheirBinaryValues) {
    TAnalysed X({{"0.1", "0.333333333333333"}, {"0", "1E-300"}});
    EXPECT_EQ(X.A.Determinant(), "1/" + std::string("1") + std::string(301, '0'));
    EXPECT_EQ(X.A.DeterminantDecimal(), "1E-301");
    TAnalysed Third({{"0.333333333333333"}});
    EXPECT_EQ(Third.A.Determinant(), "333333333333333/1000000000000000");
    EXPECT_EQ(Third.A.Inverse(), Fractions({{"1000000000000000/333333333333333"}}));
    EXPECT_EQ(Third.A.DeterminantDecimal(), "0.333333333333333");
    TAnalysed Seventh({{"7", "0"}, {"0", "-3"}});
    EXPECT_EQ(Seventh.A.Inverse(), Fractions({{"1/7", "0"}, {"0", "-1/3"}}));
    EXPECT_EQ(Seventh.A.DeterminantDecimal(), "-21");
}

TEST(Analysis, TheValueIsEachTextExactlyInItsPlace) {
    // 2 x 3, so that rows and columns cannot trade places; the texts come
    // column by column.
    const TMatrix M = FromRows({{"0", "0", "0"}, {"0", "0", "0"}});
    const TAnalysis A(M, {"1/3", "-4", "0.1", "1,5", "12345678901234567890", "-0"});
    const TExactMatrix& V = A.Value();
    ASSERT_EQ(V.Domain(), TExactDomain::Rational);
    TRows Texts(size_t(V.Rows()));
    for (int r = 0; r < V.Rows(); ++r)
        for (int c = 0; c < V.Cols(); ++c)
            Texts[size_t(r)].push_back(V.Text(r, c));
    EXPECT_EQ(Texts, (TRows{{"1/3", "1/10", "12345678901234567890"}, {"-4", "3/2", "0"}}));

    // The answers built on the analysis stop where its poll says.
    struct TStopped {};
    bool Stop = false;
    const TAnalysed Polled({{"1"}}, [&] {
        if (Stop) throw TStopped();
    });
    EXPECT_NO_THROW(Polled.A.CheckPoll());
    Stop = true;
    EXPECT_THROW(Polled.A.CheckPoll(), TStopped);
}

TEST(Analysis, EigenvaluesAreCertifiedAndCorrectlyRounded) {
    struct TCase {
        const char* What;
        TRows Matrix;
        std::vector<std::string> Eigenvalues;
    };
    const TCase Cases[] = {
        {"rotation: real parts exactly zero", {{"0", "-1"}, {"1", "0"}}, {"0-1i", "0+1i"}},
        {"imaginary parts irrational",
         {{"0", "-2"}, {"1", "0"}},
         {"0-1.4142135623731i", "0+1.4142135623731i"}},
        {"complex and repeated",
         {{"1", "-1", "0", "0"}, {"1", "1", "0", "0"}, {"0", "0", "1", "-1"}, {"0", "0", "1", "1"}},
         {"1-1i", "1-1i", "1+1i", "1+1i"}},
        {"a Jordan block", {{"2", "1", "0"}, {"0", "2", "0"}, {"0", "0", "3"}}, {"2", "2", "3"}},
        {"triangular: its diagonal, sorted",
         {{"0.1", "5", "7"}, {"0", "-2.5", "3"}, {"0", "0", "1E-7"}},
         {"-2.5", "1E-7", "0.1"}},
        {"irrational real roots",
         {{"1", "2"}, {"3", "4"}},
         {"-0.372281323269014", "5.37228132326901"}},
        // 1 +- 5E-16 are exact ties at the 16th digit: both go to the even 1.
        {"rational ties to even", {{"1", "5E-16"}, {"5E-16", "1"}}, {"1", "1"}},
        // The real part is exactly 0.5 + 5E-16, a tie only an exact test can settle.
        {"a tie in an irrational pair",
         {{"1", "-1"}, {"1", "1E-15"}},
         {"0.5-0.866025403784439i", "0.5+0.866025403784439i"}},
    };
    for (const TCase& C : Cases) {
        TAnalysed X(C.Matrix);
        EXPECT_EQ(X.A.Eigenvalues(), C.Eigenvalues) << C.What;
    }
}

TEST(Analysis, TrustedDigitsCompareTheCalculatorsOwnAnswers) {
    TAnalysed Exact({{"1", "2"}, {"3", "4"}});
    EXPECT_EQ(Exact.A.TrustedDigits().Det, 15);
    EXPECT_EQ(Exact.A.TrustedDigits().Inv, 15);
    // det is exactly 1E-14; the 80-bit 1.00000000000001 is off by about 3E-20.
    TAnalysed Near({{"1", "1"}, {"1", "1.00000000000001"}});
    EXPECT_EQ(Near.A.TrustedDigits().Det, 5);
    EXPECT_EQ(Near.A.DigitsAtRisk(), 15);
    EXPECT_EQ(Near.A.ConditionNumber(), "400000000000004");
    // Zero exact, zero calculated.
    TAnalysed Zero({{"0", "0"}, {"0", "0"}});
    EXPECT_EQ(Zero.A.TrustedDigits().Det, 15);
    EXPECT_EQ(Zero.A.TrustedDigits().Inv, std::nullopt);
}

TEST(Analysis, ThePollReachesIntoTheCalculatorsDetAndInv) {
    // Order 14 near 1E-300, whose minors leave the double range. The exact
    // answers are made first; then the poll, called
    // from inside the expansions (on any of their threads), stops the check
    // long before the element-by-element comparison.
    TRows Rows(14, std::vector<std::string>(14));
    for (int r = 0; r < 14; ++r)
        for (int c = 0; c < 14; ++c)
            Rows[r][c] = std::to_string((r * 7 + c * 3) % 17 + 1 + (r == c ? 20 : 0)) + "E-300";
    struct TStopped {};
    std::atomic<int> Calls{0};
    std::atomic<int> StopAt{-1};
    TAnalysed X(Rows, [&] {
        if (++Calls == StopAt) throw TStopped();
    });
    ASSERT_TRUE(X.A.Inverse().has_value());
    const int Before = Calls;
    StopAt = Before + 3;
    EXPECT_THROW((void)X.A.TrustedDigits(), TStopped);

    // Unstopped, the expansions ask far more often than the 196 elements.
    StopAt = -1;
    Calls = 0;
    const TTrustedDigits D = X.A.TrustedDigits();
    EXPECT_GT(Calls, 1000);
    EXPECT_TRUE(D.Det.has_value() && D.Inv.has_value());
}

TEST(Analysis, SquareOnlyAnswersRaiseTheCalculatorsMessages) {
    TAnalysed Wide({{"1", "2", "3"}, {"4", "5", "6"}});
    const auto Message = [](auto&& Answer) -> std::string {
        try {
            Answer();
        } catch (const EMatrixError& E) {
            return E.what();
        }
        return "(no error)";
    };
    EXPECT_EQ(Message([&] { Wide.A.Determinant(); }),
              "Matrix must be square to calculate determinant");
    EXPECT_EQ(Message([&] { Wide.A.ConditionNumber(); }),
              "Matrix must be square to calculate condition number");
    EXPECT_THROW(Wide.A.Inverse(), EMatrixError);
    EXPECT_THROW(Wide.A.Adjoint(), EMatrixError);
    EXPECT_THROW(Wide.A.Eigenvalues(), EMatrixError);
}

TEST(Analysis, ExtremeExponentsAreAbandonedCleanly) {
    // Every row holds 1E-4900 beside 1E4900: far beyond the size limit.
    TRows Extreme(20, std::vector<std::string>(20, "1E4900"));
    for (int r = 0; r < 20; ++r)
        Extreme[size_t(r)][size_t(r)] = "1E-4900";
    const TMatrix M = FromRows(Extreme);
    EXPECT_THROW(TAnalysis(M, CellTexts(M)), EAnalysisLimit);

    // One extreme row: exact answers, but no certified eigenvalues.
    TRows OneRow = {{"1E-4900", "1E4900"}, {"1", "2"}};
    TAnalysed X(OneRow);
    EXPECT_EQ(X.A.Rank(), 2);
    EXPECT_EQ(X.A.DeterminantDecimal(), "-1E4900");
    EXPECT_THROW(X.A.Eigenvalues(), EAnalysisLimit);
}

// 20 x 20 of pseudo-random 15-digit mantissas, row r scaled by about
// 10^Exponents[r].
TRows Scaled(const std::vector<int>& Exponents) {
    TRows Rows;
    unsigned long State = 12345;
    for (size_t r = 0; r < Exponents.size(); ++r) {
        Rows.emplace_back();
        for (size_t c = 0; c < Exponents.size(); ++c) {
            State = State * 6364136223846793005UL + 1442695040888963407UL;
            const long Mantissa = 100000000000000L + long((State >> 20) % 899999999999999UL);
            std::string Digits = std::to_string(Mantissa);
            Rows.back().push_back(Digits.substr(0, 1) + "." + Digits.substr(1) + "E" +
                                  std::to_string(Exponents[r] - int((r + c) % 3)));
        }
    }
    return Rows;
}

TEST(Analysis, SizeLimitCountsDenominatorsAndTheCommonScale) {
    const auto Refusal = [](const TRows& Rows) -> std::string {
        const TMatrix M = FromRows(Rows);
        try {
            TAnalysis A(M, CellTexts(M));
        } catch (const EAnalysisLimit& E) {
            return E.what();
        }
        return "answered";
    };
    // Short numerators, but the exact adjoint's denominator has about
    // 98,000 digits.
    EXPECT_EQ(Refusal(Scaled(std::vector<int>(20, -4917))).substr(0, 43),
              "The numbers are too long for exact answers ");
    // One tiny row: FLINT's common denominator lengthens every other row.
    std::vector<int> OneRow(20, 0);
    OneRow[7] = -4900;
    EXPECT_EQ(Refusal(Scaled(OneRow)).substr(0, 43), "The numbers are too long for exact answers ");

    // Moderate exponents are still answered.
    for (const int Exponent : {-300, -40, 0, 40}) {
        TAnalysed X(Scaled(std::vector<int>(20, Exponent)));
        EXPECT_FALSE(X.A.IsSingular()) << Exponent;
        EXPECT_TRUE(X.A.Inverse().has_value()) << Exponent;
    }
}

// The companion matrix of x^20 + Low x^2 + Mid x + Const, as cell texts.
TRows Companion(const std::string& Const, const std::string& Mid, const std::string& Low) {
    TRows Rows(20, std::vector<std::string>(20, "0"));
    for (size_t r = 1; r < 20; ++r)
        Rows[r][r - 1] = "1";
    Rows[0][19] = Const;
    Rows[1][19] = Mid;
    Rows[2][19] = Low;
    return Rows;
}

TEST(Analysis, EigenvalueIsolationIsBounded) {
    const auto Outcome = [](const TRows& Rows) -> std::string {
        TAnalysed X(Rows);
        try {
            return X.A.Eigenvalues().front();
        } catch (const EAnalysisLimit& E) {
            return E.what();
        }
    };
    // x^20 - 2 (10^50 x - 1)^2: two roots 1E-550 apart near 1E-50, the rest
    // near 10^5.6. Arb's own escalation took 23 minutes; the work bound
    // refuses.
    EXPECT_EQ(Outcome(Companion("2", "-4E50", "2E100")),
              "The eigenvalues need more precision than the analysis allows");
    // x^20 - 2 10^1100 x - 2 (irreducible): the separation bound, about
    // 2^-69000, is refused before any isolation.
    EXPECT_EQ(Outcome(Companion("2", "2E1100", "0")).substr(0, 51),
              "The eigenvalues are too close together to certify (");

    // A Jordan block for 0.7 with 1E-2000 in the corner: 20 roots within
    // 1E-100 of 0.7 (Arb's own escalation took 18 minutes), answered.
    TRows Jordan(20, std::vector<std::string>(20, "0"));
    for (size_t r = 0; r < 20; ++r) {
        Jordan[r][r] = "0.7";
        if (r + 1 < 20) Jordan[r][r + 1] = "1";
    }
    Jordan[19][0] = "1E-2000";
    EXPECT_EQ(Outcome(Jordan), "0.7-1E-100i");
}

} // namespace

// tessarin-cli's fractions: taken exactly by the analysis, and to the nearest
// element (ties to even, denormals too) where the calculator needs a value.
TEST(ExactValue, FractionsExactlyAndToTheNearestElement) {
    const auto Exact = [](const std::string& Text) {
        flint::TFmpq Q;
        ExactTextToRational(Q, Text);
        return RationalText(Q);
    };
    EXPECT_EQ(Exact("-3/6"), "-1/2");
    EXPECT_EQ(Exact("14/7"), "2");
    EXPECT_EQ(Exact("+3/4"), "3/4"); // as tessarin-cli's reader takes it
    EXPECT_EQ(Exact("0.25"), "1/4");
    EXPECT_EQ(Exact("1/-2"), "-1/2"); // p and q are decimals with their signs
    EXPECT_EQ(Exact("1.5/2"), "3/4");
    for (const char* Bad : {"1/0", "1/", "/2", "--1/2", "+-1/2", "1/2/3"})
        EXPECT_THROW(Exact(Bad), EError) << Bad;

    const auto Nearest = [](const std::string& Text) {
        flint::TFmpq Q;
        ExactTextToRational(Q, Text);
        return RationalToElement(Q);
    };
    EXPECT_EQ(Nearest("1/3"), 1.0L / 3);
    EXPECT_EQ(Nearest("-5/2"), -2.5L);
    EXPECT_EQ(Nearest("1/10"), 0.1L);
    EXPECT_EQ(Nearest("0/7"), 0.0L);
    // Elements near 2^64 lie 2 apart: 2^64 + 1 and 2^64 + 3 are ties, taken
    // to the even one.
    EXPECT_EQ(Nearest("18446744073709551617/1"), 18446744073709551616.0L);
    EXPECT_EQ(Nearest("18446744073709551619/1"), 18446744073709551620.0L);
    EXPECT_EQ(Nearest("36893488147419103235/2"), 18446744073709551618.0L);
    // The smallest denormal, and half of it (a tie, to 0).
    flint::TFmpq Q;
    fmpq_one(Q);
    fmpq_div_2exp(Q, Q, 16445);
    EXPECT_EQ(RationalToElement(Q), std::numeric_limits<Element>::denorm_min());
    fmpq_div_2exp(Q, Q, 1);
    EXPECT_EQ(RationalToElement(Q), 0.0L);
    fmpq_one(Q);
    fmpq_mul_2exp(Q, Q, 16384);
    EXPECT_THROW((void)RationalToElement(Q), EOverflow);
    fmpq_mul_2exp(Q, Q, 100000);
    EXPECT_THROW((void)RationalToElement(Q), EOverflow);
}

// Exact answers as LaTeX typeset at any width: an inverse of 20 columns and
// the 40 of an augmented [A | I].
TEST(FractionText, WideLatexCompiles) {
    const auto Wide = [](int Cols) {
        TFractionMatrix F;
        F.Rows = 2;
        F.Cols = Cols;
        for (int i = 0; i < 2 * Cols; ++i)
            F.Cells.push_back(i % 3 == 0 ? "-7/12" : std::to_string(i));
        return F;
    };
    EXPECT_EQ(LatexText(Wide(2)), "\\begin{bmatrix}\n-\\frac{7}{12} & 1 \\\\\n2 & -\\frac{7}{12}\n"
                                  "\\end{bmatrix}\n");
    // Entries of 2000 digits over 4000: TeX breaks no number, so each goes on
    // over lines; a matrix of them too large for TeX to hold says so.
    const auto Long = [](int Order) {
        TFractionMatrix F;
        F.Rows = F.Cols = Order;
        for (int i = 0; i < Order * Order; ++i)
            F.Cells.push_back("-" + std::string(2000, char('1' + i % 9)) + "/" +
                              std::string(4000, '7'));
        return F;
    };
    EXPECT_TRUE(LatexFits(Long(6)));
    EXPECT_FALSE(LatexFits(Long(20)));
    if (!test::HavePdflatex()) GTEST_SKIP() << "pdflatex is not installed";
    for (int Cols : {11, 20, 40})
        EXPECT_TRUE(test::LatexCompiles(LatexText(Wide(Cols)))) << Cols << " columns";
    EXPECT_TRUE(test::LatexCompiles(LatexText(Long(6))));
}

// A closed form is not a fraction: only its long integers are shortened,
// each whole, so that no character (√ is three bytes) is cut in two.
TEST(FractionText, AClosedFormIsShortenedNumberByNumber) {
    const std::string Long = "123456789012345678901234567890"; // 30 digits
    const std::string Short = "(381−12123√2)/202753+(1296+16236√2)/202753·i";
    const struct {
        std::string Text, Want;
    } Cases[] = {
        {Short, Short},
        {"1/3+" + Long + "√2", "1/3+1234…7890 (30 digits)√2"},
        {"-" + Long + "/7", "-1234…7890 (30 digits)/7"}, // a fraction as before
    };
    for (const auto& C : Cases)
        EXPECT_EQ(Abbreviated(C.Text, 20), C.Want) << C.Text;
}

// A text of many numbers is shortened number by number, never as one: a row
// of twelve-digit integers stays whole, and each long fraction keeps its
// sign, its ends and its digit counts.
TEST(FractionText, LongNumbersInATextAreAbbreviatedOneByOne) {
    const std::string Long = "123456789012345678901234567890"; // 30 digits
    const struct {
        std::string Text, Want;
        bool Shortened;
    } Cases[] = {
        {"123456789012  -123456789012  |  123456789012",
         "123456789012  -123456789012  |  123456789012", false},
        {"-" + Long + "/7  " + Long, "-1234\u20267890 (30 digits)/7  1234\u20267890 (30 digits)",
         true},
        {"1/" + Long, "1/1234\u20267890 (30 digits)", true},
        // Operators, words and decimals are left alone.
        {"x^2 - " + Long + " x", "x^2 - 1234\u20267890 (30 digits) x", true},
        {"R2 <- R2 - " + Long + " R1", "R2 <- R2 - 1234\u20267890 (30 digits) R1", true},
        {"0.123456789012345678901234567 1.5e-300", "0.123456789012345678901234567 1.5e-300", false},
        // An abbreviation is already short: shortening it again changes nothing.
        {"1234\u20267890 (30 digits)/7", "1234\u20267890 (30 digits)/7", false},
    };
    for (const auto& C : Cases) {
        bool Shortened = false;
        EXPECT_EQ(AbbreviatedNumbers(C.Text, 24, &Shortened), C.Want) << C.Text;
        EXPECT_EQ(Shortened, C.Shortened) << C.Text;
    }
}
