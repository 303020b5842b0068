/*
 * Computes each basis from one exact row reduction, of the matrix itself or, for the left null
 * space, of its transpose. The null spaces are read from the columns without pivots, the row space
 * from the reduced rows, and the column space uses the reduced form only to choose columns.
 */
#include "analysis/Spaces.h"

#include "analysis/ExactBasis.h"
#include "analysis/ExactValue.h"
#include "analysis/Flint.h"
#include "exact/Rational.h"

namespace tessarin {

namespace {

// The reduced row echelon form of M (rows x cols).
void Reduce(flint::TFmpqMat& R, const flint::TFmpqMat& M, const TAnalysis& A) {
    fmpq_mat_rref(R, M);
    A.CheckPoll();
}

} // namespace

TFractionMatrix NullSpace(TAnalysis& A) {
    const flint::TFmpqMat& M = TExactFlint::Rational(A.Value());
    flint::TFmpqMat R(M.Rows(), M.Cols());
    Reduce(R, M, A);
    return CanonicalNullBasis(R, M.Cols());
}

TFractionMatrix LeftNullSpace(TAnalysis& A) {
    const flint::TFmpqMat& M = TExactFlint::Rational(A.Value());
    flint::TFmpqMat Transposed(M.Cols(), M.Rows()), R(M.Cols(), M.Rows());
    fmpq_mat_transpose(Transposed, M);
    Reduce(R, Transposed, A);
    // The unknowns are now the rows of M, which are the columns of the transpose.
    return CanonicalNullBasis(R, M.Rows());
}

TFractionMatrix ColumnSpace(TAnalysis& A) {
    const flint::TFmpqMat& M = TExactFlint::Rational(A.Value());
    flint::TFmpqMat R(M.Rows(), M.Cols());
    Reduce(R, M, A);
    const std::vector<long> Pivots = PivotColumns(R, M.Cols());
    TFractionMatrix Basis;
    Basis.Rows = int(M.Rows());
    Basis.Cols = int(Pivots.size());
    // Entries come from M because row operations change the column space: for [1 2 3 / 2 4 7] the
    // pivots are columns 0 and 2, where R holds only [1 0 / 0 1].
    for (long r = 0; r < M.Rows(); ++r)
        for (const long c : Pivots)
            Basis.Cells.push_back(RationalText(M.At(r, c)));
    return Basis;
}

TFractionMatrix RowSpace(TAnalysis& A) {
    const flint::TFmpqMat& M = TExactFlint::Rational(A.Value());
    flint::TFmpqMat R(M.Rows(), M.Cols());
    Reduce(R, M, A);
    // The nonzero rows of R come first, one per pivot, so the first Rank rows are the basis.
    const long Rank = long(PivotColumns(R, M.Cols()).size());
    TFractionMatrix Basis;
    Basis.Rows = int(Rank);
    Basis.Cols = int(M.Cols());
    for (long r = 0; r < Rank; ++r)
        for (long c = 0; c < M.Cols(); ++c)
            Basis.Cells.push_back(RationalText(R.At(r, c)));
    return Basis;
}

} // namespace tessarin
