/*
 * Solves A X = B in exact fractions by eliminating the joined matrix [A | B]. Both entry points
 * build that matrix and hand it to SolveSystem, which compares the two ranks and reads the
 * solutions off the reduced form. When the ranks differ, it reduces the normal equations and reads
 * those the same way, while the ranks and Consistent still describe the system as given.
 */
#include "analysis/Solve.h"

#include "analysis/ExactBasis.h"
#include "analysis/ExactValue.h"
#include "analysis/Flint.h"
#include "exact/Rational.h"

namespace tessarin {

namespace {

// The system A X = B as the one matrix [A | B].
struct TSystem {
    flint::TFmpqMat Augmented;
    long Unknowns;
    TSystem(long Rows, long AUnknowns, long ASides)
        : Augmented(Rows, AUnknowns + ASides), Unknowns(AUnknowns) {}
    long Sides() const { return Augmented.Cols() - Unknowns; }
};

// The solutions of a consistent system read from the reduced form R of
// [A | B]: each pivot variable takes the right-hand side of its row, the free
// ones 0.
TSolutionSet SolutionsOf(const flint::TFmpqMat& R, long Unknowns) {
    const long Sides = R.Cols() - Unknowns;
    const std::vector<long> Pivots = PivotColumns(R, Unknowns);
    TSolutionSet Set;
    Set.X.Rows = int(Unknowns);
    Set.X.Cols = int(Sides);
    // Cells lie row by row, one row per unknown. Starting from "0" is what gives the free
    // variables their value, since the loop below writes pivot rows only.
    Set.X.Cells.assign(size_t(Unknowns * Sides), "0");
    // Row k of a reduced form holds the k-th pivot, so k picks the row of R and Pivots[k] the row
    // of X.
    for (size_t k = 0; k < Pivots.size(); ++k)
        for (long j = 0; j < Sides; ++j)
            Set.X.Cells[size_t(Pivots[k] * Sides + j)] = RationalText(R.At(long(k), Unknowns + j));
    Set.NullBasis = CanonicalNullBasis(R, Unknowns);
    Set.Unique = Set.NullBasis.Cols == 0;
    return Set;
}

TSolveAnswer SolveSystem(const TSystem& S, const TAnalysis& Polled) {
    const flint::TFmpqMat& M = S.Augmented;
    const long Rows = M.Rows(), Unknowns = S.Unknowns, Sides = S.Sides();
    flint::TFmpqMat R(Rows, Unknowns + Sides);
    TSolveAnswer Answer;
    Answer.RankAugmented = int(fmpq_mat_rref(R, M));
    Polled.CheckPoll();
    // One elimination gives both ranks, because the left part of R is itself the reduced form of
    // A. For [1 1 1 / 1 1 3], R is [1 1 0 / 0 0 1]: one pivot left of the bar, rank 2 overall.
    Answer.RankA = int(PivotColumns(R, Unknowns).size());
    Answer.Consistent = Answer.RankA == Answer.RankAugmented;
    if (Answer.Consistent) {
        Answer.Solutions = SolutionsOf(R, Unknowns);
        return Answer;
    }
    // The normal equations [A^T A | A^T B] = A^T [A | B] always have a
    // solution.
    flint::TFmpqMat Transposed(Unknowns, Rows), Normal(Unknowns, Unknowns + Sides),
        NormalR(Unknowns, Unknowns + Sides);
    flint::TFmpqMat A(Rows, Unknowns);
    for (long r = 0; r < Rows; ++r)
        for (long c = 0; c < Unknowns; ++c)
            fmpq_set(A.At(r, c), M.At(r, c));
    fmpq_mat_transpose(Transposed, A);
    // Multiplying by all of M forms both halves at once. The same example gives [2 2 4 / 2 2 4],
    // which reduces to [1 1 2 / 0 0 0], so X0 is [2 / 0].
    fmpq_mat_mul(Normal, Transposed, M);
    Polled.CheckPoll();
    fmpq_mat_rref(NormalR, Normal);
    Polled.CheckPoll();
    Answer.Solutions = SolutionsOf(NormalR, Unknowns);
    return Answer;
}

} // namespace

TSolveAnswer Solve(TAnalysis& A, TAnalysis& B) {
    const flint::TFmpqMat& MA = TExactFlint::Rational(A.Value());
    const flint::TFmpqMat& MB = TExactFlint::Rational(B.Value());
    if (MA.Rows() != MB.Rows())
        throw EMatrixError(
            "Number of rows of the right-hand side must equal the number of rows of the matrix");
    TSystem S(MA.Rows(), MA.Cols(), MB.Cols());
    for (long r = 0; r < MA.Rows(); ++r) {
        for (long c = 0; c < MA.Cols(); ++c)
            fmpq_set(S.Augmented.At(r, c), MA.At(r, c));
        for (long c = 0; c < MB.Cols(); ++c)
            fmpq_set(S.Augmented.At(r, MA.Cols() + c), MB.At(r, c));
    }
    // SolveSystem polls A only, so B gets its turn here.
    B.CheckPoll();
    return SolveSystem(S, A);
}

TSolveAnswer SolveAugmented(TAnalysis& Augmented) {
    const flint::TFmpqMat& M = TExactFlint::Rational(Augmented.Value());
    if (M.Cols() < 2)
        throw EMatrixError("Matrix must have at least two columns to solve: the last column is the "
                           "right-hand side");
    TSystem S(M.Rows(), M.Cols() - 1, 1);
    fmpq_mat_set(S.Augmented, M);
    return SolveSystem(S, Augmented);
}

} // namespace tessarin
