/*
 * Solves A X = B by reducing [A | B] and reading one solution and a null space basis off the pivot
 * rows. When a pivot lands in B's columns there is no solution, and the normal equations are
 * reduced instead, which yields the least-squares solutions. Both routes end in SolutionsOf.
 */
#include "exact/ExactSolve.h"

#include "base/Errors.h"
#include "exact/FormsWork.h"
#include "exact/MatrixForms.h"

#include <vector>

namespace tessarin {

namespace {

// The solutions read off the reduced [A | B], A with N columns.
TExactSolutionSet SolutionsOf(const TExactMatrix& R, int N) {
    // R must have no pivot at column N or beyond, or IsPivot would be indexed past its end.
    const int K = R.Cols() - N;
    const std::vector<int> P = forms::PivotColumns(R);
    std::vector<bool> IsPivot(size_t(N), false);
    for (const int c : P)
        IsPivot[size_t(c)] = true;
    std::vector<int> Free;
    for (int c = 0; c < N; ++c)
        if (!IsPivot[size_t(c)]) Free.push_back(c);
    TExactSolutionSet S;
    S.Unique = Free.empty();
    S.X = TExactMatrix::Zero(N, K);
    S.NullBasis = TExactMatrix::Zero(N, int(Free.size()));
    // Row r gives unknown P[r] in terms of the free ones. With N = 2, the row [1 2 3] has pivot 0
    // and free column 1: X is (3, 0) and the basis vector (-2, 1).
    for (size_t r = 0; r < P.size(); ++r) {
        for (int j = 0; j < K; ++j)
            S.X.Set(P[r], j, R.At(int(r), N + j));
        for (size_t t = 0; t < Free.size(); ++t)
            S.NullBasis.Set(P[r], int(t), -R.At(int(r), Free[t]));
    }
    for (size_t t = 0; t < Free.size(); ++t)
        S.NullBasis.Set(Free[t], int(t), TExactNumber(1));
    return S;
}

} // namespace

TExactSolveAnswer SolveExactly(const TExactMatrix& A, const TExactMatrix& B) {
    if (A.Rows() != B.Rows())
        throw EMatrixError(
            "Number of rows of the right-hand side must equal the number of rows of the matrix");
    const int N = A.Cols();
    TExactMatrix Augmented = A.Resized(A.Rows(), N + B.Cols());
    for (int r = 0; r < B.Rows(); ++r)
        for (int c = 0; c < B.Cols(); ++c)
            Augmented.Set(r, N + c, B.At(r, c));
    const TExactMatrix R = Augmented.ReducedRowEchelon();
    TExactSolveAnswer Answer;
    const std::vector<int> P = forms::PivotColumns(R);
    // Pivots ascend in echelon form, so checking the last is enough; one at N or later means a row
    // reading 0 = 1.
    Answer.Consistent = P.empty() || P.back() < N;
    if (Answer.Consistent) {
        Answer.Solutions = SolutionsOf(R, N);
        return Answer;
    }
    // The normal equations [A^* A | A^* B]: the first N rows of M^* M.
    const TExactMatrix Normal = (ConjugateTransposed(Augmented) * Augmented).Resized(N, R.Cols());
    // Normal equations are always consistent, so SolutionsOf's condition holds.
    Answer.Solutions = SolutionsOf(Normal.ReducedRowEchelon(), N);
    return Answer;
}

namespace forms {

// Entry r belongs to row r only because echelon form puts zero rows last; they add nothing.
std::vector<int> PivotColumns(const TExactMatrix& R) {
    std::vector<int> P;
    for (int r = 0; r < R.Rows(); ++r)
        for (int c = 0; c < R.Cols(); ++c)
            if (!R.At(r, c).IsZero()) {
                P.push_back(c);
                break;
            }
    return P;
}

} // namespace forms

} // namespace tessarin
