// Matrices of rational functions of parameters: their arithmetic, and the
// fraction-free elimination behind the determinant, rank, echelon form and
// inverse.
#include "exact/ParametricImpl.h"

#include "base/Assert.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace tessarin {

using detail::Cleared;
using detail::Degree;
using detail::Eliminate;
using detail::TElimination;
using detail::TPoly;
using detail::TPolyRows;
using detail::TQ;
using detail::TSpace;

TRationalFunction::TRationalFunction(std::shared_ptr<const TImpl> Impl) : F(std::move(Impl)) {}

bool TRationalFunction::IsZero() const {
    return fmpz_mpoly_q_is_zero(F->Value, F->Space->Ctx);
}

TParametricMatrix::TParametricMatrix(std::shared_ptr<const TImpl> Impl) : F(std::move(Impl)) {}

int TParametricMatrix::Rows() const {
    return F->Rows;
}
int TParametricMatrix::Cols() const {
    return F->Cols;
}
const std::string& TParametricMatrix::Parameters() const {
    return F->Space->Names;
}
bool TParametricMatrix::IsZero(int Row, int Col) const {
    return fmpz_mpoly_q_is_zero(F->At(Row, Col), F->Space->Ctx);
}

TParametricMatrix TParametricMatrix::Transposed() const {
    auto Impl = std::make_shared<TImpl>(F->Space, F->Cols, F->Rows);
    for (int r = 0; r < F->Rows; ++r)
        for (int c = 0; c < F->Cols; ++c)
            Impl->At(c, r) = F->At(r, c);
    return TParametricMatrix(std::move(Impl));
}

TParametricMatrix TParametricMatrix::operator-() const {
    auto Impl = std::make_shared<TImpl>(*F);
    for (TQ& X : Impl->Entries)
        fmpz_mpoly_q_neg(X, X, F->Space->Ctx);
    return TParametricMatrix(std::move(Impl));
}

TParametricMatrix TParametricMatrix::Block(int Row, int Col, int Rows, int Cols) const {
    TESSARIN_ASSERT(Row >= 0 && Col >= 0 && Row + Rows <= F->Rows && Col + Cols <= F->Cols);
    auto Impl = std::make_shared<TImpl>(F->Space, Rows, Cols);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            Impl->At(r, c) = F->At(Row + r, Col + c);
    return TParametricMatrix(std::move(Impl));
}

TParametricMatrix TParametricMatrix::Beside(const TParametricMatrix& A,
                                            const TParametricMatrix& B) {
    TESSARIN_ASSERT(A.Parameters() == B.Parameters() && A.Rows() == B.Rows());
    auto Impl = std::make_shared<TImpl>(A.F->Space, A.Rows(), A.Cols() + B.Cols());
    for (int r = 0; r < A.Rows(); ++r) {
        for (int c = 0; c < A.Cols(); ++c)
            Impl->At(r, c) = A.F->At(r, c);
        for (int c = 0; c < B.Cols(); ++c)
            Impl->At(r, A.Cols() + c) = B.F->At(r, c);
    }
    return TParametricMatrix(std::move(Impl));
}

TParametricMatrix operator*(const TParametricMatrix& A, const TParametricMatrix& B) {
    TESSARIN_ASSERT(A.Parameters() == B.Parameters());
    if (A.Cols() != B.Rows()) throw EMatrixError("Matrices must be conformable for multiplication");
    const TParameterSpace& S = *A.F->Space;
    long MostDegree = 0;
    for (const TQ& X : A.F->Entries)
        MostDegree = std::max(MostDegree, Degree(X, S));
    long MostB = 0;
    for (const TQ& X : B.F->Entries)
        MostB = std::max(MostB, Degree(X, S));
    if ((MostDegree + MostB) * std::max(1, A.Cols()) > MaxParametricDegree)
        throw EExactLimit("The product's degree in the parameters could pass " +
                          std::to_string(MaxParametricDegree));
    auto Impl = std::make_shared<TParametricMatrix::TImpl>(A.F->Space, A.Rows(), B.Cols());
    TQ Term(S);
    for (int r = 0; r < A.Rows(); ++r)
        for (int c = 0; c < B.Cols(); ++c)
            for (int k = 0; k < A.Cols(); ++k) {
                fmpz_mpoly_q_mul(Term, A.F->At(r, k), B.F->At(k, c), S.Ctx);
                fmpz_mpoly_q_add(Impl->At(r, c), Impl->At(r, c), Term, S.Ctx);
            }
    return TParametricMatrix(std::move(Impl));
}

// ---------------------------------------------------------------- elimination

namespace detail {

namespace {

// Refuses an elimination whose entries could pass the limits. Every entry
// it makes is a minor of P, of degree at most the sum of the rows' largest
// degrees and with at most as many bits as the rows' largest coefficients
// and term counts allow (Hadamard's bound, loosely).
void RequireEliminationWithin(TPolyRows& P) {
    const TParameterSpace& S = *P.Space;
    long Deg = 0;
    long Bits = 0;
    for (int r = 0; r < P.Rows; ++r) {
        long RowDeg = 0;
        long RowBits = 0;
        long RowTerms = 1;
        for (int c = 0; c < P.Cols; ++c) {
            RowDeg = std::max(RowDeg, Degree(P.At(r, c), S));
            RowBits = std::max(RowBits, std::labs(fmpz_mpoly_max_bits(P.At(r, c))));
            RowTerms += fmpz_mpoly_length(P.At(r, c), S.Ctx);
        }
        Deg += RowDeg;
        Bits += RowBits + long(std::log2(double(RowTerms))) + 1;
    }
    if (Deg > MaxParametricDegree)
        throw EExactLimit("The answer's degree in the parameters could reach " +
                          std::to_string(Deg) + ", past the limit of " +
                          std::to_string(MaxParametricDegree));
    if (Bits > MaxExactCostBits)
        throw EExactLimit("The answer's coefficients could reach " + std::to_string(Bits) +
                          " bits, past the limit of " + std::to_string(MaxExactCostBits));
    const double Vars = double(S.Names.size());
    if (Vars >= 2) {
        const double Terms = MostMonomials(double(Deg), long(Vars));
        if (Terms > double(MaxParametricTerms))
            throw EExactLimit("The answer could have about " + std::to_string(long(Terms)) +
                              " terms in its parameters, past the limit of " +
                              std::to_string(MaxParametricTerms));
    }
}

} // namespace

TPolyRows Cleared(const TParametricMatrix::TImpl& M) {
    const TParameterSpace& S = *M.Space;
    TPolyRows P(S, M.Rows, M.Cols);
    TPoly L(S);
    TPoly G(S);
    TPoly Q(S);
    for (int r = 0; r < M.Rows; ++r) {
        fmpz_mpoly_one(L, S.Ctx);
        for (int c = 0; c < M.Cols; ++c) {
            const TQ& X = M.At(r, c);
            fmpz_mpoly_gcd(G, L, X.Den(), S.Ctx);
            fmpz_mpoly_divides(Q, X.Den(), G, S.Ctx);
            fmpz_mpoly_mul(L, L, Q, S.Ctx);
        }
        for (int c = 0; c < M.Cols; ++c) {
            const TQ& X = M.At(r, c);
            fmpz_mpoly_divides(Q, L, X.Den(), S.Ctx);
            fmpz_mpoly_mul(P.At(r, c), X.Num(), Q, S.Ctx);
        }
        fmpz_mpoly_mul(P.Scale, P.Scale, L, S.Ctx);
    }
    return P;
}

// Fraction-free elimination (Bareiss) in place: below each pivot only, or
// above it too (Reduced), after which every pivot entry equals the last
// pivot and the rows past the rank are zero. Each division is exact.
TElimination Eliminate(TPolyRows& P, bool Reduced) {
    RequireEliminationWithin(P);
    const fmpz_mpoly_ctx_struct* Ctx = P.Space->Ctx;
    TElimination E;
    TPoly Den(*P.Space);
    fmpz_mpoly_one(Den, Ctx);
    TPoly T(*P.Space);
    int Row = 0;
    for (int c = 0; c < P.Cols && Row < P.Rows; ++c) {
        // The simplest nonzero pivot keeps the entries small.
        int Best = -1;
        for (int r = Row; r < P.Rows; ++r) {
            if (fmpz_mpoly_is_zero(P.At(r, c), Ctx)) continue;
            if (Best < 0 ||
                fmpz_mpoly_length(P.At(r, c), Ctx) < fmpz_mpoly_length(P.At(Best, c), Ctx))
                Best = r;
        }
        if (Best < 0) continue;
        if (Best != Row) {
            for (int k = 0; k < P.Cols; ++k)
                std::swap(P.At(Best, k), P.At(Row, k));
            E.Swapped = !E.Swapped;
        }
        const TPoly Pivot = P.At(Row, c);
        for (int r = Reduced ? 0 : Row + 1; r < P.Rows; ++r) {
            if (r == Row) continue;
            const TPoly Factor = P.At(r, c);
            for (int k = 0; k < P.Cols; ++k) {
                if (k == c) continue;
                fmpz_mpoly_mul(P.At(r, k), P.At(r, k), Pivot, Ctx);
                fmpz_mpoly_mul(T, Factor, P.At(Row, k), Ctx);
                fmpz_mpoly_sub(P.At(r, k), P.At(r, k), T, Ctx);
                [[maybe_unused]] const int Exact =
                    fmpz_mpoly_divides(P.At(r, k), P.At(r, k), Den, Ctx);
                TESSARIN_ASSERT(Exact);
            }
            fmpz_mpoly_zero(P.At(r, c), Ctx);
        }
        // Rows below a pivot row not touched (above, in the unreduced form)
        // keep their scale; the reduced form's earlier pivot rows get it.
        E.PivotCols.push_back(c);
        E.Pivots.push_back(Pivot);
        Den = Pivot;
        ++Row;
    }
    return E;
}

} // namespace detail

namespace {

TParametricMatrix::TImpl Reduced(const TPolyRows& P, const TElimination& E, const TSpace& S) {
    TParametricMatrix::TImpl M(S, P.Rows, P.Cols);
    if (E.Pivots.empty()) return M;
    const TPoly& Den = E.Pivots.back();
    for (int r = 0; r < int(E.Pivots.size()); ++r)
        for (int c = 0; c < P.Cols; ++c) {
            TQ& X = M.At(r, c);
            fmpz_mpoly_set(X.Num(), P.At(r, c), S->Ctx);
            fmpz_mpoly_set(X.Den(), Den, S->Ctx);
            fmpz_mpoly_q_canonicalise(X, S->Ctx);
        }
    return M;
}

void RequireSquare(const TParametricMatrix& M, const char* What) {
    if (M.Rows() != M.Cols())
        throw EMatrixError(std::string("Matrix must be square to calculate ") + What);
}

} // namespace

TRationalFunction TParametricMatrix::Determinant() const {
    RequireSquare(*this, "determinant");
    auto Det = std::make_shared<TRationalFunction::TImpl>(F->Space);
    const fmpz_mpoly_ctx_struct* Ctx = F->Space->Ctx;
    if (F->Rows == 0) return TRationalFunction(std::move(Det));
    TPolyRows P = Cleared(*F);
    const TElimination E = Eliminate(P, false);
    if (int(E.Pivots.size()) < F->Rows) return TRationalFunction(std::move(Det));
    fmpz_mpoly_set(Det->Value.Num(), E.Pivots.back(), Ctx);
    if (E.Swapped) fmpz_mpoly_neg(Det->Value.Num(), Det->Value.Num(), Ctx);
    fmpz_mpoly_set(Det->Value.Den(), P.Scale, Ctx);
    fmpz_mpoly_q_canonicalise(Det->Value, Ctx);
    return TRationalFunction(std::move(Det));
}

long TParametricMatrix::Rank() const {
    TPolyRows P = Cleared(*F);
    return long(Eliminate(P, false).Pivots.size());
}

TParametricMatrix TParametricMatrix::ReducedRowEchelon() const {
    TPolyRows P = Cleared(*F);
    const TElimination E = Eliminate(P, true);
    return TParametricMatrix(std::make_shared<TImpl>(Reduced(P, E, F->Space)));
}

std::optional<TParametricMatrix> TParametricMatrix::Inverse() const {
    RequireSquare(*this, "inverse");
    const int N = F->Rows;
    if (N == 0) return std::nullopt;
    TImpl Joined(F->Space, N, 2 * N);
    for (int r = 0; r < N; ++r) {
        for (int c = 0; c < N; ++c)
            Joined.At(r, c) = F->At(r, c);
        fmpz_mpoly_q_one(Joined.At(r, N + r), F->Space->Ctx);
    }
    TPolyRows P = Cleared(Joined);
    const TElimination E = Eliminate(P, true);
    if (int(E.Pivots.size()) < N || E.PivotCols[std::size_t(N) - 1] != N - 1) return std::nullopt;
    return TParametricMatrix(std::make_shared<TImpl>(Reduced(P, E, F->Space))).Block(0, N, N, N);
}

TParametricMatrix TParametricMatrix::Adjoint() const {
    RequireSquare(*this, "adjoint");
    const int N = F->Rows;
    auto Adj = std::make_shared<TImpl>(F->Space, N, N);
    if (N == 1) fmpz_mpoly_q_one(Adj->At(0, 0), F->Space->Ctx);
    if (N <= 1) return TParametricMatrix(std::move(Adj));
    if (const std::optional<TParametricMatrix> Inv = Inverse()) {
        const TRationalFunction Det = Determinant();
        for (int r = 0; r < N; ++r)
            for (int c = 0; c < N; ++c)
                fmpz_mpoly_q_mul(Adj->At(r, c), Inv->F->At(r, c), Det.F->Value, F->Space->Ctx);
        return TParametricMatrix(std::move(Adj));
    }
    // Singular: each cofactor on its own.
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c) {
            auto Minor = std::make_shared<TImpl>(F->Space, N - 1, N - 1);
            for (int i = 0, mi = 0; i < N; ++i) {
                if (i == r) continue;
                for (int j = 0, mj = 0; j < N; ++j)
                    if (j != c) Minor->At(mi, mj++) = F->At(i, j);
                ++mi;
            }
            const TRationalFunction D = TParametricMatrix(std::move(Minor)).Determinant();
            Adj->At(c, r) = D.F->Value;
            if ((r + c) % 2 != 0) fmpz_mpoly_q_neg(Adj->At(c, r), Adj->At(c, r), F->Space->Ctx);
        }
    return TParametricMatrix(std::move(Adj));
}

std::vector<TRationalFunction> TParametricMatrix::CharacteristicPolynomial() const {
    RequireSquare(*this, "the characteristic polynomial");
    const int N = F->Rows;
    const TParameterSpace& S = *F->Space;
    const slong V = slong(S.Names.size());
    // x is one more variable, after the parameters.
    auto WithX = std::make_shared<const TParameterSpace>(S.Names + '?');
    std::vector<slong> Up(std::size_t(S.Vars()));
    for (slong v = 0; v < S.Vars(); ++v)
        Up[std::size_t(v)] = v;
    TImpl M(WithX, N, N);
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c) {
            TQ& X = M.At(r, c);
            fmpz_mpoly_compose_fmpz_mpoly_gen(X.Num(), F->At(r, c).Num(), Up.data(), S.Ctx,
                                              WithX->Ctx);
            fmpz_mpoly_compose_fmpz_mpoly_gen(X.Den(), F->At(r, c).Den(), Up.data(), S.Ctx,
                                              WithX->Ctx);
            fmpz_mpoly_q_neg(X, X, WithX->Ctx);
            if (r == c) {
                TQ Gen(*WithX);
                fmpz_mpoly_gen(Gen.Num(), V, WithX->Ctx);
                fmpz_mpoly_q_add(X, X, Gen, WithX->Ctx);
            }
        }
    std::vector<slong> Down(std::size_t(WithX->Vars()), -1);
    for (slong v = 0; v < V; ++v)
        Down[std::size_t(v)] = v;
    std::vector<TRationalFunction> Coefficients;
    TPolyRows P = Cleared(M);
    const TElimination E = Eliminate(P, false);
    TPoly Det(*WithX);
    if (N == 0 || int(E.Pivots.size()) == N) {
        if (N == 0)
            fmpz_mpoly_one(Det, WithX->Ctx);
        else
            fmpz_mpoly_set(Det, E.Pivots.back(), WithX->Ctx);
        if (E.Swapped) fmpz_mpoly_neg(Det, Det, WithX->Ctx);
    }
    TPoly C(*WithX);
    const slong XVar = V;
    for (int j = N; j >= 0; --j) {
        const ulong Exp = ulong(j);
        fmpz_mpoly_get_coeff_vars_ui(C, Det, &XVar, &Exp, 1, WithX->Ctx);
        auto Coefficient = std::make_shared<TRationalFunction::TImpl>(F->Space);
        fmpz_mpoly_compose_fmpz_mpoly_gen(Coefficient->Value.Num(), C, Down.data(), WithX->Ctx,
                                          S.Ctx);
        fmpz_mpoly_compose_fmpz_mpoly_gen(Coefficient->Value.Den(), P.Scale, Down.data(),
                                          WithX->Ctx, S.Ctx);
        fmpz_mpoly_q_canonicalise(Coefficient->Value, S.Ctx);
        Coefficients.emplace_back(std::move(Coefficient));
    }
    return Coefficients;
}

} // namespace tessarin
