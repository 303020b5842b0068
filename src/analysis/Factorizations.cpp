/*
 * Produces the PLU, LDLT, Cholesky and QR factors of an analysed matrix as text. Each function
 * takes the exact rational matrix, runs an elimination from ExactFactors.h on it and reports a
 * matrix without the factorization as EMatrixError. PLU and LDLT are rational and come out as
 * fractions. Cholesky and QR need square roots, so their exact rational factors are scaled at the
 * very end, each entry rounded once by CertifiedTimesSqrt.
 */
#include "analysis/Factorizations.h"

#include "analysis/BallRounding.h"
#include "analysis/ExactFactors.h"
#include "analysis/Flint.h"
#include "exact/Rational.h"

namespace tessarin {

namespace {

// Cholesky and QR fill only one triangle of their triangular factors; the other keeps these zeros.
TDecimalMatrix ZeroTexts(long Rows, long Cols) {
    TDecimalMatrix M;
    M.Rows = int(Rows);
    M.Cols = int(Cols);
    M.Cells.assign(size_t(Rows * Cols), "0");
    return M;
}

std::string& Cell(TFractionMatrix& M, long Row, long Col) {
    return M.Cells[size_t(Row * M.Cols + Col)];
}

// R x sqrt(Q), certified: the entries of Cholesky and QR.
std::string CertifiedTimesSqrt(const fmpq* R, const fmpq* Q) {
    TDecimal Rounded;
    RoundTimesSqrt(Rounded, R, Q, TAnalysis::MaxPrecisionBits);
    return CertifiedText(Rounded);
}

// Compares each pair across the diagonal once, exactly. M must be square, or M.At(c, r) would
// leave the matrix, so callers run RequireSquare first.
void RequireSymmetric(const flint::TFmpqMat& M) {
    for (long r = 0; r < M.Rows(); ++r)
        for (long c = 0; c < r; ++c)
            if (!fmpq_equal(M.At(r, c), M.At(c, r))) throw EMatrixError("Matrix must be symmetric");
}

} // namespace

TPluFactors PluFactors(TAnalysis& A) {
    const flint::TFmpqMat& Exact = TExactFlint::Rational(A.Value());
    const long Rows = Exact.Rows();
    flint::TFmpqMat P(Rows, Rows), L(Rows, Rows), U(Rows, Exact.Cols());
    ExactPlu(P, L, U, Exact, [&] { A.CheckPoll(); });
    return {FractionsOf(P), FractionsOf(L), FractionsOf(U)};
}

TLdlFactors LdlFactors(TAnalysis& A) {
    RequireSquare(A.Cols(), A.Rows(), "LDLT factorization");
    const flint::TFmpqMat& Exact = TExactFlint::Rational(A.Value());
    RequireSymmetric(Exact);
    const long N = Exact.Rows();
    flint::TFmpqMat L(N, N), D(N, N);
    // A zero pivot before the last one ends the elimination, as for [0 1 / 1 0], and leaves L and
    // D incomplete.
    if (!ExactLdl(L, D, Exact, [&] { A.CheckPoll(); }))
        throw EMatrixError("Matrix has no LDLT factorization without pivoting");
    return {FractionsOf(L), FractionsOf(D)};
}

TDecimalMatrix CholeskyFactor(TAnalysis& A) {
    RequireSquare(A.Cols(), A.Rows(), "Cholesky factorization");
    const flint::TFmpqMat& Exact = TExactFlint::Rational(A.Value());
    RequireSymmetric(Exact);
    const long N = Exact.Rows();
    flint::TFmpqMat L(N, N), D(N, N);
    // Positive definite exactly when every pivot of A = L D L^T is positive.
    bool Definite = ExactLdl(L, D, Exact, [&] { A.CheckPoll(); });
    // ExactLdl also succeeds with negative pivots or a zero last one: [1 1 / 1 1] has pivots 1 and
    // 0 and is refused here. After a failed elimination D is not read at all.
    for (long k = 0; Definite && k < N; ++k)
        Definite = fmpq_sgn(D.At(k, k)) > 0;
    if (!Definite) throw EMatrixError("Matrix is not positive definite");
    // The Cholesky factor is L sqrt(D): column j scaled by sqrt(d_j).
    TDecimalMatrix Result = ZeroTexts(N, N);
    // For [4 2 / 2 3], L is [1 0 / 1/2 1] and D holds 4 and 2, so the entries are 2, 1 and the
    // root of 2.
    for (long c = 0; c < N; ++c) {
        A.CheckPoll();
        for (long r = c; r < N; ++r)
            Cell(Result, r, c) = CertifiedTimesSqrt(L.At(r, c), D.At(c, c));
    }
    return Result;
}

TQrFactors QrFactors(TAnalysis& A) {
    const flint::TFmpqMat& Exact = TExactFlint::Rational(A.Value());
    const long Rows = Exact.Rows(), Cols = Exact.Cols();
    // More columns than rows are always dependent, and ExactGramSchmidt asserts that Rows is at
    // least Cols, so this comes first.
    if (Rows < Cols) throw EMatrixError("Matrix columns are linearly dependent");
    // A = Q' R' exactly, Q' of orthogonal columns of squared lengths n_j.
    flint::TFmpqMat Orthogonal(Rows, Cols), Upper(Cols, Cols), N(Cols, Cols);
    if (!ExactGramSchmidt(Orthogonal, Upper, N, Exact, [&] { A.CheckPoll(); }))
        throw EMatrixError("Matrix columns are linearly dependent");
    // Q = Q' N^(-1/2): entry q'_ij / n_j x sqrt(n_j); R = N^(1/2) R'.
    TQrFactors Result{ZeroTexts(Rows, Cols), ZeroTexts(Cols, Cols)};
    flint::TFmpq Scaled;
    for (long c = 0; c < Cols; ++c) {
        A.CheckPoll();
        const fmpq* Length2 = N.At(c, c);
        for (long r = 0; r < Rows; ++r) {
            // Dividing by the squared length and multiplying by its root equals dividing by the
            // length: for [3 1 / 4 2], 3/25 x sqrt(25) = 3/5. Length2 is nonzero because
            // ExactGramSchmidt returned true.
            fmpq_div(Scaled, Orthogonal.At(r, c), Length2);
            Cell(Result.Q, r, c) = CertifiedTimesSqrt(Scaled, Length2);
        }
        // R is scaled by rows, so the root comes from N.At(r, r), not from column c: in the same
        // example 11/25 x sqrt(25) = 11/5.
        for (long r = 0; r <= c; ++r)
            Cell(Result.R, r, c) = CertifiedTimesSqrt(Upper.At(r, c), N.At(r, r));
    }
    return Result;
}

} // namespace tessarin
