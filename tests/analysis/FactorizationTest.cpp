// Factorizations and matrix functions on matrices whose answers are known
// (matrices compared as their rows of text, so a failure shows them):
// the exact factors compared whole, the certified ones digit for digit
// (values checked against a 60-digit reference), and every error.
#include "MatrixRows.h"
#include "analysis/Factorizations.h"
#include "analysis/MatrixFunctions.h"
#include "text/NumberText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tessarin;

namespace {

using namespace tessarin::testing_rows;

// 420 times the Hilbert matrix of order 4: exact in decimals, positive
// definite and famously ill-conditioned.
const TRows Hilbert420 = {{"420", "210", "140", "105"},
                          {"210", "140", "105", "84"},
                          {"140", "105", "84", "70"},
                          {"105", "84", "70", "60"}};

// The expected factors satisfy P A = L U with ones on the diagonal of L. A nonzero pivot stays
// where it is whatever its size: 0.001 is kept, the multiplier is 1 / 0.001 = 1000 and the entry
// below becomes 1 - 1000 = -999. In the singular case the multipliers are 1/9 and 10/9; both lower
// rows then start with -163/90, so the next multiplier is 1 and the last row of U is zero.
TEST(Factorization, PluFollowsTheCanonicalPivotRule) {
    struct TCase {
        const char* Name;
        TRows A, P, L, U;
    } const Cases[] = {
        {"a swap",
         {{"0", "1"}, {"2", "3"}},
         {{"0", "1"}, {"1", "0"}},
         {{"1", "0"}, {"0", "1"}},
         {{"2", "3"}, {"0", "1"}}},
        {"no swap for a nonzero pivot, however small",
         {{"0.001", "1"}, {"1", "1"}},
         {{"1", "0"}, {"0", "1"}},
         {{"1", "0"}, {"1000", "1"}},
         {{"1/1000", "1"}, {"0", "-999"}}},
        {"singular: the singular matrix's last row is the sum of the others",
         {{"-0.9", "-0.8", "0.4"}, {"-0.1", "-1.9", "0.3"}, {"-1.0", "-2.7", "0.7"}},
         {{"1", "0", "0"}, {"0", "1", "0"}, {"0", "0", "1"}},
         {{"1", "0", "0"}, {"1/9", "1", "0"}, {"10/9", "1", "1"}},
         {{"-9/10", "-4/5", "2/5"}, {"0", "-163/90", "23/90"}, {"0", "0", "0"}}},
        {"wide",
         {{"1", "2", "3"}, {"4", "5", "6"}},
         {{"1", "0"}, {"0", "1"}},
         {{"1", "0"}, {"4", "1"}},
         {{"1", "2", "3"}, {"0", "-3", "-6"}}},
        {"tall, a zero column skipped, two swaps",
         {{"0", "0"}, {"1", "1"}, {"0", "2"}},
         {{"0", "1", "0"}, {"0", "0", "1"}, {"1", "0", "0"}},
         {{"1", "0", "0"}, {"0", "1", "0"}, {"0", "0", "1"}},
         {{"1", "1"}, {"0", "2"}, {"0", "0"}}},
        {"a swap after multipliers: they move with their rows",
         {{"1", "1", "1"}, {"2", "2", "5"}, {"3", "4", "1"}},
         {{"1", "0", "0"}, {"0", "0", "1"}, {"0", "1", "0"}},
         {{"1", "0", "0"}, {"3", "1", "0"}, {"2", "0", "1"}},
         {{"1", "1", "1"}, {"0", "1", "-2"}, {"0", "0", "3"}}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TAnalysed X(Case.A);
        // In the last case the first column gives multipliers 2 and 3 and leaves rows (0, 0, 3)
        // and (0, 1, -2). The zero pivot forces a swap, and L must then hold 3 above 2. Leaving
        // the multipliers in place would break P A = L U.
        const TPluFactors F = PluFactors(X.A);
        EXPECT_EQ(PlainText(F.P), PlainText(Fractions(Case.P)));
        EXPECT_EQ(PlainText(F.L), PlainText(Fractions(Case.L)));
        EXPECT_EQ(PlainText(F.U), PlainText(Fractions(Case.U)));
    }
}

// Each pivot is the diagonal entry less the squares of the multipliers to its left, each times its
// own pivot: 140 - 420/4 = 35, then 84 - 420/9 - 35 = 7/3. The Cholesky factor is the same L with
// column j scaled by the square root of pivot j, so 5.916... x 9/10 gives 5.324... in the last
// row.
TEST(Factorization, LdlOfTheHilbertMatrixAndItsCholeskyFactor) {
    TAnalysed H(Hilbert420);
    const TLdlFactors F = LdlFactors(H.A);
    EXPECT_EQ(PlainText(F.L), PlainText(Fractions({{"1", "0", "0", "0"},
                                                   {"1/2", "1", "0", "0"},
                                                   {"1/3", "1", "1", "0"},
                                                   {"1/4", "9/10", "3/2", "1"}})));
    EXPECT_EQ(PlainText(F.D), PlainText(Fractions({{"420", "0", "0", "0"},
                                                   {"0", "35", "0", "0"},
                                                   {"0", "0", "7/3", "0"},
                                                   {"0", "0", "0", "3/20"}})));
    // sqrt(420), sqrt(35), sqrt(7/3), sqrt(3/20) down the diagonal.
    EXPECT_EQ(
        PlainText(CholeskyFactor(H.A)),
        PlainText(Fractions(
            {{"20.4939015319192", "0", "0", "0"},
             {"10.2469507659596", "5.91607978309962", "0", "0"},
             {"6.83130051063973", "5.91607978309962", "1.52752523165195", "0"},
             {"5.1234753829798", "5.32447180478965", "2.29128784747792", "0.387298334620742"}})));
}

TEST(Factorization, CholeskyIsExactWhereTheSquareRootsAreRational) {
    // The first column is 2 and 2/2 = 1, then the last entry is the root of 10 - 1 = 9. No root is
    // irrational, so every cell is exact.
    TAnalysed X(TRows{{"4", "2"}, {"2", "10"}});
    EXPECT_EQ(PlainText(CholeskyFactor(X.A)), PlainText(Fractions({{"2", "0"}, {"1", "3"}})));
    // 0.0625 = 1/16: its square root 1/4 exactly, 0.25.
    TAnalysed Y(TRows{{"0.0625"}});
    EXPECT_EQ(PlainText(CholeskyFactor(Y.A)), PlainText(Fractions({{"0.25"}})));
}

TEST(Factorization, SymmetricErrorsInTheUsersWords) {
    struct TCase {
        TRows A;
        const char* Ldl; // "" when it factors
        const char* Cholesky;
    } const Cases[] = {
        {{{"1", "2"}, {"2", "1"}}, "", "Matrix is not positive definite"}, // indefinite
        {{{"1", "1"}, {"1", "1"}}, "", "Matrix is not positive definite"}, // zero last pivot
        {{{"0", "1"}, {"1", "0"}},
         "Matrix has no LDLT factorization without pivoting",
         "Matrix is not positive definite"},
        {{{"0", "0"}, {"0", "1"}},
         "Matrix has no LDLT factorization without pivoting",
         "Matrix is not positive definite"},
        {{{"1", "2"}, {"3", "4"}}, "Matrix must be symmetric", "Matrix must be symmetric"},
        {{{"1", "2"}},
         "Matrix must be square to calculate LDLT factorization",
         "Matrix must be square to calculate Cholesky factorization"},
    };
    for (const TCase& Case : Cases) {
        TAnalysed X(Case.A);
        // These cases have no name, so the matrix itself marks a failure.
        SCOPED_TRACE(PlainText(Fractions(Case.A)));
        // Tests the first character: an empty text means that LDLT must succeed.
        if (*Case.Ldl) {
            try {
                (void)LdlFactors(X.A);
                // Reached only when nothing was thrown. The try block is used instead of
                // EXPECT_THROW because the message has to be compared as well.
                ADD_FAILURE() << "LDLT factored";
            } catch (const EMatrixError& E) {
                EXPECT_STREQ(E.what(), Case.Ldl);
            }
        } else {
            EXPECT_NO_THROW((void)LdlFactors(X.A));
        }
        // No branch here, because every case must fail for Cholesky, including the two that LDLT
        // factors. Their pivots are 1, -3 and 1, 0, while Cholesky needs each pivot to be
        // positive.
        try {
            (void)CholeskyFactor(X.A);
            ADD_FAILURE() << "Cholesky factored";
        } catch (const EMatrixError& E) {
            EXPECT_STREQ(E.what(), Case.Cholesky);
        }
    }
    TAnalysed Indefinite(TRows{{"1", "2"}, {"2", "1"}});
    // The second pivot is 1 - 2 x 2 = -3. LDLT takes no square roots, so D simply keeps the sign.
    EXPECT_EQ(PlainText(LdlFactors(Indefinite.A).D),
              PlainText(Fractions({{"1", "0"}, {"0", "-3"}})));
    TAnalysed LastZero(TRows{{"1", "1"}, {"1", "1"}});
    // The zero pivot 1 - 1 comes last, where no later row has to be divided by it.
    EXPECT_EQ(PlainText(LdlFactors(LastZero.A).D), PlainText(Fractions({{"1", "0"}, {"0", "0"}})));
}

TEST(Factorization, QrOfATallMatrixAndOfDependentColumns) {
    TAnalysed X(TRows{{"1", "2"}, {"3", "4"}, {"5", "6"}});
    // Q has the shape of the matrix, 3 x 2, and R is 2 x 2 with a positive diagonal. The entry
    // above the diagonal is the first column of Q times the second column of the matrix: (2 + 12 +
    // 30) / sqrt(35) = 7.437.... What remains of the second column has squared length 56 - 44^2/35
    // = 24/35.
    const TQrFactors F = QrFactors(X.A);
    // Q's first column is (1, 3, 5) / sqrt(35); R's diagonal sqrt(35), sqrt(24/35).
    EXPECT_EQ(PlainText(F.Q), PlainText(Fractions({{"0.169030850945703", "0.89708522714506"},
                                                   {"0.50709255283711", "0.276026223736942"},
                                                   {"0.845154254728517", "-0.345032779671177"}})));
    EXPECT_EQ(PlainText(F.R), PlainText(Fractions({{"5.91607978309962", "7.43735744161095"},
                                                   {"0", "0.828078671210825"}})));
    TAnalysed Exact(TRows{{"3"}, {"4"}});
    // The column (3, 4) has length 5, so both factors are exact.
    EXPECT_EQ(PlainText(QrFactors(Exact.A).Q), PlainText(Fractions({{"0.6"}, {"0.8"}})));
    EXPECT_EQ(PlainText(QrFactors(Exact.A).R), PlainText(Fractions({{"5"}})));
    // Three ways to be dependent: a column that is twice another, three columns in a space of two
    // dimensions, and a zero column, which has no direction to normalize.
    for (const TRows& Dependent :
         {TRows{{"1", "2"}, {"2", "4"}}, TRows{{"1", "2", "3"}, {"4", "5", "6"}},
          TRows{{"0", "1"}, {"0", "1"}}}) {
        TAnalysed D(Dependent);
        try {
            (void)QrFactors(D.A);
            ADD_FAILURE() << PlainText(Fractions(Dependent));
        } catch (const EMatrixError& E) {
            EXPECT_STREQ(E.what(), "Matrix columns are linearly dependent");
        }
    }
}

// There are as many values as the smaller of the two dimensions, so zeros fill the list when the
// rank is lower. In the rank 1 cases the lengths are sqrt(14) and sqrt(5), and their product is
// sqrt(70) = 8.366.... The shear has determinant 1, so its two values multiply to 1.
TEST(Factorization, SingularValuesDescendingWithExactZeros) {
    struct TCase {
        TRows A;
        std::vector<std::string> Values;
    } const Cases[] = {
        // Rank 1: the one nonzero value is the product of the two lengths.
        {{{"1", "2", "3"}, {"2", "4", "6"}}, {"8.36660026534076", "0"}},
        {{{"1", "2"}, {"2", "4"}, {"3", "6"}}, {"8.36660026534076", "0"}},
        {{{"1", "1"}, {"0", "1"}}, {"1.61803398874989", "0.618033988749895"}},
        {{{"0", "0"}, {"0", "0"}}, {"0", "0"}},
        {{{"-3", "0"}, {"0", "3"}}, {"3", "3"}}, // a double value, exact
        {{{"0", "2", "0"}, {"0", "0", "2"}, {"0", "0", "0"}}, {"2", "2", "0"}},
        {{{"1", "1", "1"}}, {"1.73205080756888"}},
    };
    for (const TCase& Case : Cases) {
        TAnalysed X(Case.A);
        // The values are compared as text, so a vanishing one must read exactly 0 and not a small
        // remainder.
        EXPECT_EQ(SingularValues(X.A), Case.Values) << PlainText(Fractions(Case.A));
    }
}

TEST(MatrixFunctions, PowersExactly) {
    TAnalysed Fibonacci(TRows{{"1", "1"}, {"1", "0"}});
    // The nth power holds F(n+1), F(n) in its first row and F(n), F(n-1) in its second; for n = 10
    // that is 89, 55 and 55, 34.
    EXPECT_EQ(PlainText(MatrixPower(Fibonacci.A, 10)),
              PlainText(Fractions({{"89", "55"}, {"55", "34"}})));
    EXPECT_EQ(PlainText(MatrixPower(Fibonacci.A, 0)),
              PlainText(Fractions({{"1", "0"}, {"0", "1"}})));
    EXPECT_EQ(PlainText(MatrixPower(Fibonacci.A, -1)),
              PlainText(Fractions({{"0", "1"}, {"1", "-1"}})));
    // The cube is [[3, 2], [2, 1]] with determinant -1, so its inverse has whole entries again.
    EXPECT_EQ(PlainText(MatrixPower(Fibonacci.A, -3)),
              PlainText(Fractions({{"-1", "2"}, {"2", "-3"}})));
    // All 209 digits must be there; a rounded result would be shorter.
    EXPECT_EQ(MatrixPower(Fibonacci.A, 1000).At(0, 1).size(), 209u); // F(1000)
    TAnalysed Pascal(TRows{{"1", "1", "1"}, {"1", "2", "3"}, {"1", "3", "6"}});
    // The determinant is 1, so the inverse that is dereferenced here exists.
    EXPECT_EQ(PlainText(MatrixPower(Pascal.A, -1)), PlainText(*Pascal.A.Inverse()));
    TAnalysed Singular(TRows{{"1", "2"}, {"2", "4"}});
    // Powers 0 and 2 need no inverse, so a singular matrix is accepted for them; only a negative
    // exponent fails.
    EXPECT_EQ(PlainText(MatrixPower(Singular.A, 0)),
              PlainText(Fractions({{"1", "0"}, {"0", "1"}})));
    EXPECT_EQ(PlainText(MatrixPower(Singular.A, 2)),
              PlainText(Fractions({{"5", "10"}, {"10", "20"}})));
    EXPECT_THROW((void)MatrixPower(Singular.A, -1), EMatrixError);
    TAnalysed Half(TRows{{"0.5"}});
    EXPECT_EQ(PlainText(MatrixPower(Half.A, -2)), PlainText(Fractions({{"4"}})));
}

TEST(MatrixFunctions, PowerLimits) {
    TAnalysed Wide(TRows{{"1", "2"}});
    EXPECT_THROW((void)MatrixPower(Wide.A, 2), EMatrixError);
    TAnalysed X(TRows{{"1.23456789012345", "2"}, {"3", "4"}});
    EXPECT_THROW((void)MatrixPower(X.A, 1001), EAnalysisLimit);
    EXPECT_THROW((void)MatrixPower(X.A, -1001), EAnalysisLimit);
    // About 2 x 1000 x (log2 7 + log2 10^14) bits, beyond the analysis's limit,
    // refused before any multiplication.
    EXPECT_THROW((void)MatrixPower(X.A, 1000), EAnalysisLimit);
    // By the same estimate exponent 100 needs about 2 x 100 x 49.3, near 9,900 bits against 98,600
    // for 1000. The two calls hold the limit between these sizes.
    EXPECT_NO_THROW((void)MatrixPower(X.A, 100));
}

// The nilpotent rows can be checked by hand: N^2 has the single entry 2 x 1 = 2 in the corner,
// half of it is 1, and -1 + 1 cancels to 0. In the next case 0.3333 + 0.000001/2 = 0.3333005. For
// the triangular matrix the corner is 2 (e^3 - e) / (3 - 1) = e^3 - e = 17.367....
TEST(MatrixFunctions, ExponentialCertifiedAndExactWhereExact) {
    struct TCase {
        const char* Name;
        TRows A, Exp;
    } const Cases[] = {
        {"zero", {{"0", "0"}, {"0", "0"}}, {{"1", "0"}, {"0", "1"}}},
        {"nilpotent: I + N + N^2/2 exactly, with an entry that cancels to 0",
         {{"0", "2", "-1"}, {"0", "0", "1"}, {"0", "0", "0"}},
         {{"1", "2", "0"}, {"0", "1", "1"}, {"0", "0", "1"}}},
        {"nilpotent with a rounded entry",
         {{"0", "1", "0.3333"}, {"0", "0", "0.000001"}, {"0", "0", "0"}},
         {{"1", "1", "0.3333005"}, {"0", "1", "1E-6"}, {"0", "0", "1"}}},
        {"a zero by cancellation beside another eigenvalue",
         {{"0", "2", "-1", "0"}, {"0", "0", "1", "0"}, {"0", "0", "0", "0"}, {"0", "0", "0", "1"}},
         {{"1", "2", "0", "0"},
          {"0", "1", "1", "0"},
          {"0", "0", "1", "0"},
          {"0", "0", "0", "2.71828182845905"}}},
        {"one eigenvalue: e I",
         {{"1", "0"}, {"0", "1"}},
         {{"2.71828182845905", "0"}, {"0", "2.71828182845905"}}},
        {"one eigenvalue with a Jordan block",
         {{"-1", "1"}, {"0", "-1"}},
         {{"0.367879441171442", "0.367879441171442"}, {"0", "0.367879441171442"}}},
        {"triangular: the zero below is exact",
         {{"1", "2"}, {"0", "3"}},
         {{"2.71828182845905", "17.3672550947286"}, {"0", "20.0855369231877"}}},
        {"general",
         {{"1", "2"}, {"3", "4"}},
         {{"51.968956198705", "74.7365645670032"}, {"112.104846850505", "164.07380304921"}}},
        {"rotation by 1 radian",
         {{"0", "1"}, {"-1", "0"}},
         {{"0.54030230586814", "0.841470984807897"}, {"-0.841470984807897", "0.54030230586814"}}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TAnalysed X(Case.A);
        // Text comparison makes the zeros strict: a tiny remainder left by rounded sums would fail
        // where 0 is expected.
        EXPECT_EQ(PlainText(MatrixExponential(X.A)), PlainText(Fractions(Case.Exp)));
    }
}

TEST(MatrixFunctions, ExponentialLimitsAndShape) {
    TAnalysed Wide(TRows{{"1", "2"}});
    EXPECT_THROW((void)MatrixExponential(Wide.A), EMatrixError);
    // The largest eigenvalue is about 1E4900, so even the decimal exponent of the result would
    // have about 4900 digits.
    TAnalysed Huge(TRows{{"1E4900", "1"}, {"1", "1"}});
    EXPECT_THROW((void)MatrixExponential(Huge.A), EAnalysisLimit);
}

TEST(Factorization, APollThatRaisesStopsTheWork) {
    const TMatrix M = FromRows(Hilbert420);
    int Calls = 0;
    TAnalysis A(M, CellTexts(M), [&] {
        // The first poll passes and the second raises, so the work has begun when it is stopped.
        if (++Calls > 1) throw EError("stopped");
    });
    EXPECT_THROW((void)PluFactors(A), EError);
    // The lambda counts through a reference, so resetting Calls gives the next function one free
    // poll again. The same analysis is used after each stop, and each function must poll at least
    // twice to pass.
    Calls = 0;
    EXPECT_THROW((void)MatrixExponential(A), EError);
    Calls = 0;
    EXPECT_THROW((void)SingularValues(A), EError);
}

} // namespace
