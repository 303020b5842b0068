/*
 * Does exact matrix arithmetic on entries that may be irrational or complex. Sums and scalings
 * work entry by entry on qqbar numbers, while products, determinants, adjoints, inverses, ranks,
 * echelon forms and eigenvalues are carried into a ca_mat within a context made for that one call.
 * Values leave the context through ToAlgebraic, which applies the size limits. Matrix results end
 * in Made, which picks the domain afresh, so irrationals that cancel leave a rational matrix.
 * Where Calcium cannot settle a zero test, the inverse, rank and echelon form raise an error
 * rather than guess.
 */
#include "exact/AlgebraicMatrix.h"

#include "base/Errors.h"
#include "exact/Algebraic.h"
#include "exact/ExactLimits.h"
#include "exact/Rational.h"

#include <algorithm>

namespace tessarin {

namespace calcium {

TCaContext::TCaContext() {
    ca_ctx_init(F);
    // Numerical work and algebraic numbers stay bounded, so that every
    // call ends; Calcium answers "unknown" past these rather than working on.
    ca_ctx_set_option(F, CA_OPT_PREC_LIMIT, 4096);
    ca_ctx_set_option(F, CA_OPT_QQBAR_DEG_LIMIT, MaxExactDegree);
}

} // namespace calcium

namespace algebraic {

namespace {

using calcium::TCa;
using calcium::TCaContext;
using calcium::TCaMat;
using calcium::TQqbar;

} // namespace

// Outside Rational, M.Q serves only for its counts and the values lie in M.A row by row: entry (1,
// 2) of a 2 x 3 matrix is A[1 * 3 + 2] = A[5].
void ToCa(TCaMat& Result, const TImpl& M, TCaContext& Ctx) {
    if (M.Domain == TExactDomain::Rational) {
        ca_mat_set_fmpq_mat(Result, M.Q, Ctx);
        return;
    }
    const long Cols = M.Q.Cols();
    for (long r = 0; r < M.Q.Rows(); ++r)
        for (long c = 0; c < Cols; ++c)
            ca_set_qqbar(Result.At(r, c), M.A[size_t(r * Cols + c)], Ctx);
}

void ToAlgebraic(qqbar_struct* Result, ca_struct* X, TCaContext& Ctx) {
    if (!ca_get_qqbar(Result, X, Ctx))
        throw EExactLimit(
            "The exact value is too large (Calcium found no algebraic number for it)");
    // The context's option bounds the degree only; this also bounds the size of the coefficients.
    RequireWithinLimits(Result);
}

std::shared_ptr<TImpl> FromCa(TCaMat& M, TCaContext& Ctx) {
    std::vector<TQqbar> A(size_t(M.Rows() * M.Cols()));
    for (long r = 0; r < M.Rows(); ++r)
        for (long c = 0; c < M.Cols(); ++c)
            ToAlgebraic(A[size_t(r * M.Cols() + c)], M.At(r, c), Ctx);
    return Made(M.Rows(), M.Cols(), std::move(A));
}

void Undecided(const std::string& What) {
    throw EExactUndecided(std::string("Cannot decide whether ") + What + " is zero");
}

void Entry(qqbar_struct* Result, const TImpl& M, long Row, long Col) {
    if (M.Domain == TExactDomain::Rational)
        qqbar_set_fmpq(Result, M.Q.At(Row, Col));
    else
        qqbar_set(Result, M.A[size_t(Row * M.Q.Cols() + Col)]);
}

std::vector<TQqbar> Entries(const TImpl& M) {
    std::vector<TQqbar> A(size_t(M.Q.Rows() * M.Q.Cols()));
    for (long r = 0; r < M.Q.Rows(); ++r)
        for (long c = 0; c < M.Q.Cols(); ++c)
            Entry(A[size_t(r * M.Q.Cols() + c)], M, r, c);
    return A;
}

// A must hold Rows * Cols entries. The domain is joined over all of them, so [sqrt(2)] +
// [-sqrt(2)] = [0] comes out Rational, as does a matrix without entries.
std::shared_ptr<TImpl> Made(long Rows, long Cols, std::vector<TQqbar> A) {
    auto Impl = std::make_shared<TImpl>(Rows, Cols);
    TExactDomain Domain = TExactDomain::Rational;
    for (const TQqbar& X : A)
        Domain = JoinedDomain(Domain, DomainOf(X));
    if (Domain == TExactDomain::Rational) {
        // A rational matrix keeps its values in Q and leaves Impl->A empty; ToCa and Entry choose
        // where to read by the domain alone.
        for (long r = 0; r < Rows; ++r)
            for (long c = 0; c < Cols; ++c)
                qqbar_get_fmpq(Impl->Q.At(r, c), A[size_t(r * Cols + c)]);
        return Impl;
    }
    Impl->Domain = Domain;
    Impl->A = std::move(A);
    return Impl;
}

// A and B must have the same counts. X starts as a copy of A's entries and becomes the result in
// place.
std::shared_ptr<TImpl> Sum(const TImpl& A, const TImpl& B, bool Subtract) {
    std::vector<TQqbar> X = Entries(A);
    const std::vector<TQqbar> Y = Entries(B);
    for (size_t k = 0; k < X.size(); ++k) {
        // Checked before the work, as the result can be far larger than its operands: degrees 2
        // and 3 can give degree 6.
        RequireBinaryWithinLimits(X[k], Y[k]);
        if (Subtract)
            qqbar_sub(X[k], X[k], Y[k]);
        else
            qqbar_add(X[k], X[k], Y[k]);
    }
    return Made(A.Q.Rows(), A.Q.Cols(), std::move(X));
}

// With Divide, S must not be zero.
std::shared_ptr<TImpl> Scaled(const TImpl& A, const qqbar_struct* S, bool Divide) {
    std::vector<TQqbar> X = Entries(A);
    for (TQqbar& E : X) {
        RequireBinaryWithinLimits(E, S);
        if (Divide)
            qqbar_div(E, E, S);
        else
            qqbar_mul(E, E, S);
    }
    return Made(A.Q.Rows(), A.Q.Cols(), std::move(X));
}

std::shared_ptr<TImpl> Product(const TImpl& A, const TImpl& B) {
    // Declared before the matrices, since locals are destroyed in reverse order and their
    // destructors still need the context.
    TCaContext Ctx;
    TCaMat X(A.Q.Rows(), A.Q.Cols(), Ctx), Y(B.Q.Rows(), B.Q.Cols(), Ctx),
        R(A.Q.Rows(), B.Q.Cols(), Ctx);
    ToCa(X, A, Ctx);
    ToCa(Y, B, Ctx);
    ca_mat_mul(R, X, Y, Ctx);
    return FromCa(R, Ctx);
}

// Compares the algebraic entries alone and indexes B by A's size, so both must be algebraic
// matrices of the same counts.
bool Equal(const TImpl& A, const TImpl& B) {
    for (size_t k = 0; k < A.A.size(); ++k)
        if (!qqbar_equal(A.A[k], B.A[k])) return false;
    return true;
}

TExactNumber Determinant(const TImpl& A) {
    TCaContext Ctx;
    TCaMat X(A.Q.Rows(), A.Q.Cols(), Ctx);
    ToCa(X, A, Ctx);
    TCa Det(Ctx);
    ca_mat_det(Det, X, Ctx);
    TQqbar D;
    ToAlgebraic(D, Det, Ctx);
    return NumberOfAlgebraic(D);
}

std::shared_ptr<TImpl> Adjoint(const TImpl& A) {
    TCaContext Ctx;
    TCaMat X(A.Q.Rows(), A.Q.Cols(), Ctx), R(A.Q.Rows(), A.Q.Cols(), Ctx);
    ToCa(X, A, Ctx);
    // Calcium computes the determinant along with the adjugate; only the adjugate is kept.
    TCa Det(Ctx);
    ca_mat_adjugate(R, Det, X, Ctx);
    return FromCa(R, Ctx);
}

std::optional<std::shared_ptr<TImpl>> Inverse(const TImpl& A) {
    TCaContext Ctx;
    TCaMat X(A.Q.Rows(), A.Q.Cols(), Ctx), R(A.Q.Rows(), A.Q.Cols(), Ctx);
    ToCa(X, A, Ctx);
    switch (ca_mat_inv(R, X, Ctx)) {
    case T_TRUE:
        return FromCa(R, Ctx);
    case T_FALSE:
        return std::nullopt;
    // Calcium could not decide. Undecided does not return, so this branch needs no result.
    default:
        Undecided("the determinant");
    }
}

long Rank(const TImpl& A) {
    TCaContext Ctx;
    TCaMat X(A.Q.Rows(), A.Q.Cols(), Ctx);
    ToCa(X, A, Ctx);
    slong Rank = 0;
    // A zero return means a pivot stayed undecided, and Rank then holds nothing usable.
    if (!ca_mat_rank(&Rank, X, Ctx)) Undecided("a pivot");
    return long(Rank);
}

std::shared_ptr<TImpl> ReducedRowEchelon(const TImpl& A) {
    TCaContext Ctx;
    TCaMat X(A.Q.Rows(), A.Q.Cols(), Ctx), R(A.Q.Rows(), A.Q.Cols(), Ctx);
    ToCa(X, A, Ctx);
    slong Rank = 0;
    if (!ca_mat_rref(&Rank, R, X, Ctx)) Undecided("a pivot");
    return FromCa(R, Ctx);
}

std::vector<TEigenvalue> Eigenvalues(const TImpl& A) {
    TCaContext Ctx;
    TCaMat X(A.Q.Rows(), A.Q.Cols(), Ctx);
    ToCa(X, A, Ctx);
    ca_vec_t Values;
    ca_vec_init(Values, 0, Ctx);
    // There are at most as many distinct eigenvalues as rows; the extra slot keeps the array from
    // being empty for a matrix without rows.
    std::vector<ulong> Multiplicities(size_t(A.Q.Rows()) + 1);
    std::vector<std::pair<TQqbar, long>> Found;
    const int Ok = ca_mat_eigenvalues(Values, Multiplicities.data(), X, Ctx);
    // Values is a plain C vector without a destructor, so every exit from here, by exception too,
    // has to clear it while Ctx is alive.
    try {
        // Calcium gives up on a characteristic polynomial past its limits.
        if (!Ok)
            throw EExactLimit("The eigenvalues are too large to find exactly (algebraic numbers "
                              "of degree above " +
                              std::to_string(MaxExactDegree) + ")");
        for (slong k = 0; k < ca_vec_length(Values, Ctx); ++k) {
            Found.emplace_back();
            ToAlgebraic(Found.back().first, ca_vec_entry(Values, k), Ctx);
            Found.back().second = long(Multiplicities[size_t(k)]);
        }
    } catch (...) {
        ca_vec_clear(Values, Ctx);
        throw;
    }
    ca_vec_clear(Values, Ctx);
    // By real part, then imaginary part, as the certified eigenvalues are.
    std::sort(Found.begin(), Found.end(), [](const auto& Left, const auto& Right) {
        // For example 1-i, 1+i, 2: equal real parts fall back on the imaginary ones.
        const int Re = qqbar_cmp_re(Left.first, Right.first);
        return Re != 0 ? Re < 0 : qqbar_cmp_im(Left.first, Right.first) < 0;
    });
    std::vector<TEigenvalue> Result;
    Result.reserve(Found.size());
    for (const auto& [Value, Multiplicity] : Found)
        Result.push_back({NumberOfAlgebraic(Value), Multiplicity});
    return Result;
}

// Reads A.A directly, so A must be algebraic. For the row [sqrt(2), 1], sqrt(2) has degree 2 and
// height 2 bits (x^2 - 2), giving 4 against 1, and the row adds 4 + 5 = 9.
long CostBits(const TImpl& A) {
    long Bits = 0;
    const long Cols = A.Q.Cols();
    for (long r = 0; r < A.Q.Rows(); ++r) {
        long Longest = 0;
        for (long c = 0; c < Cols; ++c) {
            const qqbar_struct* X = A.A[size_t(r * Cols + c)];
            Longest = std::max(Longest, long(qqbar_degree(X) * qqbar_height_bits(X)));
        }
        Bits += Longest + 5;
    }
    return Bits;
}

// An estimate: a number of degree d counts d + 1 coefficients, each as one fmpz plus the height in
// whole bytes. Rational entries in Q are not counted.
std::size_t Bytes(const TImpl& A) {
    std::size_t Bytes = sizeof(TImpl);
    for (const TQqbar& X : A.A)
        Bytes += sizeof(qqbar_struct) +
                 size_t(qqbar_degree(X) + 1) * (sizeof(fmpz) + size_t(qqbar_height_bits(X)) / 8);
    return Bytes;
}

} // namespace algebraic

} // namespace tessarin
