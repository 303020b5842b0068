#include "analysis/Eigenvectors.h"

#include "analysis/AnalysisLimits.h"
#include "analysis/CertifiedRounding.h"
#include "analysis/ConjugateVectors.h"
#include "analysis/ExactBasis.h"
#include "analysis/ExactValue.h"
#include "analysis/Flint.h"
#include "base/Assert.h"
#include "exact/Rational.h"

#include <algorithm>

namespace tessarin {

namespace {

// A block before it has its place in the order of the eigenvalues: Key is
// the eigenvalue as TAnalysis::Eigenvalues writes it.
struct TCandidate {
    std::string Key;
    TEigenBlock Block;
    bool Placed = false;
};

// The eigenspace of the rational eigenvalue Lambda: the null space of
// A - Lambda I.
TFractionMatrix RationalEigenspace(const flint::TFmpqMat& A, const fmpq* Lambda) {
    const long N = A.Rows();
    flint::TFmpqMat Shifted(N, N), R(N, N);
    fmpq_mat_set(Shifted, A);
    for (long i = 0; i < N; ++i)
        fmpq_sub(Shifted.At(i, i), Shifted.At(i, i), Lambda);
    fmpq_mat_rref(R, Shifted);
    return CanonicalNullBasis(R, N);
}

void AddRational(std::vector<TCandidate>& Out, const flint::TFmpqMat& A,
                 const fmpz_poly_struct* Factor, long Multiplicity) {
    // a x + b: the root -b / a, exactly.
    flint::TFmpq Lambda;
    fmpq_set_fmpz_frac(Lambda, Factor->coeffs + 0, Factor->coeffs + 1);
    fmpq_neg(Lambda, Lambda);
    TCandidate C;
    TEigenvalue Rounded;
    RoundSignificant(Rounded.Re, Lambda, CertifiedDigits);
    C.Key = EigenvalueText(Rounded);
    C.Block.Value = RationalText(Lambda);
    C.Block.Rational = true;
    C.Block.Algebraic = int(Multiplicity);
    C.Block.Basis = RationalEigenspace(A, Lambda);
    C.Block.Geometric = C.Block.Basis.Cols;
    Out.push_back(std::move(C));
}

void AddAlgebraic(std::vector<TCandidate>& Out, const flint::TFmpqMat& A,
                  const fmpz_poly_struct* Factor, long Multiplicity, const TPoll& Poll) {
    const std::vector<TAlgebraicVector> Basis =
        AlgebraicEigenspace(A, Factor, Multiplicity, Poll, 8 * TAnalysis::MaxSizeBits);
    for (const TRootVectors& Root : CertifyConjugates(Factor, Basis, Poll, IsolationLimits)) {
        TCandidate C;
        C.Key = EigenvalueText(Root.Value);
        C.Block.Value = C.Key;
        C.Block.Algebraic = int(Multiplicity);
        C.Block.Geometric = int(Root.Vectors.size());
        C.Block.Basis.Rows = int(A.Rows());
        C.Block.Basis.Cols = C.Block.Geometric;
        for (long j = 0; j < A.Rows(); ++j)
            for (const std::vector<std::string>& Vector : Root.Vectors)
                C.Block.Basis.Cells.push_back(Vector[size_t(j)]);
        Out.push_back(std::move(C));
    }
}

} // namespace

std::vector<TEigenBlock> Eigenvectors(TAnalysis& A) {
    // The eigenvalues first: they raise the shape's and the size's errors,
    // and give the order.
    const std::vector<std::string>& Order = A.Eigenvalues();
    const flint::TFmpqMat& M = TExactFlint::Rational(A.Value());
    const TPoll Poll = [&A] { A.CheckPoll(); };
    flint::TFmpqPoly CharPoly;
    fmpq_mat_charpoly(CharPoly, M);
    flint::TFmpzPoly Integral;
    fmpq_poly_get_numerator(Integral, CharPoly);
    flint::TFmpzPolyFactor Factors;
    fmpz_poly_factor(Factors, Integral);
    Poll();
    std::vector<TCandidate> Candidates;
    for (slong i = 0; i < Factors->num; ++i) {
        const fmpz_poly_struct* Factor = Factors->p + i;
        if (fmpz_poly_degree(Factor) == 1)
            AddRational(Candidates, M, Factor, long(Factors->exp[i]));
        else
            AddAlgebraic(Candidates, M, Factor, long(Factors->exp[i]), Poll);
        Poll();
    }
    // Each run of equal texts in the order of the eigenvalues is one
    // eigenvalue, repeated by its multiplicity (two eigenvalues that round
    // alike are told apart by their multiplicities only, in any order).
    std::vector<TEigenBlock> Blocks;
    for (size_t i = 0; i < Order.size();) {
        auto Found = std::find_if(Candidates.begin(), Candidates.end(), [&](const TCandidate& C) {
            return !C.Placed && C.Key == Order[i];
        });
        TESSARIN_ASSERT(Found != Candidates.end());
        Found->Placed = true;
        Blocks.push_back(Found->Block);
        i += size_t(Found->Block.Algebraic);
    }
    return Blocks;
}

TDiagonalization Diagonalize(const std::vector<TEigenBlock>& Blocks) {
    TDiagonalization Result;
    Result.Diagonalizable = std::all_of(Blocks.begin(), Blocks.end(), [](const TEigenBlock& B) {
        return B.Geometric == B.Algebraic;
    });
    if (!Result.Diagonalizable || Blocks.empty()) return Result;
    const int N = Blocks.front().Basis.Rows;
    Result.P.Rows = Result.P.Cols = Result.D.Rows = Result.D.Cols = N;
    Result.P.Cells.assign(size_t(N) * size_t(N), "0");
    Result.D.Cells.assign(size_t(N) * size_t(N), "0");
    int Column = 0;
    for (const TEigenBlock& B : Blocks)
        for (int v = 0; v < B.Geometric; ++v, ++Column) {
            for (int r = 0; r < N; ++r)
                Result.P.Cells[size_t(r) * size_t(N) + size_t(Column)] = B.Basis.At(r, v);
            Result.D.Cells[size_t(Column) * size_t(N) + size_t(Column)] = B.Value;
        }
    TESSARIN_ASSERT(Column == N);
    return Result;
}

TDiagonalization Diagonalize(TAnalysis& A) {
    return Diagonalize(Eigenvectors(A));
}

} // namespace tessarin
