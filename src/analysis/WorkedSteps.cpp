/*
 * Works row reductions over the rationals and records every operation with the matrix it leads to.
 * WorkedSolution builds the working matrix [A | augmented part], Eliminate runs one loop on it
 * steered by the task's rule, and TRecorder both changes the matrix and appends the step, so the
 * two stay in line as long as all changes go through it. The outcome is then read from the pivot
 * count and the reduced matrix. WorkedReduction runs the same loop on a matrix given as fraction
 * texts.
 */
#include "analysis/WorkedSteps.h"

#include "analysis/AnalysisErrors.h"
#include "analysis/ExactValue.h"
#include "analysis/Flint.h"
#include "base/Assert.h"
#include "exact/Rational.h"

namespace tessarin {

namespace {

// What distinguishes the tasks' elimination; the rule itself is one loop.
struct TRule {
    bool ScalePivot;       // make each pivot 1
    bool ClearAbove;       // clear the pivot's column above it too
    bool StopWithoutPivot; // a column of A without a pivot ends the work
};

// A determinant is neither scaled nor cleared above: adding multiples of rows leaves its value
// alone and a swap only turns the sign, so the diagonal and the swap count are enough. An inverse
// stops at the first column without a pivot, since the matrix is then singular.
TRule RuleOf(TStepTask Task) {
    switch (Task) {
    case TStepTask::Rref:
    case TStepTask::Solve:
        return {true, true, false};
    case TStepTask::Inverse:
        return {true, true, true};
    case TStepTask::Determinant:
        return {false, false, false};
    }
    return {};
}

// Carries out the row operations on the working matrix and records each with
// a copy of the matrix after it, of which only the changed rows are written
// anew: a 20 x 40 [A | I] takes some 400 operations.
class TRecorder {
public:
    // Keeps references only, so the matrix and the solution must outlive the recorder.
    // Solution.Start has to be filled in before, as its size is counted here and the first step is
    // copied from it.
    TRecorder(const TAnalysis& A, flint::TFmpqMat& M, TWorkedSolution& Solution)
        : FAnalysis(A), FM(M), FSolution(Solution), FBytes(Bytes(Solution.Start)) {}

    // I is the pivot row, J the row that holds the pivot.
    void Swap(long I, long J, long PivotCol) {
        // The null stands for a permutation that FLINT could keep up to date; the recorded
        // operations take its place.
        fmpq_mat_swap_rows(FM, nullptr, I, J);
        Record({TOperationKind::Swap, int(I), int(J), ""}, I, PivotCol);
    }

    void Scale(long I, const fmpq* Factor, long PivotCol) {
        // Factor must not point into row I, because the loop overwrites that row's cells while
        // still using it.
        for (long c = 0; c < FM.Cols(); ++c)
            fmpq_mul(FM.At(I, c), FM.At(I, c), Factor);
        Record({TOperationKind::Scale, int(I), int(I), RationalText(Factor)}, I, PivotCol);
    }

    // Row I <- Row I + Factor Row J.
    void AddMultiple(long I, const fmpq* Factor, long J, long PivotCol) {
        for (long c = 0; c < FM.Cols(); ++c)
            fmpq_addmul(FM.At(I, c), Factor, FM.At(J, c));
        Record({TOperationKind::AddMultiple, int(I), int(J), RationalText(Factor)}, J, PivotCol);
    }

private:
    static size_t Bytes(const TFractionMatrix& M) {
        size_t Sum = 0;
        for (const std::string& Cell : M.Cells)
            Sum += Cell.size();
        return Sum;
    }

    void Record(TRowOperation Operation, long PivotRow, long PivotCol) {
        // Starts from the previous step's texts and rewrites the rows that the operation changed.
        // A row that Changed left out would keep its old text although the working matrix has
        // moved on.
        TStep Step{std::move(Operation), FSolution.MatrixAfter(int(FSolution.Steps.size()) - 1),
                   int(PivotRow), int(PivotCol)};
        for (long r = 0; r < FM.Rows(); ++r)
            if (Step.Changed(int(r)))
                for (long c = 0; c < FM.Cols(); ++c)
                    Step.After.Cells[size_t(r * FM.Cols() + c)] = RationalText(FM.At(r, c));
        FBytes += Bytes(Step.After);
        // Checked before the step is stored. The shift by 20 turns bytes into the MB of the
        // message.
        if (FBytes > MaxWorkedSolutionBytes)
            throw EAnalysisLimit("The worked solution would pass " +
                                 std::to_string(MaxWorkedSolutionBytes >> 20) +
                                 " MB, the limit for a worked solution: its fractions grow too "
                                 "long to follow step by step");
        FSolution.Steps.push_back(std::move(Step));
        // Polling once per operation lets a long elimination be broken off between steps.
        FAnalysis.CheckPoll();
    }

    const TAnalysis& FAnalysis;
    flint::TFmpqMat& FM;
    TWorkedSolution& FSolution;
    size_t FBytes; // of the start and every step's matrix
};

// Runs the rule on M over its first PivotCols columns. Returns the number of
// pivots found, or -1 when the rule stops at a column without a pivot.
long Eliminate(const TAnalysis& A, flint::TFmpqMat& M, long PivotCols, const TRule& Rule,
               TWorkedSolution& Solution) {
    TRecorder Recorder(A, M, Solution);
    flint::TFmpq Factor;
    // The row the next pivot goes to, and at the same time the number of pivots found so far.
    long PivotRow = 0;
    for (long Col = 0; Col < PivotCols && PivotRow < M.Rows(); ++Col) {
        // The first entry that isn't 0 is good enough as a pivot: the arithmetic is exact, so
        // there is no rounding that a larger one would reduce.
        long Found = PivotRow;
        while (Found < M.Rows() && fmpq_is_zero(M.At(Found, Col)))
            ++Found;
        if (Found == M.Rows()) {
            if (Rule.StopWithoutPivot) return -1;
            // PivotRow stays where it is, so the next column is searched from the same row.
            continue;
        }
        if (Found != PivotRow) {
            Recorder.Swap(PivotRow, Found, Col);
            ++Solution.Swaps;
        }
        // Scaling comes before clearing, so the factors below are then just the negated entries of
        // the column.
        if (Rule.ScalePivot && !fmpq_is_one(M.At(PivotRow, Col))) {
            fmpq_inv(Factor, M.At(PivotRow, Col));
            Recorder.Scale(PivotRow, Factor, Col);
        }
        // For [2 1 / 4 3] under the determinant rule the factor is -(4/2) = -2, and row 2 becomes
        // 0 1. Starting at 0 also clears the rows above; the pivot row is skipped, as it would
        // otherwise clear itself.
        for (long r = Rule.ClearAbove ? 0 : PivotRow + 1; r < M.Rows(); ++r) {
            if (r == PivotRow || fmpq_is_zero(M.At(r, Col))) continue;
            // R_r <- R_r - (a_r / a_pivot) R_pivot.
            fmpq_div(Factor, M.At(r, Col), M.At(PivotRow, Col));
            fmpq_neg(Factor, Factor);
            Recorder.AddMultiple(r, Factor, PivotRow, Col);
        }
        ++PivotRow;
    }
    return PivotRow;
}

// Expands along the first row and needs order 2 or more, which the caller sees to. For [1 2 / 3 4]
// the terms are 1*4 and 2*3, and the value is 4 - 6 = -2.
TCofactorExpansion CofactorExpansion(const flint::TFmpqMat& A) {
    const long N = A.Rows();
    TCofactorExpansion Expansion;
    flint::TFmpq Det, Term, Sum;
    for (long j = 0; j < N; ++j) {
        flint::TFmpqMat Minor(N - 1, N - 1);
        // Leaves out row 0 and column j. k counts the columns kept, starting again in each row:
        // for j = 1 at order 3, columns 0 and 2 go to 0 and 1.
        for (long r = 1; r < N; ++r)
            for (long c = 0, k = 0; c < N; ++c)
                if (c != j) fmpq_set(Minor.At(r - 1, k++), A.At(r, c));
        fmpq_mat_det(Det, Minor);
        fmpq_mul(Term, Det, A.At(0, j));
        // The sign alternates along the row, beginning with plus at column 0.
        if (j % 2 == 0)
            fmpq_add(Sum, Sum, Term);
        else
            fmpq_sub(Sum, Sum, Term);
        Expansion.Terms.push_back(
            {int(j), RationalText(A.At(0, j)), FractionsOf(Minor), RationalText(Det)});
    }
    Expansion.Value = RationalText(Sum);
    return Expansion;
}

} // namespace

// Takes Start as it is, with every column open to pivots and no augmented part, hence the two
// tasks allowed. The determinant rule is used for its row echelon form only: the outcome is
// Reduced and no determinant is filled in.
TWorkedSolution WorkedReduction(const TAnalysis& A, const TFractionMatrix& Start, TStepTask Rule) {
    TESSARIN_ASSERT(Rule == TStepTask::Rref || Rule == TStepTask::Determinant);
    flint::TFmpqMat M(Start.Rows, Start.Cols);
    for (int r = 0; r < Start.Rows; ++r)
        for (int c = 0; c < Start.Cols; ++c)
            ExactTextToRational(M.At(r, c), Start.At(r, c));
    TWorkedSolution Solution;
    Solution.Task = Rule;
    Solution.Start = Start;
    (void)Eliminate(A, M, M.Cols(), RuleOf(Rule), Solution);
    Solution.Outcome = TOutcome::Reduced;
    return Solution;
}

TWorkedSolution WorkedSolution(TAnalysis& Analysis, TStepTask Task, TAnalysis* RightHandSide) {
    const flint::TFmpqMat& A = TExactFlint::Rational(Analysis.Value());
    const long Rows = A.Rows();
    long Cols = A.Cols();
    long Augmented = 0;
    switch (Task) {
    case TStepTask::Rref:
        break;
    case TStepTask::Inverse:
        RequireSquare(A.Cols(), A.Rows(), "inverse");
        Augmented = Rows;
        break;
    case TStepTask::Determinant:
        RequireSquare(A.Cols(), A.Rows(), "determinant");
        break;
    case TStepTask::Solve:
        if (RightHandSide) {
            if (RightHandSide->Rows() != Rows)
                throw EMatrixError("Number of rows of the right-hand side must equal the number "
                                   "of rows of the matrix");
            Augmented = RightHandSide->Cols();
        } else {
            // Without a separate right-hand side the last column of A serves as one. A 2 x 3
            // matrix then has Cols 2 and Augmented 1, and the working matrix is still 3 wide.
            if (Cols < 2)
                throw EMatrixError("The matrix needs a column besides the right-hand side");
            Augmented = 1;
            --Cols;
        }
        break;
    }

    // The working matrix [A | augmented part].
    flint::TFmpqMat M(Rows, Cols + Augmented);
    // Runs to A.Cols() and not to Cols, so that a right-hand side held in A's last column is
    // copied too.
    for (long r = 0; r < Rows; ++r)
        for (long c = 0; c < A.Cols(); ++c)
            fmpq_set(M.At(r, c), A.At(r, c));
    if (Task == TStepTask::Inverse)
        for (long r = 0; r < Rows; ++r)
            fmpq_one(M.At(r, Cols + r));
    if (Task == TStepTask::Solve && RightHandSide) {
        const flint::TFmpqMat& B = TExactFlint::Rational(RightHandSide->Value());
        for (long r = 0; r < Rows; ++r)
            for (long c = 0; c < Augmented; ++c)
                fmpq_set(M.At(r, Cols + c), B.At(r, c));
    }

    TWorkedSolution Solution;
    Solution.Task = Task;
    Solution.AugmentedCols = int(Augmented);
    // Has to come before Eliminate, which changes M in place.
    Solution.Start = FractionsOf(M);
    const long Pivots = Eliminate(Analysis, M, Cols, RuleOf(Task), Solution);

    switch (Task) {
    case TStepTask::Rref:
        Solution.Outcome = TOutcome::Reduced;
        break;
    case TStepTask::Inverse:
        // Eliminate returns -1 only when it stopped at a column without a pivot.
        Solution.Outcome = Pivots < 0 ? TOutcome::Singular : TOutcome::Inverted;
        break;
    case TStepTask::Solve: {
        // Below the last pivot every row is 0 in A: its right-hand side too,
        // or there is no solution.
        Solution.Outcome = Pivots == Cols ? TOutcome::Unique : TOutcome::Infinite;
        for (long r = Pivots; r < Rows; ++r)
            for (long c = Cols; c < M.Cols(); ++c)
                if (!fmpq_is_zero(M.At(r, c))) Solution.Outcome = TOutcome::None;
        break;
    }
    case TStepTask::Determinant: {
        flint::TFmpq Det;
        fmpq_one(Det);
        // With fewer pivots than rows the last row is 0, and so is the product. For [0 1 / 2 3]
        // the swap gives [2 3 / 0 1] with product 2, and the odd number of swaps makes it -2.
        for (long i = 0; i < Rows; ++i)
            fmpq_mul(Det, Det, M.At(i, i));
        if (Solution.Swaps % 2 != 0) fmpq_neg(Det, Det);
        Solution.Outcome = TOutcome::Determinant;
        Solution.Determinant = RationalText(Det);
        // The expansion works on A, which the elimination left alone because M is a copy. It
        // reaches the determinant by a second way, and the assertion compares the two as texts, so
        // both must come from RationalText.
        if (Rows >= 2 && Rows <= 4) {
            Solution.Cofactors = CofactorExpansion(A);
            TESSARIN_ASSERT(Solution.Cofactors->Value == Solution.Determinant);
        }
        break;
    }
    }
    return Solution;
}

} // namespace tessarin
