// Worked solutions: whole step lists of the textbook cases, a replay of every
// step of many small matrices against FLINT's own answers, the renderers'
// notations, and the LaTeX compiled by pdflatex when it is installed.
#include "MatrixRows.h"
#include "analysis/AnalysisErrors.h"
#include "analysis/ExactValue.h"
#include "analysis/Flint.h"
#include "analysis/StepText.h"
#include "analysis/WorkedSteps.h"
#include "exact/Rational.h"
#include "text/NumberText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

using namespace tessarin;

namespace {

using namespace tessarin::testing_rows;

TWorkedSolution Worked(const TRows& Rows, TStepTask Task) {
    TAnalysed A(Rows);
    return WorkedSolution(A.A, Task);
}

// One expected step: the operation as text and the matrix after it, rows
// joined by " / ".
struct TExpectedStep {
    std::string Operation;
    std::string After;
};

std::string Joined(const TFractionMatrix& M) {
    std::string Text = PlainText(M);
    // Replaces row ends until the newline found is the last character: "1 0\n0 1\n" becomes "1 0 /
    // 0 1\n" and the loop stops.
    for (size_t p; (p = Text.find('\n')) != std::string::npos && p + 1 < Text.size();)
        Text.replace(p, 1, " / ");
    // Drops the final newline the loop left in place; this relies on the text not being empty.
    Text.pop_back();
    return Text;
}

void ExpectSteps(const TWorkedSolution& S, const std::vector<TExpectedStep>& Expected) {
    // Guards the indexing below. A failed ASSERT leaves this helper only, and the calling test
    // continues after it.
    ASSERT_EQ(S.Steps.size(), Expected.size()) << WorkedText(S);
    for (size_t i = 0; i < Expected.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        EXPECT_EQ(OperationText(S.Steps[i].Operation), Expected[i].Operation);
        EXPECT_EQ(Joined(S.Steps[i].After), Expected[i].After);
    }
}

TEST(WorkedSteps, InverseThatNeedsASwap) {
    const TWorkedSolution S =
        Worked({{"0", "1", "2"}, {"1", "0", "3"}, {"4", "-3", "8"}}, TStepTask::Inverse);
    // The start is already [A | I], so one row operation acts on both halves at once.
    EXPECT_EQ(Joined(S.Start), "0 1 2 1 0 0 / 1 0 3 0 1 0 / 4 -3 8 0 0 1");
    EXPECT_EQ(S.AugmentedCols, 3);
    // A row that already has 0 in the pivot column gets no step, and a pivot of 1 is not scaled.
    // That is why only the third pivot, 2, has a scaling step and why column 1 needs no step for
    // the row that starts with 0.
    ExpectSteps(S, {
                       {"R1 <-> R2", "1 0 3 0 1 0 / 0 1 2 1 0 0 / 4 -3 8 0 0 1"},
                       {"R3 <- R3 - 4 R1", "1 0 3 0 1 0 / 0 1 2 1 0 0 / 0 -3 -4 0 -4 1"},
                       {"R3 <- R3 + 3 R2", "1 0 3 0 1 0 / 0 1 2 1 0 0 / 0 0 2 3 -4 1"},
                       {"R3 <- 1/2 R3", "1 0 3 0 1 0 / 0 1 2 1 0 0 / 0 0 1 3/2 -2 1/2"},
                       {"R1 <- R1 - 3 R3", "1 0 0 -9/2 7 -3/2 / 0 1 2 1 0 0 / 0 0 1 3/2 -2 1/2"},
                       {"R2 <- R2 - 2 R3", "1 0 0 -9/2 7 -3/2 / 0 1 0 -2 4 -1 / 0 0 1 3/2 -2 1/2"},
                   });
    EXPECT_EQ(S.Outcome, TOutcome::Inverted);
    EXPECT_EQ(ConclusionText(S), "");
    // The pivot each step works for, and the swap names the pivot row first.
    EXPECT_EQ(S.Steps[0].Operation, (TRowOperation{TOperationKind::Swap, 0, 1, ""}));
    // Indices count from 0. Step 3, R3 <- R3 + 3 R2, clears column 2 with the pivot in row 2, so
    // both are 1.
    EXPECT_EQ(S.Steps[2].PivotRow, 1);
    EXPECT_EQ(S.Steps[2].PivotCol, 1);
    // The pivot row is the row being subtracted, R3, not the row that changes, R2.
    EXPECT_EQ(S.Steps[5].PivotRow, 2);
    // A swap changes both of its rows; adding a multiple, checked next, changes the target and
    // leaves the source row alone.
    EXPECT_TRUE(S.Steps[0].Changed(0) && S.Steps[0].Changed(1) && !S.Steps[0].Changed(2));
    EXPECT_TRUE(S.Steps[1].Changed(2) && !S.Steps[1].Changed(0));
}

TEST(WorkedSteps, SingularInverseStopsAtTheColumnWithoutAPivot) {
    // The third row is the sum of the others; column 3 has no pivot.
    const TWorkedSolution S =
        Worked({{"1", "2", "3"}, {"2", "5", "7"}, {"3", "7", "10"}}, TStepTask::Inverse);
    ExpectSteps(S, {
                       {"R2 <- R2 - 2 R1", "1 2 3 1 0 0 / 0 1 1 -2 1 0 / 3 7 10 0 0 1"},
                       {"R3 <- R3 - 3 R1", "1 2 3 1 0 0 / 0 1 1 -2 1 0 / 0 1 1 -3 0 1"},
                       {"R1 <- R1 - 2 R2", "1 0 1 5 -2 0 / 0 1 1 -2 1 0 / 0 1 1 -3 0 1"},
                       {"R3 <- R3 - R2", "1 0 1 5 -2 0 / 0 1 1 -2 1 0 / 0 0 0 -1 -1 1"},
                   });
    EXPECT_EQ(S.Outcome, TOutcome::Singular);
    EXPECT_EQ(ConclusionText(S), "singular");
    EXPECT_NE(WorkedMarkdown(S).find("Column 3 of A has no pivot"), std::string::npos);
}

TEST(WorkedSteps, SolveOutcomes) {
    struct TCase {
        TRows AugmentedRows;
        TOutcome Outcome;
        // The matrix after the last step. A row 0 0 1 reads 0 = 1, so there is no solution; a row
        // 0 0 0 leaves an unknown free.
        std::string Last;
    } const Cases[] = {
        // x + 2y = 3, 2x + 4y = 6: y is free.
        {{{"1", "2", "3"}, {"2", "4", "6"}}, TOutcome::Infinite, "1 2 3 / 0 0 0"},
        // x + 2y = 3, 2x + 4y = 7.
        {{{"1", "2", "3"}, {"2", "4", "7"}}, TOutcome::None, "1 2 3 / 0 0 1"},
        // 2x = 4, 3y = -1.
        {{{"2", "0", "4"}, {"0", "3", "-1"}}, TOutcome::Unique, "1 0 2 / 0 1 -1/3"},
        // A column of A without a pivot before one with: x3 is free, the
        // pivot row stays while column 2 is passed over.
        {{{"1", "2", "1", "4"}, {"2", "4", "3", "9"}}, TOutcome::Infinite, "1 2 0 3 / 0 0 1 1"},
    };
    for (const TCase& C : Cases) {
        const TWorkedSolution S = Worked(C.AugmentedRows, TStepTask::Solve);
        SCOPED_TRACE(WorkedText(S));
        EXPECT_EQ(S.AugmentedCols, 1);
        EXPECT_EQ(S.Outcome, C.Outcome);
        // Steps count from 0, so the index of the last one is the size minus 1.
        EXPECT_EQ(Joined(S.MatrixAfter(int(S.Steps.size()) - 1)), C.Last);
        // The right-hand side is never a pivot column, even when A's
        // columns are used up: "none" keeps its 1 in the last column.
        for (const TStep& Step : S.Steps)
            EXPECT_LT(Step.PivotCol, S.Start.Cols - 1);
    }
}

TEST(WorkedSteps, SolveWithARightHandSideOfItsOwn) {
    TAnalysed A({{"1", "1"}, {"1", "-1"}});
    TAnalysed B({{"2", "0"}, {"0", "2"}});
    const TWorkedSolution S = WorkedSolution(A.A, TStepTask::Solve, &B.A);
    EXPECT_EQ(S.AugmentedCols, 2);
    EXPECT_EQ(S.Outcome, TOutcome::Unique);
    EXPECT_EQ(Joined(S.Steps.back().After), "1 0 1 1 / 0 1 1 -1");
    TAnalysed Short({{"1"}});
    EXPECT_THROW(
        {
            try {
                (void)WorkedSolution(A.A, TStepTask::Solve, &Short.A);
            } catch (const EMatrixError& E) {
                EXPECT_STREQ(E.what(), "Number of rows of the right-hand side must equal the "
                                       "number of rows of the matrix");
                throw;
            }
        },
        EMatrixError);
}

TEST(WorkedSteps, DeterminantWithTwoSwapsNeverScales) {
    const TWorkedSolution S =
        Worked({{"0", "0", "2"}, {"0", "3", "1"}, {"4", "1", "1"}}, TStepTask::Determinant);
    ExpectSteps(S, {
                       {"R1 <-> R3", "4 1 1 / 0 3 1 / 0 0 2"},
                   });
    // The diagonal product 4 · 3 · 2 = 24 changes sign for the single swap.
    EXPECT_EQ(S.Determinant, "-24");
    EXPECT_EQ(ConclusionText(S), "det = -24");

    // Row 2 has no entry in column 2 after the first swap, so a second one is needed. Two swaps
    // cancel in sign and leave 1 · 2 · 3 = 6.
    const TWorkedSolution T =
        Worked({{"0", "2", "1"}, {"0", "0", "3"}, {"1", "2", "2"}}, TStepTask::Determinant);
    ExpectSteps(T, {
                       {"R1 <-> R3", "1 2 2 / 0 0 3 / 0 2 1"},
                       {"R2 <-> R3", "1 2 2 / 0 2 1 / 0 0 3"},
                   });
    EXPECT_EQ(T.Swaps, 2);
    EXPECT_EQ(T.Determinant, "6");
    EXPECT_NE(WorkedMarkdown(T).find("det A = (\u22121)\u00B2 \u00B7 1 \u00B7 2 \u00B7 3 = 6"),
              std::string::npos)
        << WorkedMarkdown(T);

    // Clearing below with fractional multiples, no scaling of the pivot row.
    const TWorkedSolution U = Worked({{"2", "1"}, {"3", "4"}}, TStepTask::Determinant);
    // The pivot stays 2, since scaling its row would change the determinant. The product 2 · 5/2
    // gives 5.
    ExpectSteps(U, {{"R2 <- R2 - 3/2 R1", "2 1 / 0 5/2"}});
    EXPECT_EQ(U.Determinant, "5");
}

TEST(WorkedSteps, CofactorExpansionAtOrderThree) {
    const TWorkedSolution S =
        Worked({{"2", "-1", "3"}, {"1", "0", "4"}, {"5", "2", "-2"}}, TStepTask::Determinant);
    // Stops the test before the expansion is dereferenced when there is none.
    ASSERT_TRUE(S.Cofactors);
    // Terms follow the first row. Minor is the matrix without row 1 and the term's column, and
    // MinorDet is its plain determinant without the alternating sign: 1 · (-2) - 4 · 5 = -22 for
    // column 2.
    struct TTerm {
        std::string Entry, Minor, MinorDet;
    } const Expected[] = {
        {"2", "0 4 / 2 -2", "-8"},
        {"-1", "1 4 / 5 -2", "-22"},
        {"3", "1 0 / 5 2", "2"},
    };
    ASSERT_EQ(S.Cofactors->Terms.size(), 3u);
    for (size_t j = 0; j < 3; ++j) {
        SCOPED_TRACE("column " + std::to_string(j + 1));
        const TCofactorTerm& T = S.Cofactors->Terms[j];
        EXPECT_EQ(T.Col, int(j));
        EXPECT_EQ(T.Entry, Expected[j].Entry);
        EXPECT_EQ(Joined(T.Minor), Expected[j].Minor);
        EXPECT_EQ(T.MinorDeterminant, Expected[j].MinorDet);
    }
    // 2(-8) - (-1)(-22) + 3(2) = -32.
    EXPECT_EQ(S.Cofactors->Value, "-32");
    EXPECT_EQ(S.Determinant, "-32");
    // The alternating signs appear as the operators between the terms, so negative entries and
    // minors keep their own minus in brackets.
    EXPECT_NE(WorkedMarkdown(S).find("= 2\u00B7(-8) \u2212 (-1)\u00B7(-22) + 3\u00B72\\\n= -32"),
              std::string::npos)
        << WorkedMarkdown(S);
    // Only orders 2 to 4 have it.
    EXPECT_FALSE(Worked({{"5"}}, TStepTask::Determinant).Cofactors);
    // Five equal rows, order 5: one above the largest order that gets an expansion.
    EXPECT_FALSE(Worked(TRows(5, {"1", "0", "0", "0", "1"}), TStepTask::Determinant).Cofactors);
}

TEST(WorkedSteps, ShapeErrorsInTheCalculatorsWords) {
    TAnalysed Wide({{"1", "2", "3"}, {"4", "5", "6"}});
    const std::pair<TStepTask, const char*> Cases[] = {
        {TStepTask::Inverse, "Matrix must be square to calculate inverse"},
        {TStepTask::Determinant, "Matrix must be square to calculate determinant"},
    };
    for (const auto& [Task, Message] : Cases) {
        try {
            (void)WorkedSolution(Wide.A, Task);
            ADD_FAILURE() << Message;
        } catch (const EMatrixError& E) {
            EXPECT_STREQ(E.what(), Message);
        }
    }
    TAnalysed Column({{"1"}, {"2"}});
    EXPECT_THROW((void)WorkedSolution(Column.A, TStepTask::Solve), EMatrixError);
}

// Replays every step of random small matrices, many with zeros (swaps,
// missing pivots): each step must be its operation applied to the matrix
// before it, change something, and the last matrix must be FLINT's answer.
class Replay {
public:
    // Into must already have room for M's rows and columns. fmpq_set_str returns 0 on success, so
    // text that is not a base 10 rational fails the test.
    static void Read(flint::TFmpqMat& Into, const TFractionMatrix& M) {
        for (int r = 0; r < M.Rows; ++r)
            for (int c = 0; c < M.Cols; ++c)
                ASSERT_EQ(fmpq_set_str(Into.At(r, c), M.At(r, c).c_str(), 10), 0);
    }

    static void Apply(flint::TFmpqMat& M, const TRowOperation& Op) {
        flint::TFmpq Factor;
        // A swap carries an empty Factor, which would not parse as a number.
        if (Op.Kind != TOperationKind::Swap) {
            ASSERT_EQ(fmpq_set_str(Factor, Op.Factor.c_str(), 10), 0);
            // A zero factor would wipe out the row when scaling and change nothing when adding a
            // multiple.
            ASSERT_FALSE(fmpq_is_zero(Factor));
        }
        switch (Op.Kind) {
        case TOperationKind::Swap:
            ASSERT_NE(Op.Row, Op.Other);
            // The null pointer means that no permutation is recorded.
            fmpq_mat_swap_rows(M, nullptr, Op.Row, Op.Other);
            break;
        case TOperationKind::Scale:
            // Scaling by 1 would be a step that changes nothing.
            ASSERT_FALSE(fmpq_is_one(Factor));
            for (long c = 0; c < M.Cols(); ++c)
                fmpq_mul(M.At(Op.Row, c), M.At(Op.Row, c), Factor);
            break;
        case TOperationKind::AddMultiple:
            // Adding a multiple of a row to itself would be a scaling in disguise. A subtraction
            // arrives here as a negative factor, so adding is the only case.
            ASSERT_NE(Op.Row, Op.Other);
            for (long c = 0; c < M.Cols(); ++c)
                fmpq_addmul(M.At(Op.Row, c), Factor, M.At(Op.Other, c));
            break;
        }
    }

    // The last matrix, after checking every step on the way.
    static void Last(flint::TFmpqMat& M, const TWorkedSolution& S) {
        // M must have the size of S.Start, which for an inverse is twice as wide as the matrix
        // itself.
        Read(M, S.Start);
        flint::TFmpqMat Stated(M.Rows(), M.Cols());
        for (size_t i = 0; i < S.Steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i + 1) + " " +
                         OperationText(S.Steps[i].Operation));
            // M moves on by this test's own arithmetic and is never reloaded from the stated
            // matrices, so each stated matrix is checked against everything done since the start.
            Apply(M, S.Steps[i].Operation);
            Read(Stated, S.Steps[i].After);
            ASSERT_TRUE(fmpq_mat_equal(M, Stated));
        }
    }
};

TEST(WorkedSteps, EveryStepReplaysToFlintsAnswer) {
    std::mt19937 Rng(20);
    for (int Trial = 0; Trial < 300; ++Trial) {
        const int Rows = 1 + int(Rng() % 5), Cols = 1 + int(Rng() % 5);
        TRows Entries(size_t(Rows), std::vector<std::string>(size_t(Cols), ""));
        for (auto& Row : Entries)
            for (auto& Cell : Row)
                Cell = Rng() % 3 == 0 ? "0" : std::to_string(int(Rng() % 7) - 3);
        TAnalysed In(Entries);
        const flint::TFmpqMat& A = TExactFlint::Rational(In.A.Value());
        const TWorkedSolution R = WorkedSolution(In.A, TStepTask::Rref);
        SCOPED_TRACE(PlainText(R.Start));
        flint::TFmpqMat M(Rows, Cols), Expected(Rows, Cols);
        Replay::Last(M, R);
        const long RankAb = fmpq_mat_rref(Expected, A);
        EXPECT_TRUE(fmpq_mat_equal(M, Expected));

        if (Cols >= 2) {
            // The last column as b: the same reduction, except that b is
            // never a pivot column.
            const TWorkedSolution S = WorkedSolution(In.A, TStepTask::Solve);
            Replay::Last(M, S);
            flint::TFmpqMat Left(Rows, Cols - 1), LeftReduced(Rows, Cols - 1);
            for (long r = 0; r < Rows; ++r)
                for (long c = 0; c + 1 < Cols; ++c)
                    fmpq_set(Left.At(r, c), A.At(r, c));
            const long RankA = fmpq_mat_rref(LeftReduced, Left);
            const TOutcome Outcome = RankAb > RankA      ? TOutcome::None
                                     : RankA == Cols - 1 ? TOutcome::Unique
                                                         : TOutcome::Infinite;
            EXPECT_EQ(S.Outcome, Outcome);
            if (Outcome != TOutcome::None) {
                EXPECT_TRUE(fmpq_mat_equal(M, Expected));
            }
            for (long r = 0; r < Rows; ++r)
                for (long c = 0; c + 1 < Cols; ++c)
                    EXPECT_TRUE(fmpq_equal(M.At(r, c), LeftReduced.At(r, c)));
        }
        if (Rows != Cols) continue;

        const TWorkedSolution D = WorkedSolution(In.A, TStepTask::Determinant);
        Replay::Last(M, D);
        flint::TFmpq Det;
        fmpq_mat_det(Det, A);
        EXPECT_EQ(D.Determinant, RationalText(Det));
        for (long r = 1; r < Rows; ++r)
            for (long c = 0; c < r; ++c)
                EXPECT_TRUE(fmpq_is_zero(M.At(r, c))) << "upper triangular";
        for (const TStep& Step : D.Steps)
            EXPECT_NE(Step.Operation.Kind, TOperationKind::Scale);

        const TWorkedSolution I = WorkedSolution(In.A, TStepTask::Inverse);
        flint::TFmpqMat Both(Rows, 2 * Rows), Inverse(Rows, Rows);
        Replay::Last(Both, I);
        EXPECT_EQ(I.Outcome == TOutcome::Singular, fmpq_is_zero(Det));
        if (I.Outcome == TOutcome::Inverted) {
            ASSERT_TRUE(fmpq_mat_inv(Inverse, A));
            for (long r = 0; r < Rows; ++r)
                for (long c = 0; c < Rows; ++c) {
                    EXPECT_EQ(fmpq_is_one(Both.At(r, c)), r == c);
                    EXPECT_TRUE(fmpq_equal(Both.At(r, Rows + c), Inverse.At(r, c)));
                }
        }
    }
}

TEST(StepText, OperationsInEachNotation) {
    // Plain pointers, not strings: MinGW's GCC 12 at -O3 warned falsely
    // (-Wmaybe-uninitialized) of the strings of such a table's rows.
    struct TCase {
        TOperationKind Kind;
        int Row, Other;
        const char *Factor, *Text, *Latex, *Unicode;
    } const Cases[] = {
        {TOperationKind::Swap, 0, 2, "", "R1 <-> R3", "R_1 \\leftrightarrow R_3",
         "R\u2081 \u2194 R\u2083"},
        {TOperationKind::Scale, 1, 1, "1/4", "R2 <- 1/4 R2", "R_2 \\leftarrow \\tfrac{1}{4} R_2",
         "R\u2082 \u2190 1/4\u00B7R\u2082"},
        {TOperationKind::Scale, 1, 1, "-3", "R2 <- -3 R2", "R_2 \\leftarrow -3 R_2",
         "R\u2082 \u2190 \u22123\u00B7R\u2082"},
        {TOperationKind::AddMultiple, 1, 0, "-3/2", "R2 <- R2 - 3/2 R1",
         "R_2 \\leftarrow R_2 - \\tfrac{3}{2} R_1",
         "R\u2082 \u2190 R\u2082 \u2212 3/2\u00B7R\u2081"},
        {TOperationKind::AddMultiple, 11, 9, "2", "R12 <- R12 + 2 R10",
         "R_{12} \\leftarrow R_{12} + 2 R_{10}",
         "R\u2081\u2082 \u2190 R\u2081\u2082 + 2\u00B7R\u2081\u2080"},
        // A factor 1 is not written.
        {TOperationKind::AddMultiple, 3, 0, "-1", "R4 <- R4 - R1", "R_4 \\leftarrow R_4 - R_1",
         "R\u2084 \u2190 R\u2084 \u2212 R\u2081"},
        {TOperationKind::Scale, 1, 1, "-1", "R2 <- -R2", "R_2 \\leftarrow -R_2",
         "R\u2082 \u2190 \u2212R\u2082"},
    };
    for (const TCase& C : Cases) {
        const TRowOperation Op{C.Kind, C.Row, C.Other, C.Factor};
        EXPECT_EQ(OperationText(Op), C.Text);
        EXPECT_EQ(OperationLatex(Op), C.Latex);
        EXPECT_EQ(OperationUnicode(Op), C.Unicode);
    }
}

TEST(StepText, TextFormAndDescriptions) {
    const TWorkedSolution S = Worked({{"2", "1"}, {"4", "3"}}, TStepTask::Inverse);
    EXPECT_EQ(WorkedText(S), "start\n2 1 1 0\n4 3 0 1\n"
                             "\nR1 <- 1/2 R1\n1 1/2 1/2 0\n4 3 0 1\n"
                             "\nR2 <- R2 - 4 R1\n1 1/2 1/2 0\n0 1 -2 1\n"
                             "\nR1 <- R1 - 1/2 R2\n1 0 3/2 -1/2\n0 1 -2 1\n");
    // The index counts from 0 and the text from 1. Only the rows that the step changed are read
    // out, with "bar" where the right half begins and "minus" as a word.
    EXPECT_EQ(StepDescription(S, 1), "Step 2 of 3, pivot in row 1, column 1: subtract 4 times "
                                     "row 1 from row 2. Row 2 is now 0, 1, bar, minus 2, 1.");
    // Index -1 stands for the start, where all rows are read.
    EXPECT_EQ(StepDescription(S, -1),
              "Gauss-Jordan elimination on [A | I]. Start: 2 rows, 4 columns. Row 1: 2, 1, bar, "
              "1, 0. Row 2: 4, 3, bar, 0, 1.");
    const TWorkedSolution D = Worked({{"0", "1"}, {"1", "0"}}, TStepTask::Determinant);
    EXPECT_EQ(WorkedText(D), "start\n0 1\n1 0\n\nR1 <-> R2\n1 0\n0 1\n\ndet = -1\n");
    EXPECT_EQ(ConclusionDescription(D), "The determinant is the product of the diagonal, 1, 1, "
                                        "with its sign changed for the one swap: minus 1.");
    EXPECT_EQ(StepDescription(D, 0), "Step 1 of 1, pivot in row 1, column 1: swap rows 1 and 2. "
                                     "Row 1 is now 1, 0. Row 2 is now 0, 1.");
    // Nothing to do: the start alone.
    EXPECT_EQ(WorkedText(Worked({{"1", "0"}, {"0", "1"}}, TStepTask::Rref)), "start\n1 0\n0 1\n");
}

// Rows of 15-digit decimals in [0, 10), the same for a seed.
TRows LongDecimals(int Order, unsigned Seed) {
    std::mt19937_64 Rng(Seed);
    TRows Rows(size_t(Order), std::vector<std::string>(size_t(Order), ""));
    // The second number has exactly 14 digits, from 10000000000000 to 99999999999998, so with the
    // digit before the point each cell has 15 and never needs padding.
    for (auto& Row : Rows)
        for (auto& Cell : Row)
            Cell = std::to_string(Rng() % 10) + "." +
                   std::to_string(10000000000000 + Rng() % 89999999999999);
    return Rows;
}

TEST(StepText, LargestInverseIsShortenedBelowTwoMegabytesWithTheResultWhole) {
    // In full, this LaTeX is about 3.5 MB: its middle stages hold fractions
    // of some 300 digits.
    const TWorkedSolution S = Worked(LongDecimals(20, 7), TStepTask::Inverse);
    const std::string Note = "the start and the result are in full.";
    const std::string Latex = WorkedLatex(S);
    EXPECT_LT(Latex.size(), 2'000'000u);
    EXPECT_NE(Latex.find(Note), std::string::npos);
    EXPECT_NE(Latex.find("\\ldots "), std::string::npos);
    // The start and the inverse are there whole (a long number goes over
    // lines of at most 40 digits).
    const TFractionMatrix& Result = S.MatrixAfter(int(S.Steps.size()) - 1);
    // The start is searched for as one complete matrix, with its bar after column 20.
    EXPECT_NE(Latex.find(MatrixLatex(S.Start, 20)), std::string::npos);
    // The last align* block holds the final stage, which must contain no shortened number.
    const std::string LastStage = Latex.substr(Latex.rfind("\\begin{align*}"));
    EXPECT_EQ(LastStage.find("\\ldots"), std::string::npos);
    // The bottom right entry of the inverse, in the last of 40 columns. Skipping one character
    // passes a possible minus sign, and 20 characters from there stay within the first line of a
    // wrapped number.
    EXPECT_NE(LastStage.find(Result.At(19, 39).substr(1, 20)), std::string::npos);
    const std::string Markdown = WorkedMarkdown(S);
    EXPECT_LT(Markdown.size(), 2'000'000u);
    EXPECT_NE(Markdown.find(Note), std::string::npos);
    EXPECT_NE(Markdown.find("\u2026"), std::string::npos);
    // A small solution is never shortened.
    const TWorkedSolution Small = Worked(LongDecimals(6, 7), TStepTask::Inverse);
    EXPECT_EQ(WorkedLatex(Small).find(Note), std::string::npos);
    EXPECT_EQ(WorkedMarkdown(Small).find("\u2026"), std::string::npos);
}

// Rows of 15-digit mantissas with exponents spread over [-Range, Range].
TRows WithExponents(TRows Rows, int Range) {
    int i = 0;
    for (auto& Row : Rows)
        for (auto& Cell : Row)
            Cell += "E" + std::to_string((i++ * 7919 + 13) % (2 * Range + 1) - Range);
    return Rows;
}

// A solution whose matrices would pass the size limit is refused, the limit
// named, before it is kept: a 20 x 20 inverse of 15-digit mantissas with
// exponents in +-200 would hold over a gigabyte. Without the exponents the
// same inverse (about 50 MB) is kept.
TEST(WorkedSteps, ASolutionPastTheSizeLimitIsRefusedWithTheLimitNamed) {
    const TRows Wide = WithExponents(LongDecimals(20, 30), 200);
    try {
        (void)Worked(Wide, TStepTask::Inverse);
        ADD_FAILURE() << "no refusal";
    } catch (const EAnalysisLimit& E) {
        EXPECT_STREQ(E.what(), "The worked solution would pass 64 MB, the limit for a worked "
                               "solution: its fractions grow too long to follow step by step");
    }
    EXPECT_EQ(Worked(LongDecimals(20, 30), TStepTask::Inverse).Outcome, TOutcome::Inverted);
}

// A 7 x 7 inverse with exponents up to 700 ends in entries of thousands of
// digits: [I | A^-1] whole would be more than TeX can hold, so every number
// is shortened, the start and result too, and the form says so. Each display
// stays within what TeX holds.
TEST(StepText, AResultTooLargeForTexIsShortenedTooAndSaysSo) {
    const TWorkedSolution S = Worked(WithExponents(LongDecimals(7, 3), 700), TStepTask::Inverse);
    const std::string Latex = WorkedLatex(S);
    EXPECT_NE(Latex.find("the start and the result too: in full, a matrix would be more than "
                         "TeX can hold."),
              std::string::npos);
    for (size_t At = 0; (At = Latex.find("\\begin{align*}", At + 1)) != std::string::npos;)
        EXPECT_LE(Latex.find("\\end{align*}", At) - At, MaxLatexDisplayBytes);
    // The stage of the result alone, as the Steps page copies it, too.
    const std::string Last = StepLatex(S, int(S.Steps.size()) - 1);
    EXPECT_LE(Last.size(), MaxLatexDisplayBytes);
    EXPECT_NE(Last.find("TeX can hold"), std::string::npos);
    // A small solution is whole.
    EXPECT_EQ(WorkedLatex(Worked(LongDecimals(4, 3), TStepTask::Inverse)).find("\\ldots"),
              std::string::npos);
}

TEST(StepText, LatexCompilesWithPdflatex) {
    if (std::system("command -v pdflatex > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdflatex is not installed";
    namespace fs = std::filesystem;
    const fs::path Dir =
        fs::temp_directory_path() / ("tessarin-steps-latex-" + std::to_string(::getpid()));
    fs::create_directories(Dir);
    // The bar, fractions, a boxed pivot, the cofactor minors, a singular end,
    // the shortened numbers, and an [A | I] of 24 columns (beyond amsmath's default of 10) whose
    // 15-digit decimals grow to fractions of some 180 digits: written on one
    // line they would be wider than TeX's largest dimension.
    const TRows Twelve = LongDecimals(12, 12);
    std::string Body;
    Body += WorkedLatex(
        Worked({{"0", "1", "2"}, {"1", "0", "3"}, {"4", "-3", "8"}}, TStepTask::Inverse));
    Body += WorkedLatex(
        Worked({{"2", "-1", "3"}, {"1", "0", "4"}, {"5", "2", "-2"}}, TStepTask::Determinant));
    Body += WorkedLatex(
        Worked({{"1", "2", "3"}, {"2", "5", "7"}, {"3", "7", "10"}}, TStepTask::Inverse));
    Body += WorkedLatex(Worked({{"1", "2", "3"}, {"2", "4", "7"}}, TStepTask::Solve));
    Body += WorkedLatex(Worked(Twelve, TStepTask::Inverse));
    Body += WorkedLatex(Worked(Twelve, TStepTask::Determinant));
    // The shortened form of the largest inverse.
    Body += WorkedLatex(Worked(LongDecimals(20, 7), TStepTask::Inverse));
    // Results of thousands of digits, too large for TeX whole, and entries of
    // 2000 digits: 15-digit mantissas with exponents near 2000.
    const TRows Large = WithExponents(LongDecimals(7, 3), 700);
    const TWorkedSolution LargeInverse = Worked(Large, TStepTask::Inverse);
    Body += WorkedLatex(LargeInverse);
    Body += StepLatex(LargeInverse, int(LargeInverse.Steps.size()) - 1);
    Body += WorkedLatex(Worked(Large, TStepTask::Determinant));
    TRows Huge = LongDecimals(3, 4);
    for (auto& Row : Huge)
        for (auto& Cell : Row)
            Cell += "E-" + std::to_string(1900 + int(Cell[0] - '0') * 10);
    Body += WorkedLatex(Worked(Huge, TStepTask::Inverse));
    Body += WorkedLatex(Worked(Huge, TStepTask::Determinant));
    std::ofstream(Dir / "steps.tex") << "\\documentclass{article}\n\\usepackage{amsmath}\n"
                                        "\\begin{document}\n"
                                     << Body << "\\end{document}\n";
    const std::string Command = "cd '" + Dir.string() +
                                "' && pdflatex -interaction=nonstopmode -halt-on-error steps.tex "
                                "> steps.out 2>&1";
    const int Status = std::system(Command.c_str());
    EXPECT_EQ(Status, 0) << Body;
    EXPECT_TRUE(fs::exists(Dir / "steps.pdf"));
    if (Status == 0) fs::remove_all(Dir);
}

} // namespace
