/*
 * Reads the null spaces off SolveExactly with a zero right-hand side, and the column and row
 * spaces off the pivots of one reduced row echelon form. Eigenspaces are null spaces too, of the
 * matrix shifted by each eigenvalue. The bound is checked on the caller's matrix before any
 * elimination, since the shared NullBasis helper checks nothing itself. ExactDiagonalization only
 * rearranges the blocks ExactEigenvectors returns and solves nothing anew.
 */
#include "exact/ExactSpaces.h"

#include "exact/ExactSolve.h"
#include "exact/FormsWork.h"

#include <algorithm>

namespace tessarin {

namespace {

// The null-space basis SolveExactly reads off A x = 0; A already bounded.
TExactMatrix NullBasis(const TExactMatrix& A) {
    return SolveExactly(A, TExactMatrix::Zero(A.Rows(), 1)).Solutions.NullBasis;
}

} // namespace

TExactMatrix ExactNullSpace(const TExactMatrix& A) {
    forms::RequireBounded(A, "The null space");
    return NullBasis(A);
}

TExactMatrix ExactLeftNullSpace(const TExactMatrix& A) {
    forms::RequireBounded(A, "The left null space");
    // The bound checked on A covers its transpose, which has the same larger dimension and the
    // same entries' field.
    return NullBasis(A.Transposed());
}

TExactMatrix ExactColumnSpace(const TExactMatrix& A) {
    forms::RequireBounded(A, "The column space");
    // Row operations change the column space but not which columns are independent, so R gives
    // only the indices and the vectors come from A: pivots 0, 2 of [1 i 0 / i -1 1] pick [1 / i]
    // and [0 / 1].
    const std::vector<int> Pivots = forms::PivotColumns(A.ReducedRowEchelon());
    TExactMatrix Basis = TExactMatrix::Zero(A.Rows(), int(Pivots.size()));
    for (int r = 0; r < A.Rows(); ++r)
        for (size_t k = 0; k < Pivots.size(); ++k)
            Basis.Set(r, int(k), A.At(r, Pivots[k]));
    return Basis;
}

TExactMatrix ExactRowSpace(const TExactMatrix& A) {
    forms::RequireBounded(A, "The row space");
    const TExactMatrix R = A.ReducedRowEchelon();
    // The zero rows of R stand last, so cutting it to one row per pivot drops only them.
    return R.Resized(int(forms::PivotColumns(R).size()), A.Cols());
}

std::vector<TExactEigenBlock> ExactEigenvectors(const TExactMatrix& A) {
    // The eigenvalues first: they raise the shape's error.
    if (A.Rows() == A.Cols()) forms::RequireBounded(A, "The eigenvectors");
    std::vector<TExactEigenBlock> Blocks;
    for (TExactMatrix::TEigenvalue& E : A.Eigenvalues()) {
        TExactEigenBlock B;
        B.Basis = NullBasis(A - TExactMatrix::Unit(A.Rows()) * E.Value);
        // Moved only after the shift above has used the value.
        B.Value = std::move(E.Value);
        B.Algebraic = E.Multiplicity;
        Blocks.push_back(std::move(B));
    }
    return Blocks;
}

std::optional<TExactDiagonalization>
ExactDiagonalization(const std::vector<TExactEigenBlock>& Blocks) {
    // An eigenspace never exceeds its multiplicity, so one short block means too few vectors for
    // P: [i 1 / 0 i] has one for multiplicity 2.
    if (!std::all_of(Blocks.begin(), Blocks.end(),
                     [](const TExactEigenBlock& B) { return B.Basis.Cols() == B.Algebraic; }))
        return std::nullopt;
    const int N = Blocks.empty() ? 0 : Blocks.front().Basis.Rows();
    TExactDiagonalization Result{TExactMatrix::Zero(N, N), TExactMatrix::Zero(N, N)};
    // Runs on across blocks, keeping each value in D under the same column as its vector in P; the
    // multiplicities add up to N, so every column is filled.
    int Column = 0;
    for (const TExactEigenBlock& B : Blocks)
        for (int v = 0; v < B.Basis.Cols(); ++v, ++Column) {
            for (int r = 0; r < N; ++r)
                Result.P.Set(r, Column, B.Basis.At(r, v));
            Result.D.Set(Column, Column, B.Value);
        }
    return Result;
}

} // namespace tessarin
