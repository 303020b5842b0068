// Owning wrappers for FLINT's exact integers, rationals and rational
// matrices, shared by the exact layer's sources and the analysis.
//
// Each wrapper inits its value on construction and clears it on destruction,
// so that an exception (a size limit, a superseded job) frees everything.
// They convert to the C pointer types, so FLINT functions take them as they
// are: fmpq_mat_det(Det, Matrix). Only layers that link FLINT themselves
// include this header; the exact layer's value types (ExactNumber.h,
// ExactMatrix.h) show no FLINT type.
#pragma once

#include <flint/fmpq.h>
#include <flint/fmpq_mat.h>
#include <flint/fmpz.h>

namespace tessarin::flint {

class TFmpz {
public:
    TFmpz() { fmpz_init(F); }
    ~TFmpz() { fmpz_clear(F); }
    TFmpz(const TFmpz&) = delete;
    TFmpz& operator=(const TFmpz&) = delete;
    operator fmpz*() { return F; }
    operator const fmpz*() const { return F; }

private:
    fmpz_t F;
};

class TFmpq {
public:
    TFmpq() { fmpq_init(F); }
    TFmpq(const TFmpq& O) {
        fmpq_init(F);
        fmpq_set(F, O.F);
    }
    TFmpq& operator=(const TFmpq& O) {
        fmpq_set(F, O.F);
        return *this;
    }
    ~TFmpq() { fmpq_clear(F); }
    operator fmpq*() { return F; }
    operator const fmpq*() const { return F; }

private:
    fmpq_t F;
};

class TFmpqMat {
public:
    TFmpqMat(long Rows, long Cols) { fmpq_mat_init(F, Rows, Cols); }
    ~TFmpqMat() { fmpq_mat_clear(F); }
    TFmpqMat(const TFmpqMat&) = delete;
    TFmpqMat& operator=(const TFmpqMat&) = delete;
    operator fmpq_mat_struct*() { return F; }
    operator const fmpq_mat_struct*() const { return F; }
    long Rows() const { return fmpq_mat_nrows(F); }
    long Cols() const { return fmpq_mat_ncols(F); }
    fmpq* At(long Row, long Col) { return fmpq_mat_entry(F, Row, Col); }
    const fmpq* At(long Row, long Col) const { return fmpq_mat_entry(F, Row, Col); }

private:
    fmpq_mat_t F;
};

} // namespace tessarin::flint
