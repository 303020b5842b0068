// Systems, spaces and polynomials with known answers.
#include "analysis/Solve.h"
#include "MatrixRows.h"
#include "analysis/Polynomials.h"
#include "analysis/Spaces.h"

#include <gtest/gtest.h>

using namespace tessarin;
using namespace tessarin::testing_rows;

namespace {

// Each case fixes one outcome of A X = B in exact fractions: both ranks, one particular X and a
// basis of A's null space. Cases with a single right-hand column are solved again through
// SolveAugmented, which holds the two entry points to the same answer.
TEST(Solve, EachKindOfAnswer) {
    // Consistent when the two ranks are equal.
    struct TRanks {
        // In "inconsistent, least squares unique", A has rank 2; appending b = (1, 1, 0) gives 3,
        // because the third row needs 1 + 1 = 0.
        int A, Augmented;
    };
    struct TCase {
        const char* What;
        // Entries are text, so 0.1 is one tenth and not a rounded binary value: 0.1(-4) + 0.2(9/2)
        // is exactly 0.5.
        TRows A, B;
        TRanks Ranks;
        // For an inconsistent system X is the least squares solution. With columns (1, 0, 1) and
        // (0, 1, 1) and b = (1, 1, 0), the normal equations are 2x + y = 1 and x + 2y = 1, so both
        // unknowns are 1/3. Free variables are 0 here too: x + y = 2 gives (2, 0).
        TRows X;
        // One basis vector per column, with one free variable at 1 and the others at 0. For x1 + 2
        // x3 = 0 and x2 + 3 x3 + x4 = 0, x3 = 1 gives (-2, -3, 1, 0) and x4 = 1 gives (0, -1, 0,
        // 1).
        TFractionMatrix Null;
    };
    const TCase Cases[] = {
        {"unique",
         {{"2", "1"}, {"1", "3"}},
         {{"3"}, {"5"}},
         {2, 2},
         {{"4/5"}, {"7/5"}},
         NoVectors(2)},
        {"decimals taken exactly",
         {{"0.1", "0.2"}, {"0.3", "0.4"}},
         {{"0.5"}, {"0.6"}},
         {2, 2},
         {{"-4"}, {"9/2"}},
         NoVectors(2)},
        {"two right-hand sides: the inverse",
         {{"1", "2"}, {"3", "4"}},
         {{"1", "0"}, {"0", "1"}},
         {2, 2},
         {{"-2", "1"}, {"3/2", "-1/2"}},
         NoVectors(2)},
        {"free variables set to 0",
         {{"1", "2", "3"}, {"2", "4", "6"}, {"1", "1", "1"}},
         {{"6"}, {"12"}, {"3"}},
         {2, 2},
         {{"0"}, {"3"}, {"0"}},
         Fractions({{"1"}, {"-2"}, {"1"}})},
        {"more unknowns than equations",
         {{"1", "0", "2", "0"}, {"0", "1", "3", "1"}},
         {{"1"}, {"2"}},
         {2, 2},
         {{"1"}, {"2"}, {"0"}, {"0"}},
         Fractions({{"-2", "0"}, {"-3", "-1"}, {"1", "0"}, {"0", "1"}})},
        {"inconsistent, least squares unique",
         {{"1", "0"}, {"0", "1"}, {"1", "1"}},
         {{"1"}, {"1"}, {"0"}},
         {2, 3},
         {{"1/3"}, {"1/3"}},
         NoVectors(2)},
        {"inconsistent, least squares infinite",
         {{"1", "1"}, {"1", "1"}},
         {{"1"}, {"3"}},
         {1, 2},
         {{"2"}, {"0"}},
         Fractions({{"-1"}, {"1"}})},
        {"zero matrix, zero right-hand side",
         {{"0", "0"}, {"0", "0"}},
         {{"0"}, {"0"}},
         {0, 0},
         {{"0"}, {"0"}},
         Fractions({{"1", "0"}, {"0", "1"}})},
        {"zero matrix, nonzero right-hand side",
         {{"0", "0"}, {"0", "0"}},
         {{"1"}, {"0"}},
         {0, 1},
         {{"0"}, {"0"}},
         Fractions({{"1", "0"}, {"0", "1"}})},
    };
    for (const TCase& C : Cases) {
        TAnalysed A(C.A), B(C.B);
        const TSolveAnswer Answer = Solve(A.A, B.A);
        EXPECT_EQ(Answer.Consistent, C.Ranks.A == C.Ranks.Augmented) << C.What;
        EXPECT_EQ(Answer.RankA, C.Ranks.A) << C.What;
        EXPECT_EQ(Answer.RankAugmented, C.Ranks.Augmented) << C.What;
        EXPECT_EQ(Answer.Solutions.X, Fractions(C.X)) << C.What;
        EXPECT_EQ(Answer.Solutions.NullBasis, C.Null) << C.What;
        // Uniqueness follows from the null space alone, not from consistency: an inconsistent
        // system whose A has independent columns still has exactly one least squares solution.
        EXPECT_EQ(Answer.Solutions.Unique, C.Null.Cols == 0) << C.What;
        // The augmented form has room for one right-hand column, the last, so the case with two of
        // them ends here.
        if (C.B[0].size() != 1) continue;
        // The same system as one augmented matrix.
        TRows Augmented = C.A;
        for (size_t r = 0; r < Augmented.size(); ++r)
            Augmented[r].push_back(C.B[r][0]);
        TAnalysed Aug(Augmented);
        const TSolveAnswer Same = SolveAugmented(Aug.A);
        EXPECT_EQ(Same.Solutions.X, Answer.Solutions.X) << C.What;
        EXPECT_EQ(Same.RankAugmented, Answer.RankAugmented) << C.What;
    }
}

TEST(Solve, ShapeErrors) {
    TAnalysed A({{"1", "2"}, {"3", "4"}}), B({{"1"}, {"2"}, {"3"}}), Column({{"1"}, {"2"}});
    try {
        (void)Solve(A.A, B.A);
        // Reached only when Solve returns; without it, a missing exception would let the test
        // pass.
        ADD_FAILURE() << "mismatched rows solved";
    } catch (const EMatrixError& E) {
        EXPECT_STREQ(E.what(), "Number of rows of the right-hand side must equal the number of "
                               "rows of the matrix");
    }
    // A single column would be all right-hand side, leaving no column for A.
    EXPECT_THROW((void)SolveAugmented(Column.A), EMatrixError);
}

// Bases are compared entry by entry, so the choice and order of the vectors are fixed, not just
// the space they span.
TEST(Spaces, FourSpacesOfEachShape) {
    struct TCase {
        TRows A;
        // Row holds its vectors as rows, the other three as columns. The counts follow from the
        // rank: the 3 x 2 case has rank 1, hence 2 - 1 = 1 null vector and 3 - 1 = 2 left null
        // vectors.
        TFractionMatrix Null, LeftNull, Column, Row;
    };
    const TCase Cases[] = {
        {{{"1", "2", "0", "-1"}, {"0", "0", "1", "3"}},
         Fractions({{"-2", "1"}, {"1", "0"}, {"0", "-3"}, {"0", "1"}}),
         NoVectors(2),
         Fractions({{"1", "0"}, {"0", "1"}}),
         Fractions({{"1", "2", "0", "-1"}, {"0", "0", "1", "3"}})},
        {{{"1", "2"}, {"2", "4"}, {"3", "6"}},
         Fractions({{"-2"}, {"1"}}),
         Fractions({{"-2", "-3"}, {"1", "0"}, {"0", "1"}}),
         Fractions({{"1"}, {"2"}, {"3"}}),
         Fractions({{"1", "2"}})},
        // The column space keeps A's own entries; the row space is reduced.
        {{{"0.5", "1", "2"}, {"1.5", "3", "7"}},
         Fractions({{"-2"}, {"1"}, {"0"}}),
         NoVectors(2),
         Fractions({{"1/2", "2"}, {"3/2", "7"}}),
         Fractions({{"1", "2", "0"}, {"0", "0", "1"}})},
        {{{"0", "0", "0"}, {"0", "0", "0"}},
         Fractions({{"1", "0", "0"}, {"0", "1", "0"}, {"0", "0", "1"}}),
         Fractions({{"1", "0"}, {"0", "1"}}),
         NoVectors(2),
         Fractions({}, 3)},
        {{{"-0.9", "-0.8", "0.4"}, {"-0.1", "-1.9", "0.3"}, {"-1.0", "-2.7", "0.7"}},
         Fractions({{"52/163"}, {"23/163"}, {"1"}}),
         Fractions({{"-1"}, {"-1"}, {"1"}}),
         Fractions({{"-9/10", "-4/5"}, {"-1/10", "-19/10"}, {"-1", "-27/10"}}),
         Fractions({{"1", "0", "-52/163"}, {"0", "1", "-23/163"}})},
    };
    for (const TCase& C : Cases) {
        TAnalysed X(C.A);
        const std::string Shown = PlainText(Fractions(C.A));
        EXPECT_EQ(NullSpace(X.A), C.Null) << Shown;
        EXPECT_EQ(LeftNullSpace(X.A), C.LeftNull) << Shown;
        // The basis consists of A's pivot columns: in the 0.5, 1, 2 case the second column is
        // twice the first, so columns 1 and 3 remain.
        EXPECT_EQ(ColumnSpace(X.A), C.Column) << Shown;
        EXPECT_EQ(RowSpace(X.A), C.Row) << Shown;
    }
}

TEST(Polynomials, CharacteristicAndMinimalExactAndFactored) {
    using TCoefficients = std::vector<std::string>;
    struct TCase {
        TRows A;
        // Coefficients run from the highest power down, starting with 1. Min drops repeated
        // factors only where the matrix allows it: diag(2, 3, 2) needs x - 2 once, while {2, 1; 0,
        // 2} needs it squared.
        TCoefficients Char, Min;
        // Factoring is over the rationals, so x^2 - 2 and x^2 - 5 x - 2 stay whole, their roots
        // being irrational.
        std::string CharFactored, MinFactored;
    };
    const TCase Cases[] = {
        {{{"1", "2"}, {"3", "4"}},
         {"1", "-5", "-2"},
         {"1", "-5", "-2"},
         "x^2 - 5 x - 2",
         "x^2 - 5 x - 2"},
        {{{"2", "0", "0"}, {"0", "3", "0"}, {"0", "0", "2"}},
         {"1", "-7", "16", "-12"},
         {"1", "-5", "6"},
         "(x - 2)^2 (x - 3)",
         "(x - 2) (x - 3)"},
        {{{"2", "1"}, {"0", "2"}}, {"1", "-4", "4"}, {"1", "-4", "4"}, "(x - 2)^2", "(x - 2)^2"},
        // FLINT 2.9's own minimal polynomial of a zero matrix is 1.
        {{{"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}},
         {"1", "0", "0", "0"},
         {"1", "0"},
         "x^3",
         "x"},
        {{{"1", "1", "0", "0"}, {"1", "-1", "0", "0"}, {"0", "0", "1", "1"}, {"0", "0", "1", "-1"}},
         {"1", "0", "-4", "0", "4"},
         {"1", "0", "-2"},
         "(x^2 - 2)^2",
         "x^2 - 2"},
        {{{"-0.9", "-0.8", "0.4"}, {"-0.1", "-1.9", "0.3"}, {"-1.0", "-2.7", "0.7"}},
         {"1", "21/10", "22/25", "0"},
         {"1", "21/10", "22/25", "0"},
         "x (x^2 + 21/10 x + 22/25)",
         "x (x^2 + 21/10 x + 22/25)"},
        {{{"0.5", "0"}, {"0", "-0.25"}},
         {"1", "-1/4", "-1/8"},
         {"1", "-1/4", "-1/8"},
         "(x + 1/4) (x - 1/2)",
         "(x + 1/4) (x - 1/2)"},
    };
    for (const TCase& C : Cases) {
        TAnalysed X(C.A);
        const std::string Shown = PlainText(Fractions(C.A));
        EXPECT_EQ(CharacteristicPolynomial(X.A), C.Char) << Shown;
        EXPECT_EQ(MinimalPolynomial(X.A), C.Min) << Shown;
        EXPECT_EQ(FactoredCharacteristicPolynomial(X.A), C.CharFactored) << Shown;
        EXPECT_EQ(FactoredMinimalPolynomial(X.A), C.MinFactored) << Shown;
    }
    // Both polynomials need a square matrix; one row of two entries must be refused.
    TAnalysed Wide(TRows{{"1", "2"}});
    EXPECT_THROW((void)CharacteristicPolynomial(Wide.A), EMatrixError);
    EXPECT_THROW((void)MinimalPolynomial(Wide.A), EMatrixError);
}

TEST(Polynomials, TextOfCoefficients) {
    struct TCase {
        // The last entry is the constant term, so position sets the power and zeros must be kept:
        // -1, 0, 2 is -x^2 + 2, not -x + 2.
        std::vector<std::string> Coefficients;
        // Zero terms and a factor of 1 before a power of x are left out, but a constant 1 is
        // written, and a lone zero gives "0", not empty text.
        std::string Text;
    };
    const TCase Cases[] = {
        {{"1", "21/10", "22/25", "0"}, "x^3 + 21/10 x^2 + 22/25 x"},
        {{"-1", "0", "2"}, "-x^2 + 2"},
        {{"1", "-1", "-1"}, "x^2 - x - 1"},
        {{"-3/2", "0"}, "-3/2 x"},
        {{"0"}, "0"},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(PolynomialText(C.Coefficients), C.Text);
}

} // namespace
