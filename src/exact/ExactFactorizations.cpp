#include "exact/ExactFactorizations.h"

#include "base/Errors.h"
#include "exact/Algebraic.h"
#include "exact/AlgebraicMatrix.h"
#include "exact/ExactImpl.h"
#include "exact/ExactLimits.h"
#include "exact/FormsWork.h"
#include "exact/MatrixForms.h"
#include "exact/Rational.h"

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

namespace tessarin {

namespace {

using calcium::TCa;
using calcium::TCaContext;
using calcium::TCaMat;
using calcium::TQqbar;

// Whether X is 0; Calcium's unknown is reported as such.
bool IsZero(ca_struct* X, TCaContext& Ctx) {
    switch (ca_check_is_zero(X, Ctx)) {
    case T_TRUE:
        return true;
    case T_FALSE:
        return false;
    default:
        algebraic::Undecided("a pivot");
    }
}

// Row Row of W takes out the multiple of row Pivot that makes column Col
// 0, which it then is exactly; the multiplier goes into L (Row, Pivot).
void EliminateRow(TCaMat& W, TCaMat& L, long Row, long Pivot, long Col, TCaContext& Ctx) {
    TCa Factor(Ctx), Term(Ctx);
    ca_div(Factor, W.At(Row, Col), W.At(Pivot, Col), Ctx);
    for (long c = Col + 1; c < W.Cols(); ++c) {
        ca_mul(Term, Factor, W.At(Pivot, c), Ctx);
        ca_sub(W.At(Row, c), W.At(Row, c), Term, Ctx);
    }
    ca_zero(W.At(Row, Col), Ctx);
    ca_swap(L.At(Row, Pivot), Factor, Ctx);
}

// Refuses a matrix that is not square, or not Hermitian ("symmetric" for a
// real one), for the factorization named.
void RequireHermitian(const TExactMatrix& A, const std::string& What) {
    if (A.Rows() != A.Cols())
        throw EMatrixError("Matrix must be square to calculate " + What + " factorization");
    forms::RequireBounded(A, "The " + What + " factorization");
    const bool Real =
        A.Domain() == TExactDomain::Rational || A.Domain() == TExactDomain::RealAlgebraic;
    if (!(ConjugateTransposed(A) == A))
        throw EMatrixError(Real ? "Matrix must be symmetric" : "Matrix must be Hermitian");
}

// A = L D L^* without pivoting into L and the pivots; false at a zero pivot
// before the last. For a Hermitian A the LU without pivoting is L (D L^*).
bool Ldl(TCaMat& L, TCaMat& Pivots, const TExactMatrix& A, TCaContext& Ctx) {
    const long N = A.Rows();
    TCaMat W(N, N, Ctx);
    algebraic::ToCa(W, TExactFlint::Inside(A), Ctx);
    ca_mat_one(L, Ctx);
    for (long k = 0; k < N; ++k) {
        if (IsZero(W.At(k, k), Ctx)) {
            if (k + 1 < N) return false;
        } else {
            for (long r = k + 1; r < N; ++r)
                EliminateRow(W, L, r, k, k, Ctx);
        }
        ca_set(Pivots.At(0, k), W.At(k, k), Ctx);
    }
    return true;
}

} // namespace

TExactPlu ExactPlu(const TExactMatrix& A) {
    forms::RequireBounded(A, "The PLU factorization");
    const long Rows = A.Rows(), Cols = A.Cols();
    TCaContext Ctx;
    TCaMat W(Rows, Cols, Ctx), L(Rows, Rows, Ctx);
    algebraic::ToCa(W, TExactFlint::Inside(A), Ctx);
    ca_mat_one(L, Ctx);
    std::vector<long> Order(static_cast<size_t>(Rows));
    std::iota(Order.begin(), Order.end(), 0L);
    long Row = 0;
    for (long c = 0; c < Cols && Row < Rows; ++c) {
        long Found = Row;
        while (Found < Rows && IsZero(W.At(Found, c), Ctx))
            ++Found;
        if (Found == Rows) continue; // no pivot in this column
        if (Found != Row) {
            for (long j = 0; j < Cols; ++j)
                ca_swap(W.At(Row, j), W.At(Found, j), Ctx);
            for (long j = 0; j < Row; ++j)
                ca_swap(L.At(Row, j), L.At(Found, j), Ctx);
            std::swap(Order[size_t(Row)], Order[size_t(Found)]);
        }
        for (long r = Row + 1; r < Rows; ++r)
            if (!IsZero(W.At(r, c), Ctx)) EliminateRow(W, L, r, Row, c, Ctx);
        ++Row;
    }
    TExactMatrix P = TExactMatrix::Zero(int(Rows), int(Rows));
    for (long r = 0; r < Rows; ++r)
        P.Set(int(r), int(Order[size_t(r)]), TExactNumber(1));
    return {P, forms::Result(L, Ctx), forms::Result(W, Ctx)};
}

TExactLdl ExactLdl(const TExactMatrix& A) {
    RequireHermitian(A, "LDLT");
    const long N = A.Rows();
    TCaContext Ctx;
    TCaMat L(N, N, Ctx), Pivots(1, N, Ctx), D(N, N, Ctx);
    if (!Ldl(L, Pivots, A, Ctx))
        throw EMatrixError("Matrix has no LDLT factorization without pivoting");
    for (long k = 0; k < N; ++k)
        ca_set(D.At(k, k), Pivots.At(0, k), Ctx);
    return {forms::Result(L, Ctx), forms::Result(D, Ctx)};
}

TExactMatrix ExactCholesky(const TExactMatrix& A) {
    RequireHermitian(A, "Cholesky");
    const long N = A.Rows();
    TCaContext Ctx;
    TCaMat L(N, N, Ctx), Pivots(1, N, Ctx);
    // Positive definite exactly when every pivot of A = L D L^* is positive.
    bool Definite = Ldl(L, Pivots, A, Ctx);
    TQqbar Pivot;
    for (long k = 0; Definite && k < N; ++k) {
        algebraic::ToAlgebraic(Pivot, Pivots.At(0, k), Ctx);
        Definite = qqbar_is_real(Pivot) && qqbar_sgn_re(Pivot) > 0;
    }
    if (!Definite) throw EMatrixError("Matrix is not positive definite");
    // The factor is L sqrt(D): entry l_rc d_c / sqrt(d_c), which keeps it
    // in the field of l_rc d_c rather than one that holds sqrt(d_c) too.
    std::vector<TQqbar> Entries(size_t(N * N));
    for (long c = 0; c < N; ++c)
        for (long r = c; r < N; ++r) {
            ca_mul(L.At(r, c), L.At(r, c), Pivots.At(0, c), Ctx);
            forms::NormalizedEntry(Entries[size_t(r * N + c)], L, r, c, Pivots.At(0, c), Ctx);
        }
    return forms::Result(N, N, std::move(Entries));
}

TExactQr ExactQr(const TExactMatrix& A) {
    const long Rows = A.Rows(), Cols = A.Cols();
    if (Rows < Cols) throw EMatrixError("Matrix columns are linearly dependent");
    forms::RequireBounded(A, "The QR factorization");
    TCaContext Ctx;
    TCaMat X(Rows, Cols, Ctx), V(Rows, Cols, Ctx), Squares(1, Cols, Ctx), Dots(Cols, Cols, Ctx);
    algebraic::ToCa(X, TExactFlint::Inside(A), Ctx);
    ca_mat_set(V, X, Ctx);
    for (const bool Zero : forms::Orthogonalize(V, Squares, Ctx))
        if (Zero) throw EMatrixError("Matrix columns are linearly dependent");
    // Q = V |v_k|^-1 and R = Q^* A, entry (v_i . a_j) / |v_i|: 0 below the
    // diagonal, |v_i| on it.
    std::vector<TQqbar> Q(size_t(Rows * Cols)), R(size_t(Cols * Cols));
    for (long k = 0; k < Cols; ++k)
        for (long r = 0; r < Rows; ++r)
            forms::NormalizedEntry(Q[size_t(r * Cols + k)], V, r, k, Squares.At(0, k), Ctx);
    for (long i = 0; i < Cols; ++i)
        for (long j = i; j < Cols; ++j) {
            forms::Inner(Dots.At(i, j), V, i, X, j, Ctx);
            forms::NormalizedEntry(R[size_t(i * Cols + j)], Dots, i, j, Squares.At(0, i), Ctx);
        }
    return {forms::Result(Rows, Cols, std::move(Q)), forms::Result(Cols, Cols, std::move(R))};
}

std::optional<TExactMatrix> ExactPower(const TExactMatrix& A, long K) {
    if (A.Rows() != A.Cols()) throw EMatrixError("Matrix must be square to calculate powers");
    if (A.Domain() == TExactDomain::Rational) return A.Power(K);
    forms::RequireBounded(A, "A power");
    // Every product within one context: crossing each one out to algebraic
    // numbers and back, as TExactMatrix's product does, costs far more than
    // the product (seconds for a 5 x 5 with i and sqrt(2) to the 50th).
    const long N = A.Rows();
    TCaContext Ctx;
    TCaMat X(N, N, Ctx), Base(N, N, Ctx), R(N, N, Ctx);
    algebraic::ToCa(X, TExactFlint::Inside(A), Ctx);
    if (K < 0) {
        switch (ca_mat_inv(Base, X, Ctx)) {
        case T_TRUE:
            break;
        case T_FALSE:
            return std::nullopt;
        default:
            algebraic::Undecided("the determinant");
        }
    } else {
        ca_mat_swap(Base, X, Ctx);
    }
    // Refused before the powering, which cannot be stopped: each entry of
    // B^K has about K times the bits of B's (the rational power's rule).
    const double Bits =
        std::fabs(double(K)) * double(K < 0 ? forms::Result(Base, Ctx).CostBits() : A.CostBits());
    if (Bits > double(MaxExactCostBits))
        throw EExactLimit("The power is too large for exact answers (about " +
                          std::to_string(std::lround(Bits)) + " bits; the limit is " +
                          std::to_string(MaxExactCostBits) + ")");
    ca_mat_pow_ui_binexp(R, Base, K < 0 ? 0UL - static_cast<ulong>(K) : static_cast<ulong>(K), Ctx);
    return forms::Result(R, Ctx);
}

} // namespace tessarin
