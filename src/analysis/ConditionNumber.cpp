/*
 * Multiplies the largest absolute column sums of a matrix and its given inverse in rational
 * arithmetic, so nothing is rounded.
 */
#include "analysis/ConditionNumber.h"

#include "base/Assert.h"

namespace tessarin {

namespace {

// The 1-norm: the largest column sum of magnitudes. Poll runs per column.
void OneNorm(fmpq* Result, const fmpq_mat_struct* M, const std::function<void()>& Poll) {
    // Result is the running maximum and is cleared before M is read, so it must not be an entry of
    // M; without columns it stays 0.
    fmpq_zero(Result);
    flint::TFmpq Sum, Magnitude;
    for (long c = 0; c < fmpq_mat_ncols(M); ++c) {
        if (Poll) Poll();
        fmpq_zero(Sum);
        for (long r = 0; r < fmpq_mat_nrows(M); ++r) {
            fmpq_abs(Magnitude, fmpq_mat_entry(M, r, c));
            fmpq_add(Sum, Sum, Magnitude);
        }
        if (fmpq_cmp(Sum, Result) > 0) fmpq_set(Result, Sum);
    }
}

} // namespace

void OneNormCondition(fmpq* Result, const fmpq_mat_struct* A, const fmpq_mat_struct* Inverse,
                      const std::function<void()>& Poll) {
    TESSARIN_ASSERT(fmpq_mat_nrows(A) == fmpq_mat_ncols(A) &&
                    fmpq_mat_nrows(Inverse) == fmpq_mat_nrows(A) &&
                    fmpq_mat_ncols(Inverse) == fmpq_mat_ncols(A));
    flint::TFmpq InverseNorm;
    OneNorm(Result, A, Poll);
    OneNorm(InverseNorm, Inverse, Poll);
    // For [1 2 / 3 4] the column sums are 4 and 6, for its inverse 7/2 and 3/2, hence 6 x 7/2.
    fmpq_mul(Result, Result, InverseNorm);
}

} // namespace tessarin
