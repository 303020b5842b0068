#include "analysis/ExactFactors.h"

#include "analysis/ExactValue.h"
#include "base/Assert.h"

#include <numeric>
#include <vector>

namespace tessarin {

TFractionMatrix FractionsOf(const flint::TFmpqMat& M) {
    TFractionMatrix Result;
    Result.Rows = int(M.Rows());
    Result.Cols = int(M.Cols());
    for (long r = 0; r < M.Rows(); ++r)
        for (long c = 0; c < M.Cols(); ++c)
            Result.Cells.push_back(RationalText(M.At(r, c)));
    return Result;
}

void ExactPlu(flint::TFmpqMat& P, flint::TFmpqMat& L, flint::TFmpqMat& U,
              const flint::TFmpqMat& A, const std::function<void()>& Poll) {
    const long Rows = A.Rows(), Cols = A.Cols();
    TESSARIN_ASSERT(P.Rows() == Rows && L.Rows() == Rows && U.Rows() == Rows && U.Cols() == Cols);
    fmpq_mat_set(U, A);
    fmpq_mat_one(L);
    // Row i of P A is row Order[i] of A.
    std::vector<long> Order(static_cast<size_t>(Rows));
    std::iota(Order.begin(), Order.end(), 0L);
    flint::TFmpq Multiplier;
    long Row = 0;
    for (long c = 0; c < Cols && Row < Rows; ++c) {
        if (Poll) Poll();
        long Pivot = Row;
        while (Pivot < Rows && fmpq_is_zero(U.At(Pivot, c)))
            ++Pivot;
        if (Pivot == Rows) continue; // no pivot in this column
        if (Pivot != Row) {
            // Swap the rows of U, the multipliers found so far and the order.
            for (long k = c; k < Cols; ++k)
                fmpq_swap(U.At(Row, k), U.At(Pivot, k));
            for (long k = 0; k < Row; ++k)
                fmpq_swap(L.At(Row, k), L.At(Pivot, k));
            std::swap(Order[size_t(Row)], Order[size_t(Pivot)]);
        }
        for (long r = Row + 1; r < Rows; ++r) {
            if (fmpq_is_zero(U.At(r, c))) continue;
            fmpq_div(Multiplier, U.At(r, c), U.At(Row, c));
            fmpq_set(L.At(r, Row), Multiplier);
            fmpq_zero(U.At(r, c));
            for (long k = c + 1; k < Cols; ++k)
                fmpq_submul(U.At(r, k), Multiplier, U.At(Row, k));
        }
        ++Row;
    }
    fmpq_mat_zero(P);
    for (long r = 0; r < Rows; ++r)
        fmpq_one(P.At(r, Order[size_t(r)]));
}

bool ExactLdl(flint::TFmpqMat& L, flint::TFmpqMat& D, const flint::TFmpqMat& A,
              const std::function<void()>& Poll) {
    const long N = A.Rows();
    TESSARIN_ASSERT(A.Cols() == N && L.Rows() == N && D.Rows() == N);
    // W's lower triangle holds the part of A not yet eliminated.
    flint::TFmpqMat W(N, N);
    fmpq_mat_set(W, A);
    fmpq_mat_one(L);
    fmpq_mat_zero(D);
    for (long k = 0; k < N; ++k) {
        if (Poll) Poll();
        const fmpq* Pivot = W.At(k, k);
        fmpq_set(D.At(k, k), Pivot);
        if (fmpq_is_zero(Pivot) && k + 1 < N) return false;
        for (long i = k + 1; i < N; ++i)
            fmpq_div(L.At(i, k), W.At(i, k), Pivot);
        for (long i = k + 1; i < N; ++i) {
            if (fmpq_is_zero(L.At(i, k))) continue;
            for (long j = k + 1; j <= i; ++j)
                fmpq_submul(W.At(i, j), L.At(i, k), W.At(j, k));
        }
    }
    return true;
}

} // namespace tessarin
