/*
 * Finds the polynomial by adding one matrix power at a time as a column and testing whether the
 * newest depends on those before it. The first dependence leaves a single kernel vector, and
 * dividing it by its last entry gives the coefficients. Entries enter Calcium through ToCa and
 * return through ToAlgebraic.
 */
#include "exact/ExactMinimalPolynomial.h"

#include "base/Assert.h"
#include "base/Errors.h"
#include "exact/Algebraic.h"
#include "exact/AlgebraicMatrix.h"
#include "exact/ExactImpl.h"
#include "exact/FormsWork.h"
#include "exact/Rational.h"

namespace tessarin {

using calcium::TCa;
using calcium::TCaContext;
using calcium::TCaMat;
using calcium::TQqbar;

std::vector<TExactNumber> MinimalCoefficients(const TExactMatrix& A) {
    if (A.Rows() != A.Cols())
        throw EMatrixError("Matrix must be square to calculate minimal polynomial");
    forms::RequireBounded(A, "The minimal polynomial");
    const long N = A.Rows();
    if (N == 0) return {TExactNumber(1)};
    TCaContext Ctx;
    TCaMat X(N, N, Ctx), Power(N, N, Ctx), Next(N, N, Ctx);
    algebraic::ToCa(X, TExactFlint::Inside(A), Ctx);
    // Column k of Powers is A^k, entry (r, c) in row r N + c.
    TCaMat Powers(N * N, N + 1, Ctx);
    ca_mat_one(Power, Ctx);
    for (long k = 0; k <= N; ++k) {
        for (long r = 0; r < N; ++r)
            for (long c = 0; c < N; ++c)
                ca_set(Powers.At(r * N + c, k), Power.At(r, c), Ctx);
        // I, ..., A^(k-1) are independent; the first dependent power ends it
        // (by Cayley-Hamilton, A^N at the latest).
        TCaMat Columns(N * N, k + 1, Ctx);
        for (long r = 0; r < N * N; ++r)
            for (long j = 0; j <= k; ++j)
                ca_set(Columns.At(r, j), Powers.At(r, j), Ctx);
        slong Rank = 0;
        // A zero return means Calcium could not decide whether some entry is zero, so Rank must
        // not be used.
        if (!ca_mat_rank(&Rank, Columns, Ctx)) algebraic::Undecided("a pivot");
        // Full column rank: A^0 to A^k are independent, so Power moves on to A^(k+1).
        if (Rank == k + 1) {
            ca_mat_mul(Next, Power, X, Ctx);
            ca_mat_swap(Power, Next, Ctx);
            continue;
        }
        TCaMat Kernel(k + 1, 0, Ctx);
        if (!ca_mat_right_kernel(Kernel, Columns, Ctx)) algebraic::Undecided("a pivot");
        // The round before found the first k columns independent, so a rank of k over k + 1
        // columns leaves a kernel of dimension one.
        TESSARIN_ASSERT(Kernel.Cols() == 1);
        // Monic: the kernel's last entry, A^k's coefficient, is not 0.
        std::vector<TExactNumber> Result;
        TCa Scaled(Ctx);
        TQqbar C;
        // Counting down puts the highest degree first. For [i 0 / 0 i] the loop ends at k = 1 with
        // a kernel proportional to (-i, 1), giving 1, -i.
        for (long j = k; j >= 0; --j) {
            ca_div(Scaled, Kernel.At(j, 0), Kernel.At(k, 0), Ctx);
            algebraic::ToAlgebraic(C, Scaled, Ctx);
            Result.push_back(NumberOfAlgebraic(C));
        }
        return Result;
    }
    TESSARIN_ASSERT(false && "A^N depends on the powers before it");
    return {};
}

} // namespace tessarin
