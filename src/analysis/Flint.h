// Owning wrappers for the FLINT and Arb values the analysis works with, besides
// the integers, rationals and rational matrices of exact/Flint.h.
//
// Each wrapper inits its value on construction and clears it on destruction,
// so that an exception (a size limit, a superseded job) frees everything.
// They convert to the C pointer types, so FLINT functions take them as they
// are: fmpq_mat_det(Det, Matrix).
#pragma once

#include "exact/Flint.h"

#include <flint/fmpq_poly.h>
#include <flint/fmpz_poly.h>
#include <flint/fmpz_poly_factor.h>

#include <acb.h>
#include <acb_poly.h>
#include <arb.h>
#include <arb_mat.h>

namespace tessarin::flint {

// A polynomial with rational coefficients, starting as the zero polynomial, so a sum can be built
// by adding to a fresh one.
class TFmpqPoly {
public:
    TFmpqPoly() { fmpq_poly_init(F); }
    ~TFmpqPoly() { fmpq_poly_clear(F); }
    // Copies, so that vectors of polynomials (elements of Q[x]/(p)) can grow.
    TFmpqPoly(const TFmpqPoly& O) {
        fmpq_poly_init(F);
        fmpq_poly_set(F, O.F);
    }
    TFmpqPoly& operator=(const TFmpqPoly& O) {
        fmpq_poly_set(F, O.F);
        return *this;
    }
    operator fmpq_poly_struct*() { return F; }
    operator const fmpq_poly_struct*() const { return F; }

private:
    fmpq_poly_t F;
};

// A polynomial with integer coefficients, the form fmpz_poly_factor takes; a rational polynomial
// goes in through its numerator, which has the same roots.
class TFmpzPoly {
public:
    TFmpzPoly() { fmpz_poly_init(F); }
    ~TFmpzPoly() { fmpz_poly_clear(F); }
    TFmpzPoly(const TFmpzPoly&) = delete;
    TFmpzPoly& operator=(const TFmpzPoly&) = delete;
    operator fmpz_poly_struct*() { return F; }
    operator const fmpz_poly_struct*() const { return F; }

private:
    fmpz_poly_t F;
};

class TAcbPoly {
public:
    TAcbPoly() { acb_poly_init(F); }
    ~TAcbPoly() { acb_poly_clear(F); }
    TAcbPoly(const TAcbPoly&) = delete;
    TAcbPoly& operator=(const TAcbPoly&) = delete;
    operator acb_poly_struct*() { return F; }
    operator const acb_poly_struct*() const { return F; }

private:
    acb_poly_t F;
};

// The result of a factorization: a constant and num factors p[i] with exponents exp[i]. For 2x^2 -
// 2 the constant is 2 and the factors are x - 1 and x + 1, each with exponent 1. The factors
// belong to this object, so pointers to them end with it.
class TFmpzPolyFactor {
public:
    TFmpzPolyFactor() { fmpz_poly_factor_init(F); }
    ~TFmpzPolyFactor() { fmpz_poly_factor_clear(F); }
    TFmpzPolyFactor(const TFmpzPolyFactor&) = delete;
    TFmpzPolyFactor& operator=(const TFmpzPolyFactor&) = delete;
    operator fmpz_poly_factor_struct*() { return F; }
    fmpz_poly_factor_struct* operator->() { return F; }

private:
    fmpz_poly_factor_t F;
};

// A real ball: a midpoint with a radius that encloses the true value. It starts as exactly 0.
class TArb {
public:
    TArb() { arb_init(F); }
    ~TArb() { arb_clear(F); }
    TArb(const TArb&) = delete;
    TArb& operator=(const TArb&) = delete;
    operator arb_ptr() { return F; }
    operator arb_srcptr() const { return F; }

private:
    arb_t F;
};

// A complex ball, made of one real ball each for the real and imaginary parts.
class TAcb {
public:
    TAcb() { acb_init(F); }
    ~TAcb() { acb_clear(F); }
    TAcb(const TAcb&) = delete;
    TAcb& operator=(const TAcb&) = delete;
    operator acb_ptr() { return F; }
    operator acb_srcptr() const { return F; }

private:
    acb_t F;
};

// A fixed-length array of complex balls. The count is kept because _acb_vec_clear needs the same
// length the array was made with.
class TAcbVec {
public:
    explicit TAcbVec(long N) : FData(_acb_vec_init(N)), FCount(N) {}
    ~TAcbVec() { _acb_vec_clear(FData, FCount); }
    TAcbVec(const TAcbVec&) = delete;
    TAcbVec& operator=(const TAcbVec&) = delete;
    acb_ptr Data() { return FData; }
    acb_ptr operator[](long I) { return FData + I; }

private:
    acb_ptr FData;
    long FCount;
};

// A nonnegative magnitude of low precision, used for error bounds and norms; results are typically
// rounded up, so they serve as upper bounds.
class TMag {
public:
    TMag() { mag_init(F); }
    ~TMag() { mag_clear(F); }
    TMag(const TMag&) = delete;
    TMag& operator=(const TMag&) = delete;
    operator mag_ptr() { return F; }
    operator mag_srcptr() const { return F; }

private:
    mag_t F;
};

// A matrix of real balls, starting at 0. At needs a non-const matrix; a const one is read through
// the pointer conversion.
class TArbMat {
public:
    TArbMat(long Rows, long Cols) { arb_mat_init(F, Rows, Cols); }
    ~TArbMat() { arb_mat_clear(F); }
    TArbMat(const TArbMat&) = delete;
    TArbMat& operator=(const TArbMat&) = delete;
    operator arb_mat_struct*() { return F; }
    operator const arb_mat_struct*() const { return F; }
    arb_ptr At(long Row, long Col) { return arb_mat_entry(F, Row, Col); }

private:
    arb_mat_t F;
};

} // namespace tessarin::flint
