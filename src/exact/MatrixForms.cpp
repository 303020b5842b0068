#include "exact/MatrixForms.h"

#include "base/Assert.h"
#include "base/Errors.h"
#include "exact/Algebraic.h"
#include "exact/AlgebraicMatrix.h"
#include "exact/ExactImpl.h"
#include "exact/ExactLimits.h"
#include "exact/FormsWork.h"
#include "exact/Rational.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace tessarin {

namespace {

using algebraic::TImpl;
using calcium::TCa;
using calcium::TCaContext;
using calcium::TCaMat;
using calcium::TQqbar;

class TCaVec {
public:
    explicit TCaVec(TCaContext& Ctx, slong Length = 0) : FCtx(Ctx) { ca_vec_init(F, Length, FCtx); }
    ~TCaVec() { ca_vec_clear(F, FCtx); }
    TCaVec(const TCaVec&) = delete;
    TCaVec& operator=(const TCaVec&) = delete;
    operator ca_vec_struct*() { return F; }
    [[nodiscard]] slong Length() { return ca_vec_length(F, FCtx); }
    ca_struct* At(slong K) { return ca_vec_entry(F, K); }

private:
    TCaContext& FCtx;
    ca_vec_t F;
};

bool IsReal(TExactDomain D) {
    return D == TExactDomain::Rational || D == TExactDomain::RealAlgebraic;
}

// The discriminant of a quadratic X, B^2 - 4AC.
void Discriminant(fmpz* D, const qqbar_struct* X) {
    const fmpz* C = QQBAR_COEFFS(X);
    flint::TFmpz T;
    fmpz_mul(T, C, C + 2);
    fmpz_mul_ui(T, T, 4);
    fmpz_mul(D, C + 1, C + 1);
    fmpz_sub(D, D, T);
}

// Whether two irrational numbers surely generate the same field: two
// quadratic ones when the product of their discriminants is a square (so
// that 1+sqrt(2) and 3-sqrt(8), 3+4i and i go together), others when their
// minimal polynomials are the same.
bool SameField(const qqbar_struct* X, const qqbar_struct* Y) {
    if (qqbar_degree(X) != qqbar_degree(Y)) return false;
    if (qqbar_degree(X) != 2) return fmpz_poly_equal(QQBAR_POLY(X), QQBAR_POLY(Y));
    flint::TFmpz DX, DY, T;
    Discriminant(DX, X);
    Discriminant(DY, Y);
    fmpz_mul(T, DX, DY);
    return fmpz_is_square(T) != 0;
}

// A bound on the degree of the field A's entries generate: the product of
// the degrees of the fields found distinct by SameField.
long FieldDegreeBound(const TExactMatrix& A) {
    if (A.Domain() == TExactDomain::Rational) return 1;
    std::vector<TQqbar> Fields;
    long Degree = 1;
    for (const TQqbar& X : algebraic::Entries(TExactFlint::Inside(A))) {
        if (qqbar_degree(X) == 1) continue;
        if (std::any_of(Fields.begin(), Fields.end(),
                        [&X](const TQqbar& F) { return SameField(F, X); }))
            continue;
        Fields.push_back(X);
        Degree *= qqbar_degree(X);
        if (Degree > MaxExactFormFieldWork) break;
    }
    return Degree;
}

} // namespace

namespace forms {

// Refuses, before any work, a matrix whose forms could take long.
void RequireBounded(const TExactMatrix& A, const std::string& What) {
    if (A.Rows() > MaxExactFormOrder || A.Cols() > MaxExactFormOrder)
        throw EExactLimit(What + " is found exactly for up to " +
                          std::to_string(MaxExactFormOrder) + " rows and columns; this matrix is " +
                          std::to_string(A.Rows()) + " x " + std::to_string(A.Cols()));
    if (const long Bits = A.CostBits(); Bits > MaxExactCostBits)
        throw EExactLimit("The exact value is too large (about " + std::to_string(Bits) +
                          " bits; the limit is " + std::to_string(MaxExactCostBits) + ")");
    const long Order = std::max(A.Rows(), A.Cols());
    if (const long Degree = FieldDegreeBound(A); Order * Degree > MaxExactFormFieldWork)
        throw EExactLimit(What +
                          " is found exactly while the order times the degree of the "
                          "entries' field is at most " +
                          std::to_string(MaxExactFormFieldWork) + "; here the order is " +
                          std::to_string(Order) + " and the degree may be " +
                          (Degree > MaxExactFormFieldWork ? "above " : "") +
                          std::to_string(std::min(Degree, MaxExactFormFieldWork)) +
                          " (each square root of another kind doubles it)");
}

TExactMatrix Result(TCaMat& M, TCaContext& Ctx) {
    TExactMatrix R = TExactFlint::Matrix(algebraic::FromCa(M, Ctx));
    if (const long Bits = R.CostBits(); Bits > MaxExactCostBits)
        throw EExactLimit("The exact value is too large (about " + std::to_string(Bits) +
                          " bits; the limit is " + std::to_string(MaxExactCostBits) + ")");
    return R;
}

// u . v = sum conj(u_r) v_r over column I of U and column J of V.
void Inner(ca_struct* Into, TCaMat& U, long I, TCaMat& V, long J, TCaContext& Ctx) {
    TCa Term(Ctx);
    ca_zero(Into, Ctx);
    for (long r = 0; r < U.Rows(); ++r) {
        ca_conj(Term, U.At(r, I), Ctx);
        ca_mul(Term, Term, V.At(r, J), Ctx);
        ca_add(Into, Into, Term, Ctx);
    }
}

// Gram-Schmidt on V's columns in place, without normalizing: the v_k, and
// into Squares (1 x Cols) each v_k . v_k. For each column whether it came
// out 0 (it depends on those before it).
std::vector<bool> Orthogonalize(TCaMat& V, TCaMat& Squares, TCaContext& Ctx) {
    const long Cols = V.Cols();
    std::vector<bool> Zero(size_t(Cols), false);
    TCa Dot(Ctx), Factor(Ctx), Term(Ctx);
    for (long k = 0; k < Cols; ++k) {
        for (long j = 0; j < k; ++j) {
            if (Zero[size_t(j)]) continue;
            Inner(Dot, V, j, V, k, Ctx);
            ca_div(Factor, Dot, Squares.At(0, j), Ctx);
            for (long r = 0; r < V.Rows(); ++r) {
                ca_mul(Term, Factor, V.At(r, j), Ctx);
                ca_sub(V.At(r, k), V.At(r, k), Term, Ctx);
            }
        }
        Inner(Squares.At(0, k), V, k, V, k, Ctx);
        switch (ca_check_is_zero(Squares.At(0, k), Ctx)) {
        case T_TRUE:
            Zero[size_t(k)] = true;
            break;
        case T_FALSE:
            break;
        default:
            algebraic::Undecided("the part of column " + std::to_string(k + 1) +
                                 " orthogonal to the columns before it");
        }
    }
    return Zero;
}

// Entry R of v_K / |v_K|, Square = v_K . v_K, as an algebraic number.
// Dividing by the square root itself would work in a field of both, whose
// degree is the product of theirs and soon past Calcium's limits; the
// entry is instead the square root of v_R^2 / Square, a number of v's own
// field, of the sign of v_R (the same direction in the complex plane).
void NormalizedEntry(qqbar_struct* Into, TCaMat& V, long R, long K, ca_struct* Square,
                     TCaContext& Ctx) {
    TQqbar Entry;
    algebraic::ToAlgebraic(Entry, V.At(R, K), Ctx);
    if (qqbar_is_zero(Entry)) {
        qqbar_zero(Into);
        return;
    }
    TCa Ratio(Ctx);
    ca_mul(Ratio, V.At(R, K), V.At(R, K), Ctx);
    ca_div(Ratio, Ratio, Square, Ctx);
    TQqbar Root;
    algebraic::ToAlgebraic(Root, Ratio, Ctx);
    qqbar_sqrt(Into, Root);
    if (qqbar_sgn_re(Into) != qqbar_sgn_re(Entry) || qqbar_sgn_im(Into) != qqbar_sgn_im(Entry))
        qqbar_neg(Into, Into);
    RequireWithinLimits(Into);
}

TExactMatrix Result(long Rows, long Cols, std::vector<TQqbar> Entries) {
    TExactMatrix R = TExactFlint::Matrix(algebraic::Made(Rows, Cols, std::move(Entries)));
    if (const long Bits = R.CostBits(); Bits > MaxExactCostBits)
        throw EExactLimit("The exact value is too large (about " + std::to_string(Bits) +
                          " bits; the limit is " + std::to_string(MaxExactCostBits) + ")");
    return R;
}

} // namespace forms

namespace {

// Refuses, once the eigenvalues are known, a Jordan form whose chains
// could take long (MaxExactJordanWork).
void RequireJordanBounded(const TExactMatrix& A) {
    long Degree = 1;
    for (const TExactMatrix::TEigenvalue& E : A.Eigenvalues())
        if (const TExactNumber::TImpl& X = TExactFlint::Inside(E.Value); X.A)
            Degree = std::max(Degree, long(qqbar_degree(*X.A)));
    if (const long Order = A.Rows(); Order * Degree > MaxExactJordanWork)
        throw EExactLimit("The Jordan form is found exactly while the order times the largest "
                          "degree of an eigenvalue is at most " +
                          std::to_string(MaxExactJordanWork) + "; here the order is " +
                          std::to_string(Order) + " and an eigenvalue has degree " +
                          std::to_string(Degree));
}

using forms::Inner;
using forms::NormalizedEntry;
using forms::Orthogonalize;
using forms::RequireBounded;
using forms::Result;

// Column K of V, normalized unless Zero, into Into (row by row, Cols
// columns) at column Col.
void PutColumn(std::vector<TQqbar>& Into, long Cols, long Col, TCaMat& V, long K, TCaMat& Squares,
               bool Normalized, TCaContext& Ctx) {
    for (long r = 0; r < V.Rows(); ++r) {
        qqbar_struct* Entry = Into[size_t(r * Cols + Col)];
        if (Normalized)
            NormalizedEntry(Entry, V, r, K, Squares.At(0, K), Ctx);
        else
            algebraic::ToAlgebraic(Entry, V.At(r, K), Ctx);
    }
}

// The order of a vector's eigenvalues, by real part then imaginary part as
// TExactMatrix::Eigenvalues gives them: Order[k] is the k-th's index.
std::vector<slong> SortedOrder(TCaVec& Values, TCaContext& Ctx) {
    std::vector<TQqbar> Q(size_t(Values.Length()));
    for (slong k = 0; k < Values.Length(); ++k)
        algebraic::ToAlgebraic(Q[size_t(k)], Values.At(k), Ctx);
    std::vector<slong> Order(Q.size());
    std::iota(Order.begin(), Order.end(), slong(0));
    std::sort(Order.begin(), Order.end(), [&Q](slong L, slong R) {
        const int Re = qqbar_cmp_re(Q[size_t(L)], Q[size_t(R)]);
        return Re != 0 ? Re < 0 : qqbar_cmp_im(Q[size_t(L)], Q[size_t(R)]) < 0;
    });
    return Order;
}

[[noreturn]] void EigenvaluesTooLarge() {
    throw EExactLimit("The eigenvalues are too large to find exactly (algebraic numbers of "
                      "degree above " +
                      std::to_string(MaxExactDegree) + ")");
}

} // namespace

TExactMatrix ConjugateTransposed(const TExactMatrix& A) {
    TExactMatrix T = A.Transposed();
    if (IsReal(T.Domain())) return T;
    std::vector<TQqbar> Entries = algebraic::Entries(TExactFlint::Inside(T));
    for (TQqbar& X : Entries)
        qqbar_conj(X, X);
    return TExactFlint::Matrix(algebraic::Made(T.Rows(), T.Cols(), std::move(Entries)));
}

TJordanForm JordanForm(const TExactMatrix& A) {
    if (A.Rows() != A.Cols())
        throw EMatrixError("Matrix must be square to calculate the Jordan form");
    RequireBounded(A, "The Jordan form");
    RequireJordanBounded(A);
    const long N = A.Rows();
    TCaContext Ctx;
    TCaMat X(N, N, Ctx), J(N, N, Ctx), P(N, N, Ctx);
    algebraic::ToCa(X, TExactFlint::Inside(A), Ctx);
    TCaVec Values(Ctx);
    std::vector<slong> BlockValue(size_t(N) + 1), BlockSize(size_t(N) + 1);
    slong Blocks = 0;
    if (!ca_mat_jordan_blocks(Values, &Blocks, BlockValue.data(), BlockSize.data(), X, Ctx)) {
        // Calcium gives up on eigenvalues past its degree limit, and on a
        // rank it cannot find; the first says so itself.
        (void)A.Eigenvalues();
        algebraic::Undecided("a pivot of the Jordan chains");
    }
    // Eigenvalues in their usual order, then the larger block first.
    const std::vector<slong> Order = SortedOrder(Values, Ctx);
    TCaVec Sorted(Ctx, Values.Length());
    std::vector<slong> Rank(Order.size());
    for (size_t k = 0; k < Order.size(); ++k) {
        ca_set(Sorted.At(slong(k)), Values.At(Order[k]), Ctx);
        Rank[size_t(Order[k])] = slong(k);
    }
    std::vector<std::pair<slong, slong>> Chains; // (eigenvalue, size)
    for (slong b = 0; b < Blocks; ++b)
        Chains.emplace_back(Rank[size_t(BlockValue[size_t(b)])], BlockSize[size_t(b)]);
    std::sort(Chains.begin(), Chains.end(), [](const auto& L, const auto& R) {
        return L.first != R.first ? L.first < R.first : L.second > R.second;
    });
    for (size_t b = 0; b < Chains.size(); ++b) {
        BlockValue[b] = Chains[b].first;
        BlockSize[b] = Chains[b].second;
    }
    ca_mat_set_jordan_blocks(J, Sorted, Blocks, BlockValue.data(), BlockSize.data(), Ctx);
    if (!ca_mat_jordan_transformation(P, Sorted, Blocks, BlockValue.data(), BlockSize.data(), X,
                                      Ctx))
        algebraic::Undecided("a pivot of the Jordan chains");
    return {Result(J, Ctx), Result(P, Ctx)};
}

TOrthogonalDiagonalization OrthogonalDiagonalization(const TExactMatrix& A) {
    const bool Real = IsReal(A.Domain());
    const char* Refusal = Real ? "Matrix must be symmetric" : "Matrix must be Hermitian";
    if (A.Rows() != A.Cols()) throw EMatrixError(Refusal);
    RequireBounded(A, "The orthogonal diagonalization");
    if (!(ConjugateTransposed(A) == A)) throw EMatrixError(Refusal);
    const long N = A.Rows();
    TCaContext Ctx;
    TCaMat X(N, N, Ctx);
    algebraic::ToCa(X, TExactFlint::Inside(A), Ctx);
    TCaVec Values(Ctx);
    std::vector<ulong> Multiplicities(size_t(N) + 1);
    if (!ca_mat_eigenvalues(Values, Multiplicities.data(), X, Ctx)) EigenvaluesTooLarge();
    std::vector<TQqbar> Q(size_t(N * N)), D(size_t(N * N));
    long Col = 0;
    for (const slong k : SortedOrder(Values, Ctx)) {
        ca_struct* Value = Values.At(k);
        // An orthonormal basis of the eigenspace; eigenspaces of a Hermitian
        // matrix are orthogonal to one another.
        TCaMat Shifted(N, N, Ctx), Space(N, 0, Ctx);
        ca_mat_set(Shifted, X, Ctx);
        for (long d = 0; d < N; ++d)
            ca_sub(Shifted.At(d, d), Shifted.At(d, d), Value, Ctx);
        if (!ca_mat_right_kernel(Space, Shifted, Ctx)) algebraic::Undecided("a pivot");
        // A Hermitian matrix is diagonalizable: each eigenspace is as large
        // as its eigenvalue's multiplicity.
        TESSARIN_ASSERT(Space.Cols() == long(Multiplicities[size_t(k)]));
        TCaMat Squares(1, Space.Cols(), Ctx);
        (void)Orthogonalize(Space, Squares, Ctx); // a basis: no column is 0
        for (long c = 0; c < Space.Cols(); ++c, ++Col) {
            PutColumn(Q, N, Col, Space, c, Squares, true, Ctx);
            algebraic::ToAlgebraic(D[size_t(Col * N + Col)], Value, Ctx);
        }
    }
    return {Result(N, N, std::move(Q)), Result(N, N, std::move(D))};
}

TExactMatrix GramSchmidt(const TExactMatrix& A, TGramForm Form) {
    RequireBounded(A, "Gram-Schmidt");
    const long Rows = A.Rows(), Cols = A.Cols();
    TCaContext Ctx;
    TCaMat V(Rows, Cols, Ctx), Squares(1, Cols, Ctx);
    algebraic::ToCa(V, TExactFlint::Inside(A), Ctx);
    const std::vector<bool> Zero = Orthogonalize(V, Squares, Ctx);
    // The orthogonal columns first: normalizing ones past the limits would
    // take long for nothing.
    std::vector<TQqbar> Entries(size_t(Rows * Cols));
    for (long k = 0; k < Cols; ++k)
        PutColumn(Entries, Cols, k, V, k, Squares, false, Ctx);
    TExactMatrix Orthogonal = Result(Rows, Cols, std::move(Entries));
    if (Form == TGramForm::Orthogonal) return Orthogonal;
    std::vector<TQqbar> Unit(size_t(Rows * Cols));
    for (long k = 0; k < Cols; ++k) {
        if (Zero[size_t(k)])
            throw EMatrixError("Column " + std::to_string(k + 1) +
                               " depends on the columns before it");
        PutColumn(Unit, Cols, k, V, k, Squares, true, Ctx);
    }
    return Result(Rows, Cols, std::move(Unit));
}

std::vector<TExactNumber> CharacteristicCoefficients(const TExactMatrix& A) {
    if (A.Rows() != A.Cols())
        throw EMatrixError("Matrix must be square to calculate the characteristic polynomial");
    RequireBounded(A, "The characteristic polynomial");
    const long N = A.Rows();
    TCaContext Ctx;
    TCaMat X(N, N, Ctx);
    algebraic::ToCa(X, TExactFlint::Inside(A), Ctx);
    ca_poly_t P;
    ca_poly_init(P, Ctx);
    std::vector<TExactNumber> Result;
    try {
        ca_mat_charpoly(P, X, Ctx);
        TQqbar C;
        for (slong k = N; k >= 0; --k) {
            algebraic::ToAlgebraic(C, P->coeffs + k, Ctx);
            Result.push_back(NumberOfAlgebraic(C));
        }
    } catch (...) {
        ca_poly_clear(P, Ctx);
        throw;
    }
    ca_poly_clear(P, Ctx);
    return Result;
}

} // namespace tessarin
