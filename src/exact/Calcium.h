// Owning wrappers for Calcium's algebraic numbers and its exact matrices,
// for the exact layer's own sources.
//
// Algebraic entries are kept as qqbar values, which need no context: a value
// may then be read from any thread. Matrix work runs in ca_mat, whose values
// belong to a context (ca_ctx_t) that is not safe to share between threads;
// each operation makes its own TCaContext, converts its operands into it and
// its result out of it, and drops it.
#pragma once

#include <flint/flint.h>

namespace tessarin::calcium::detail {

// Memory from FLINT's allocator that converts to any pointer, as C's void*
// does: Calcium 0.4's headers are C whose inline functions assign
// flint_malloc's result unconverted, which C++ refuses. Only while they are
// read do flint_malloc and flint_realloc give one.
struct TUntypedMemory {
    void* P;
    template <typename T> operator T*() const { return static_cast<T*>(P); }
};

} // namespace tessarin::calcium::detail

#define flint_malloc(Size) (::tessarin::calcium::detail::TUntypedMemory{::flint_malloc(Size)})
#define flint_realloc(Ptr, Size)                                                                   \
    (::tessarin::calcium::detail::TUntypedMemory{::flint_realloc(Ptr, Size)})
#include <calcium/ca.h>
#include <calcium/ca_mat.h>
#include <calcium/ca_vec.h>
#include <calcium/fexpr.h>
#include <calcium/fexpr_builtin.h>
#include <calcium/qqbar.h>
#undef flint_malloc
#undef flint_realloc

#include <utility>

namespace tessarin::calcium {

class TQqbar {
public:
    TQqbar() { qqbar_init(F); }
    TQqbar(const TQqbar& O) {
        qqbar_init(F);
        qqbar_set(F, O.F);
    }
    TQqbar& operator=(const TQqbar& O) {
        qqbar_set(F, O.F);
        return *this;
    }
    ~TQqbar() { qqbar_clear(F); }
    operator qqbar_struct*() { return F; }
    operator const qqbar_struct*() const { return F; }

private:
    qqbar_t F;
};

// One context with the bounds every matrix operation keeps: numbers of
// degree up to MaxDegree, numerical work up to PrecisionBits.
class TCaContext {
public:
    TCaContext();
    ~TCaContext() { ca_ctx_clear(F); }
    TCaContext(const TCaContext&) = delete;
    TCaContext& operator=(const TCaContext&) = delete;
    operator ca_ctx_struct*() { return F; }

private:
    ca_ctx_t F;
};

class TCa {
public:
    explicit TCa(TCaContext& Ctx) : FCtx(Ctx) { ca_init(F, FCtx); }
    ~TCa() { ca_clear(F, FCtx); }
    TCa(const TCa&) = delete;
    TCa& operator=(const TCa&) = delete;
    operator ca_struct*() { return F; }

private:
    TCaContext& FCtx;
    ca_t F;
};

class TCaMat {
public:
    TCaMat(long Rows, long Cols, TCaContext& Ctx) : FCtx(Ctx) { ca_mat_init(F, Rows, Cols, FCtx); }
    ~TCaMat() { ca_mat_clear(F, FCtx); }
    TCaMat(const TCaMat&) = delete;
    TCaMat& operator=(const TCaMat&) = delete;
    operator ca_mat_struct*() { return F; }
    long Rows() const { return ca_mat_nrows(F); }
    long Cols() const { return ca_mat_ncols(F); }
    ca_struct* At(long Row, long Col) { return ca_mat_entry(F, Row, Col); }

private:
    TCaContext& FCtx;
    ca_mat_t F;
};

class TFexpr {
public:
    TFexpr() { fexpr_init(F); }
    ~TFexpr() { fexpr_clear(F); }
    TFexpr(const TFexpr&) = delete;
    TFexpr& operator=(const TFexpr&) = delete;
    operator fexpr_struct*() { return F; }
    operator const fexpr_struct*() const { return F; }

private:
    fexpr_t F;
};

} // namespace tessarin::calcium
