#include "analysis/ExactFactors.h"

#include "analysis/ExactValue.h"
#include "base/Assert.h"

#include <flint/fmpz_vec.h>

#include <numeric>
#include <vector>

namespace tessarin {

namespace {

// A vector of FLINT integers, freed with the vector.
class TFmpzVec {
public:
    explicit TFmpzVec(long N) : FData(_fmpz_vec_init(N)), FCount(N) {}
    ~TFmpzVec() { _fmpz_vec_clear(FData, FCount); }
    TFmpzVec(const TFmpzVec&) = delete;
    TFmpzVec& operator=(const TFmpzVec&) = delete;
    fmpz* operator[](long I) { return FData + I; }

private:
    fmpz* FData;
    long FCount;
};

// P A = L U by fraction-free (Bareiss) elimination of the integer matrix
// B = S A, S the diagonal of each row's common denominator: B has A's zeros,
// so it takes the same pivots, and its entries stay minors of B, of bounded
// length, with no gcd until the end. With Pivoting the pivot rule of
// ExactPlu; without, the pivot of row k is column k (A square), and the
// elimination gives up (false) at a zero pivot before the last.
//
// Afterwards row k of the working matrix is U_B's row k times the previous
// pivot, and L_B holds the multipliers of B's elimination; with S' the
// scaling in the rows' final order, P A = (S'^-1 L_B S') (S'^-1 U_B).
bool Eliminate(flint::TFmpqMat& L, flint::TFmpqMat& U, std::vector<long>& Order,
               const flint::TFmpqMat& A, bool Pivoting, const std::function<void()>& Poll) {
    const long Rows = A.Rows(), Cols = A.Cols();
    TFmpzVec W(Rows * Cols), Scale(Rows), Previous(Rows);
    auto At = [&](long r, long c) { return W[r * Cols + c]; };
    flint::TFmpz Term;
    for (long r = 0; r < Rows; ++r) {
        fmpz_one(Scale[r]);
        for (long c = 0; c < Cols; ++c)
            fmpz_lcm(Scale[r], Scale[r], fmpq_denref(A.At(r, c)));
        for (long c = 0; c < Cols; ++c) {
            fmpz_divexact(Term, Scale[r], fmpq_denref(A.At(r, c)));
            fmpz_mul(At(r, c), Term, fmpq_numref(A.At(r, c)));
        }
    }
    Order.resize(static_cast<size_t>(Rows));
    std::iota(Order.begin(), Order.end(), 0L);
    fmpq_mat_one(L);
    flint::TFmpz Pivot;
    fmpz_one(Pivot);
    long Row = 0;
    for (long c = 0; c < Cols && Row < Rows; ++c) {
        if (Poll) Poll();
        fmpz_set(Previous[Row], Pivot);
        long Found = Row;
        if (Pivoting) {
            while (Found < Rows && fmpz_is_zero(At(Found, c)))
                ++Found;
            if (Found == Rows) continue; // no pivot in this column
        } else if (fmpz_is_zero(At(Row, c))) {
            if (Row + 1 < Rows) return false;
            ++Row; // a zero last pivot: nothing below it to eliminate
            continue;
        }
        if (Found != Row) {
            for (long k = 0; k < Cols; ++k)
                fmpz_swap(At(Row, k), At(Found, k));
            for (long k = 0; k < Row; ++k)
                fmpq_swap(L.At(Row, k), L.At(Found, k));
            fmpz_swap(Scale[Row], Scale[Found]);
            std::swap(Order[size_t(Row)], Order[size_t(Found)]);
        }
        for (long r = Row + 1; r < Rows; ++r) {
            fmpq_set_fmpz_frac(L.At(r, Row), At(r, c), At(Row, c));
            // Bareiss: W_rk = (W_pc W_rk - W_rc W_pk) / previous pivot, exactly.
            for (long k = c + 1; k < Cols; ++k) {
                fmpz_mul(Term, At(Row, c), At(r, k));
                fmpz_submul(Term, At(r, c), At(Row, k));
                fmpz_divexact(At(r, k), Term, Pivot);
            }
            fmpz_zero(At(r, c));
        }
        fmpz_set(Pivot, At(Row, c));
        ++Row;
    }
    for (long r = Row; r < Rows; ++r)
        fmpz_set(Previous[r], Pivot);
    for (long r = 0; r < Rows; ++r) {
        if (Poll && r % 8 == 0) Poll();
        fmpz_mul(Term, Previous[r], Scale[r]);
        for (long c = 0; c < Cols; ++c)
            fmpq_set_fmpz_frac(U.At(r, c), At(r, c), Term);
        for (long k = 0; k < r; ++k) {
            fmpq_mul_fmpz(L.At(r, k), L.At(r, k), Scale[k]);
            fmpq_div_fmpz(L.At(r, k), L.At(r, k), Scale[r]);
        }
    }
    return true;
}

} // namespace

void ExactPlu(flint::TFmpqMat& P, flint::TFmpqMat& L, flint::TFmpqMat& U, const flint::TFmpqMat& A,
              const std::function<void()>& Poll) {
    const long Rows = A.Rows();
    TESSARIN_ASSERT(P.Rows() == Rows && L.Rows() == Rows && U.Rows() == Rows &&
                    U.Cols() == A.Cols());
    std::vector<long> Order;
    Eliminate(L, U, Order, A, true, Poll);
    fmpq_mat_zero(P);
    for (long r = 0; r < Rows; ++r)
        fmpq_one(P.At(r, Order[size_t(r)]));
}

bool ExactLdl(flint::TFmpqMat& L, flint::TFmpqMat& D, const flint::TFmpqMat& A,
              const std::function<void()>& Poll) {
    const long N = A.Rows();
    TESSARIN_ASSERT(A.Cols() == N && L.Rows() == N && D.Rows() == N);
    // For a symmetric A the LU without pivoting is L (D L^T).
    flint::TFmpqMat U(N, N);
    std::vector<long> Order;
    if (!Eliminate(L, U, Order, A, false, Poll)) return false;
    fmpq_mat_zero(D);
    for (long k = 0; k < N; ++k)
        fmpq_set(D.At(k, k), U.At(k, k));
    return true;
}

bool ExactGramSchmidt(flint::TFmpqMat& Orthogonal, flint::TFmpqMat& Upper,
                      flint::TFmpqMat& Lengths2, const flint::TFmpqMat& A,
                      const std::function<void()>& Poll) {
    const long Rows = A.Rows(), Cols = A.Cols();
    TESSARIN_ASSERT(Rows >= Cols);
    // The Gram matrix G = A^T A = R'^T N R' (its LDLT, N = Lengths2), and
    // A = Q' R'. Eliminating [G | A^T] without pivoting multiplies it by L^-1
    // = R'^-T, which leaves [N R' | Q'^T]: both factors at once, fraction-free.
    flint::TFmpqMat Transposed(Cols, Rows), Gram(Cols, Cols), Both(Cols, Cols + Rows);
    fmpq_mat_transpose(Transposed, A);
    fmpq_mat_mul(Gram, Transposed, A);
    for (long r = 0; r < Cols; ++r) {
        for (long c = 0; c < Cols; ++c)
            fmpq_swap(Both.At(r, c), Gram.At(r, c));
        for (long c = 0; c < Rows; ++c)
            fmpq_set(Both.At(r, Cols + c), Transposed.At(r, c));
    }
    flint::TFmpqMat L(Cols, Cols), U(Cols, Cols + Rows);
    std::vector<long> Order;
    if (!Eliminate(L, U, Order, Both, false, Poll)) return false;
    fmpq_mat_zero(Lengths2);
    for (long r = 0; r < Cols; ++r) {
        const fmpq* Length2 = U.At(r, r);
        if (fmpq_is_zero(Length2)) return false;
        fmpq_set(Lengths2.At(r, r), Length2);
        for (long c = 0; c < Cols; ++c)
            fmpq_div(Upper.At(r, c), U.At(r, c), Length2);
        for (long c = 0; c < Rows; ++c)
            fmpq_set(Orthogonal.At(c, r), U.At(r, Cols + c));
    }
    return true;
}

} // namespace tessarin
