#include "analysis/AlgebraicEigenspace.h"

#include "analysis/AnalysisErrors.h"
#include "base/Assert.h"

#include <flint/fmpz_vec.h>

#include <cstdlib>
#include <string>

namespace tessarin {

namespace {

// The size of a field element: its longest coefficient with the denominator.
long Bits(const fmpq_poly_struct* Q) {
    return std::labs(long(_fmpz_vec_max_bits(Q->coeffs, Q->length))) +
           long(fmpz_bits(fmpq_poly_denref(Q)));
}

// Field arithmetic in Q[x]/(P).
class TField {
public:
    TField(const fmpz_poly_struct* P, long MaxBits) : FMaxBits(MaxBits) {
        fmpq_poly_set_fmpz_poly(FP, P);
    }

    const fmpq_poly_struct* Modulus() const { return FP; }

    void Reduce(fmpq_poly_struct* X) const { fmpq_poly_rem(X, X, FP); }

    void Mul(fmpq_poly_struct* Result, const fmpq_poly_struct* X, const fmpq_poly_struct* Y) const {
        fmpq_poly_mul(Result, X, Y);
        Reduce(Result);
        if (Bits(Result) > FMaxBits)
            throw EAnalysisLimit(
                "The eigenvectors are too costly to work out exactly (numbers of more than " +
                std::to_string(FMaxBits) + " bits)");
    }

    // X nonzero: P is irreducible, so X is a unit.
    void Invert(fmpq_poly_struct* Result, const fmpq_poly_struct* X) const {
        flint::TFmpqPoly G, T;
        fmpq_poly_xgcd(G, Result, T, X, FP);
        TESSARIN_ASSERT(fmpq_poly_is_one(G));
        Reduce(Result);
    }

private:
    flint::TFmpqPoly FP;
    long FMaxBits;
};

// The reduced row echelon form of A - x I over the field, by Gauss-Jordan
// elimination; returns the pivot columns.
std::vector<long> ReduceOverField(std::vector<flint::TFmpqPoly>& E, const fmpq_mat_struct* A,
                                  const TField& K, const TPoll& Poll) {
    const long N = fmpq_mat_nrows(A);
    auto At = [&](long r, long c) -> fmpq_poly_struct* { return E[size_t(r * N + c)]; };
    E.assign(size_t(N * N), flint::TFmpqPoly());
    for (long r = 0; r < N; ++r) {
        for (long c = 0; c < N; ++c)
            fmpq_poly_set_fmpq(At(r, c), fmpq_mat_entry(A, r, c));
        fmpq_poly_set_coeff_si(At(r, r), 1, -1);
    }
    std::vector<long> Pivots;
    flint::TFmpqPoly Inverse, Product;
    for (long c = 0, Row = 0; c < N && Row < N; ++c) {
        if (Poll) Poll();
        long Found = Row;
        while (Found < N && fmpq_poly_is_zero(At(Found, c)))
            ++Found;
        if (Found == N) continue;
        for (long j = c; j < N; ++j)
            fmpq_poly_swap(At(Row, j), At(Found, j));
        K.Invert(Inverse, At(Row, c));
        for (long j = c + 1; j < N; ++j)
            K.Mul(At(Row, j), At(Row, j), Inverse);
        fmpq_poly_one(At(Row, c));
        for (long r = 0; r < N; ++r) {
            if (r == Row || fmpq_poly_is_zero(At(r, c))) continue;
            for (long j = c + 1; j < N; ++j) {
                if (fmpq_poly_is_zero(At(Row, j))) continue;
                K.Mul(Product, At(r, c), At(Row, j));
                fmpq_poly_sub(At(r, j), At(r, j), Product);
            }
            fmpq_poly_zero(At(r, c));
        }
        Pivots.push_back(c);
        ++Row;
    }
    return Pivots;
}

// A repeated root: the canonical basis read from the reduced form over the
// field.
std::vector<TAlgebraicVector> FromReducedForm(const fmpq_mat_struct* A, const TField& K,
                                              const TPoll& Poll) {
    const long N = fmpq_mat_nrows(A);
    std::vector<flint::TFmpqPoly> E;
    const std::vector<long> Pivots = ReduceOverField(E, A, K, Poll);
    std::vector<TAlgebraicVector> Basis;
    for (long f = 0, Next = 0; f < N; ++f) {
        if (Next < long(Pivots.size()) && Pivots[size_t(Next)] == f) {
            ++Next;
            continue;
        }
        TAlgebraicVector V;
        V.Num.assign(size_t(N), flint::TFmpqPoly());
        fmpq_poly_one(V.Num[size_t(f)]);
        fmpq_poly_one(V.Den);
        for (long k = 0; k < Next; ++k)
            fmpq_poly_neg(V.Num[size_t(Pivots[size_t(k)])], E[size_t(k * N + f)]);
        Basis.push_back(std::move(V));
    }
    return Basis;
}

// A simple root: the eigenspace is a line, spanned by every nonzero column of
// adj(alpha I - A). With chi(x) = sum of c_k x^k the characteristic
// polynomial, adj(x I - A) = sum over i of A^i h_i(x), h_i(x) = sum over
// k > i of c_k x^(k-i-1) (multiply by x I - A and use chi(A) = 0), so its
// column e is the Krylov matrix [e, A e, ..., A^(n-1) e] times the matrix H
// of the h_i's coefficients: polynomials without any division. The canonical
// vector has its 1 in the last nonzero place f, so it is that column divided
// by its component f.
std::vector<TAlgebraicVector> FromAdjugate(const fmpq_mat_struct* A, const TField& K,
                                           const TPoll& Poll) {
    const long N = fmpq_mat_nrows(A);
    flint::TFmpqPoly Chi;
    fmpq_mat_charpoly(Chi, A);
    flint::TFmpqMat H(N, N);
    for (long i = 0; i < N; ++i)
        for (long k = 0; i + k + 1 <= N; ++k)
            fmpq_poly_get_coeff_fmpq(H.At(i, k), Chi, i + k + 1);
    flint::TFmpqMat Krylov(N, N), Column(N, 1), Next(N, 1), Adjugate(N, N);
    for (long e = 0; e < N; ++e) {
        fmpq_mat_zero(Column);
        fmpq_one(fmpq_mat_entry(Column, e, 0));
        for (long i = 0; i < N; ++i) {
            if (Poll) Poll();
            for (long r = 0; r < N; ++r)
                fmpq_set(Krylov.At(r, i), fmpq_mat_entry(Column, r, 0));
            fmpq_mat_mul(Next, A, Column);
            fmpq_mat_swap(Next, Column);
        }
        fmpq_mat_mul(Adjugate, Krylov, H);
        TAlgebraicVector V;
        V.Num.assign(size_t(N), flint::TFmpqPoly());
        long Last = -1;
        for (long j = 0; j < N; ++j) {
            for (long k = 0; k < N; ++k)
                fmpq_poly_set_coeff_fmpq(V.Num[size_t(j)], k, Adjugate.At(j, k));
            K.Reduce(V.Num[size_t(j)]);
            if (!fmpq_poly_is_zero(V.Num[size_t(j)])) Last = j;
        }
        if (Last < 0) continue; // the left eigenvector is 0 in place e
        fmpq_poly_set(V.Den, V.Num[size_t(Last)]);
        return {V};
    }
    TESSARIN_ASSERT(false); // adj(alpha I - A) has rank one
    return {};
}

} // namespace

std::vector<TAlgebraicVector> AlgebraicEigenspace(const fmpq_mat_struct* A,
                                                  const fmpz_poly_struct* P, long Multiplicity,
                                                  const TPoll& Poll, long MaxBits) {
    TESSARIN_ASSERT(fmpz_poly_degree(P) >= 2);
    const TField K(P, MaxBits);
    return Multiplicity == 1 ? FromAdjugate(A, K, Poll) : FromReducedForm(A, K, Poll);
}

void ReducedQuotient(fmpq_poly_struct* Result, const fmpq_poly_struct* Num,
                     const fmpq_poly_struct* Den, const fmpq_poly_struct* P) {
    flint::TFmpqPoly G, Inverse, T;
    fmpq_poly_xgcd(G, Inverse, T, Den, P);
    TESSARIN_ASSERT(fmpq_poly_is_one(G));
    fmpq_poly_mul(Result, Num, Inverse);
    fmpq_poly_rem(Result, Result, P);
}

} // namespace tessarin
