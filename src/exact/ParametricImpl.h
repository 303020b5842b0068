// What the files of entries with parameters share (Parametric.cpp, the
// arithmetic and elimination; ParametricText.cpp, reading and writing;
// ParametricCases.cpp, the values where a matrix changes): the space of
// parameters, owned FLINT polynomials and rational functions, and the
// fraction-free elimination. Internal to the exact layer.
#pragma once

#include "exact/Parametric.h"

#include "base/Errors.h"
#include "exact/Calcium.h"
#include "exact/ExactLimits.h"
#include "exact/Flint.h"

// Calcium's and Antic's C headers, read as Calcium.h reads its own (Antic's
// number fields are the case analysis's).
#define flint_malloc(Size) (::tessarin::calcium::detail::TUntypedMemory{::flint_malloc(Size)})
#define flint_realloc(Ptr, Size)                                                                   \
    (::tessarin::calcium::detail::TUntypedMemory{::flint_realloc(Ptr, Size)})
#include <antic/nf.h>
#include <antic/nf_elem.h>
#include <calcium/fmpz_mpoly_q.h>
#undef flint_malloc
#undef flint_realloc
#include <flint/fmpz_mpoly.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessarin {

// The parameters' names and FLINT's context for polynomials in them.
struct TParameterSpace {
    explicit TParameterSpace(std::string Letters) : Names(std::move(Letters)) {
        // At least one variable: FLINT's contexts of none are not all usable.
        fmpz_mpoly_ctx_init(Ctx, std::max<slong>(1, slong(this->Names.size())), ORD_DEGLEX);
    }
    ~TParameterSpace() { fmpz_mpoly_ctx_clear(Ctx); }
    TParameterSpace(const TParameterSpace&) = delete;
    TParameterSpace& operator=(const TParameterSpace&) = delete;
    slong Vars() const { return fmpz_mpoly_ctx_nvars(Ctx); }

    std::string Names;
    fmpz_mpoly_ctx_t Ctx;
};

namespace detail {

using TSpace = std::shared_ptr<const TParameterSpace>;

// An owned polynomial of a space.
class TPoly {
public:
    explicit TPoly(const TParameterSpace& S) : FS(&S) { fmpz_mpoly_init(F, S.Ctx); }
    TPoly(const TPoly& O) : FS(O.FS) {
        fmpz_mpoly_init(F, FS->Ctx);
        fmpz_mpoly_set(F, O.F, FS->Ctx);
    }
    TPoly(TPoly&& O) noexcept : FS(O.FS) {
        fmpz_mpoly_init(F, FS->Ctx);
        fmpz_mpoly_swap(F, O.F, FS->Ctx);
    }
    TPoly& operator=(const TPoly& O) {
        if (this != &O) fmpz_mpoly_set(F, O.F, FS->Ctx);
        return *this;
    }
    TPoly& operator=(TPoly&& O) noexcept {
        fmpz_mpoly_swap(F, O.F, FS->Ctx);
        return *this;
    }
    ~TPoly() { fmpz_mpoly_clear(F, FS->Ctx); }
    operator fmpz_mpoly_struct*() { return F; }
    operator const fmpz_mpoly_struct*() const { return F; }

private:
    const TParameterSpace* FS;
    fmpz_mpoly_t F;
};

// An owned rational function of a space, kept canonical.
class TQ {
public:
    explicit TQ(const TParameterSpace& S) : FS(&S) { fmpz_mpoly_q_init(F, S.Ctx); }
    TQ(const TQ& O) : FS(O.FS) {
        fmpz_mpoly_q_init(F, FS->Ctx);
        fmpz_mpoly_q_set(F, O.F, FS->Ctx);
    }
    TQ(TQ&& O) noexcept : FS(O.FS) {
        fmpz_mpoly_q_init(F, FS->Ctx);
        fmpz_mpoly_q_swap(F, O.F, FS->Ctx);
    }
    TQ& operator=(const TQ& O) {
        if (this != &O) fmpz_mpoly_q_set(F, O.F, FS->Ctx);
        return *this;
    }
    TQ& operator=(TQ&& O) noexcept {
        fmpz_mpoly_q_swap(F, O.F, FS->Ctx);
        return *this;
    }
    ~TQ() { fmpz_mpoly_q_clear(F, FS->Ctx); }
    operator fmpz_mpoly_q_struct*() { return F; }
    operator const fmpz_mpoly_q_struct*() const { return F; }
    fmpz_mpoly_struct* Num() { return fmpz_mpoly_q_numref(F); }
    fmpz_mpoly_struct* Den() { return fmpz_mpoly_q_denref(F); }
    const fmpz_mpoly_struct* Num() const { return fmpz_mpoly_q_numref(F); }
    const fmpz_mpoly_struct* Den() const { return fmpz_mpoly_q_denref(F); }

private:
    const TParameterSpace* FS;
    fmpz_mpoly_q_t F;
};

inline long Degree(const fmpz_mpoly_struct* P, const TParameterSpace& S) {
    return std::max<long>(0, fmpz_mpoly_total_degree_si(P, S.Ctx));
}

inline long Degree(const TQ& X, const TParameterSpace& S) {
    return std::max(Degree(X.Num(), S), Degree(X.Den(), S));
}

inline bool IsParameterLetter(char C) {
    return C >= 'a' && C <= 'z' && C != 'i' && C != 'e';
}

// How many monomials of degree up to Degree in Vars variables there are:
// the binomial (Degree + Vars) over Vars.
inline double MostMonomials(double Degree, long Vars) {
    double N = 1;
    for (long v = 1; v <= Vars; ++v)
        N = N * (Degree + double(v)) / double(v);
    return N;
}

// "-k^2+4", "(k+1)/(k-1)": the entry's text, which reads back.
[[nodiscard]] std::string QText(const TQ& X, const TParameterSpace& S);
// "(k-1)*(k+1)/k^2": the same, its numerator and denominator factored.
[[nodiscard]] std::string FactoredQText(const TQ& X, const TParameterSpace& S);
// An entry's value in the space S, or empty when Text is no number or
// divides by 0. Raises EExactLimit past the limits of one entry.
[[nodiscard]] std::optional<TQ> EntryOfText(std::string_view Text, const TParameterSpace& S);

// A matrix of polynomials: each row of a matrix of rational functions times
// the least common multiple of its denominators, which changes neither its
// rank nor its row echelon form, and its determinant by their product.
struct TPolyRows {
    TPolyRows(const TParameterSpace& S, int RowCount, int ColCount)
        : Space(&S), Rows(RowCount), Cols(ColCount),
          Entries(std::size_t(Rows) * std::size_t(Cols), TPoly(S)), Scale(S) {
        fmpz_mpoly_one(Scale, S.Ctx);
    }
    TPoly& At(int r, int c) { return Entries[std::size_t(r) * std::size_t(Cols) + std::size_t(c)]; }
    const TPoly& At(int r, int c) const {
        return Entries[std::size_t(r) * std::size_t(Cols) + std::size_t(c)];
    }
    const TParameterSpace* Space;
    int Rows;
    int Cols;
    std::vector<TPoly> Entries;
    TPoly Scale; // the product of the rows' multipliers
};

[[nodiscard]] TPolyRows Cleared(const TParametricMatrix::TImpl& M);

struct TElimination {
    std::vector<int> PivotCols;
    std::vector<TPoly> Pivots;
    bool Swapped = false; // an odd number of row swaps
};

// Fraction-free elimination (Bareiss) in place: below each pivot only, or
// above it too (Reduced), after which every pivot entry equals the last
// pivot and the rows past the rank are zero. Each division is exact.
[[nodiscard]] TElimination Eliminate(TPolyRows& P, bool Reduced);

} // namespace detail

struct TRationalFunction::TImpl {
    explicit TImpl(detail::TSpace S) : Space(std::move(S)), Value(*Space) {}
    detail::TSpace Space;
    detail::TQ Value;
};

struct TParametricMatrix::TImpl {
    TImpl(detail::TSpace S, int RowCount, int ColCount)
        : Space(std::move(S)), Rows(RowCount), Cols(ColCount),
          Entries(std::size_t(Rows) * std::size_t(Cols), detail::TQ(*Space)) {}
    detail::TQ& At(int r, int c) {
        return Entries[std::size_t(r) * std::size_t(Cols) + std::size_t(c)];
    }
    const detail::TQ& At(int r, int c) const {
        return Entries[std::size_t(r) * std::size_t(Cols) + std::size_t(c)];
    }
    detail::TSpace Space;
    int Rows;
    int Cols;
    std::vector<detail::TQ> Entries;
};

} // namespace tessarin
