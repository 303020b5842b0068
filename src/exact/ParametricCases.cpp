// The case analysis of a matrix with one parameter: the values where its
// rank or its entries change, and the matrix at such a value, computed in
// Antic's number field of the value.
#include "exact/ParametricImpl.h"

#include "base/Assert.h"
#include "exact/Algebraic.h"
#include "exact/Rational.h"

#include <flint/fmpq_poly.h>
#include <flint/fmpz_poly.h>
#include <flint/fmpz_poly_factor.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace tessarin {

using detail::Cleared;
using detail::Eliminate;
using detail::TElimination;
using detail::TPolyRows;
using detail::TQ;

namespace {

// The distinct irreducible factors of P (one parameter) of degree 1 and up.
void AddFactors(const fmpz_mpoly_struct* P, const TParameterSpace& S,
                std::vector<fmpz_poly_struct>& Factors) {
    if (fmpz_mpoly_is_fmpz(P, S.Ctx)) return;
    fmpz_poly_t U;
    fmpz_poly_init(U);
    fmpz_mpoly_get_fmpz_poly(U, P, 0, S.Ctx);
    fmpz_poly_factor_t Fac;
    fmpz_poly_factor_init(Fac);
    fmpz_poly_factor(Fac, U);
    for (slong f = 0; f < Fac->num; ++f) {
        fmpz_poly_struct* One = Fac->p + f;
        if (fmpz_poly_degree(One) < 1) continue;
        if (fmpz_sgn(fmpz_poly_lead(One)) < 0) fmpz_poly_neg(One, One);
        const bool Known =
            std::any_of(Factors.begin(), Factors.end(),
                        [&](const fmpz_poly_struct& K) { return fmpz_poly_equal(&K, One) != 0; });
        if (Known) continue;
        Factors.emplace_back();
        fmpz_poly_init(&Factors.back());
        fmpz_poly_set(&Factors.back(), One);
    }
    fmpz_poly_factor_clear(Fac);
    fmpz_poly_clear(U);
}

// The roots of factors, sorted: real ones increasing, then the others by
// real and imaginary part.
std::vector<TExactNumber> RootsOf(std::vector<fmpz_poly_struct>& Factors) {
    std::vector<calcium::TQqbar> Roots;
    for (fmpz_poly_struct& P : Factors) {
        const slong D = fmpz_poly_degree(&P);
        qqbar_ptr R = _qqbar_vec_init(D);
        qqbar_roots_fmpz_poly(R, &P, QQBAR_ROOTS_IRREDUCIBLE);
        for (slong k = 0; k < D; ++k) {
            Roots.emplace_back();
            qqbar_set(Roots.back(), R + k);
        }
        _qqbar_vec_clear(R, D);
    }
    std::sort(Roots.begin(), Roots.end(), [](const calcium::TQqbar& A, const calcium::TQqbar& B) {
        const bool RealA = qqbar_is_real(A);
        const bool RealB = qqbar_is_real(B);
        if (RealA != RealB) return RealA;
        if (const int Re = qqbar_cmp_re(A, B); Re != 0) return Re < 0;
        return qqbar_cmp_im(A, B) < 0;
    });
    std::vector<TExactNumber> Values;
    Values.reserve(Roots.size());
    for (const calcium::TQqbar& R : Roots)
        Values.push_back(NumberOfAlgebraic(R));
    return Values;
}

} // namespace

std::vector<TExactNumber> TParametricMatrix::CaseValues(const std::vector<TParametricMatrix>& Ms) {
    std::vector<fmpz_poly_struct> Factors;
    struct TClear {
        std::vector<fmpz_poly_struct>& F;
        ~TClear() {
            for (fmpz_poly_struct& P : F)
                fmpz_poly_clear(&P);
        }
    } Clear{Factors};
    for (const TParametricMatrix& M : Ms) {
        TESSARIN_ASSERT(M.F->Space->Names.size() == 1);
        const TParameterSpace& S = *M.F->Space;
        for (const TQ& X : M.F->Entries)
            AddFactors(X.Den(), S, Factors);
        // The last pivot is a minor of the rank's order: where it is not 0
        // the rank is the generic one, and the reduced form, whose entries
        // are polynomials divided by it, is defined.
        TPolyRows P = Cleared(*M.F);
        const TElimination E = Eliminate(P, false);
        if (!E.Pivots.empty()) AddFactors(E.Pivots.back(), S, Factors);
    }
    double Size = 0;
    for (const TParametricMatrix& M : Ms)
        Size = std::max(Size, double(M.Rows()) * M.Cols() * std::min(M.Rows(), M.Cols()));
    for (const fmpz_poly_struct& P : Factors) {
        const slong D = fmpz_poly_degree(&P);
        if (D > MaxCaseValueDegree || (D > 1 && Size * double(D * D) > MaxCaseWork))
            throw EExactLimit("The exceptional values are roots of a polynomial of degree " +
                              std::to_string(D) +
                              ", too many for a case analysis of a matrix this size");
    }
    return RootsOf(Factors);
}

namespace {

// The field Q(Value) as Antic's number field of Value's minimal polynomial,
// where the matrix at Value is computed: arithmetic there costs about as
// much as on polynomials of that degree, whatever the entries' own minimal
// polynomials would be.
class TValueField {
public:
    explicit TValueField(const TExactNumber& Value) {
        AlgebraicOf(FValue, Value);
        fmpq_poly_init(FPoly);
        fmpq_poly_set_fmpz_poly(FPoly, QQBAR_POLY(static_cast<qqbar_struct*>(FValue)));
        nf_init(FNf, FPoly);
    }
    ~TValueField() {
        nf_clear(FNf);
        fmpq_poly_clear(FPoly);
    }
    TValueField(const TValueField&) = delete;
    TValueField& operator=(const TValueField&) = delete;

    const nf_struct* Nf() const { return FNf; }

    // P (one parameter) at the value.
    void Evaluate(nf_elem_struct* Result, const fmpz_mpoly_struct* P,
                  const TParameterSpace& S) const {
        fmpz_poly_t U;
        fmpz_poly_init(U);
        fmpz_mpoly_get_fmpz_poly(U, P, 0, S.Ctx);
        fmpq_poly_t Q;
        fmpq_poly_init(Q);
        fmpq_poly_set_fmpz_poly(Q, U);
        fmpq_poly_rem(Q, Q, FPoly);
        nf_elem_set_fmpq_poly(Result, Q, FNf);
        fmpq_poly_clear(Q);
        fmpz_poly_clear(U);
    }

    // X at the value into Result; false where its denominator vanishes.
    bool Evaluate(nf_elem_struct* Result, const TQ& X, const TParameterSpace& S) const {
        nf_elem_t Den;
        nf_elem_init(Den, FNf);
        Evaluate(Den, X.Den(), S);
        const bool Defined = !nf_elem_is_zero(Den, FNf);
        if (Defined) {
            Evaluate(Result, X.Num(), S);
            nf_elem_div(Result, Result, Den, FNf);
        }
        nf_elem_clear(Den, FNf);
        return Defined;
    }

    TExactNumber Number(const nf_elem_struct* X) const {
        fmpq_poly_t P;
        fmpq_poly_init(P);
        nf_elem_get_fmpq_poly(P, X, FNf);
        calcium::TQqbar V;
        qqbar_evaluate_fmpq_poly(V, P, FValue);
        fmpq_poly_clear(P);
        RequireWithinLimits(V);
        return NumberOfAlgebraic(V);
    }

private:
    calcium::TQqbar FValue;
    fmpq_poly_t FPoly;
    nf_t FNf;
};

// Rows x Cols elements of a field, freed with it.
class TFieldRows {
public:
    TFieldRows(std::shared_ptr<const TValueField> Field, int RowCount, int ColCount)
        : FField(std::move(Field)), Rows(RowCount), Cols(ColCount),
          FEntries(std::size_t(RowCount) * std::size_t(ColCount)) {
        for (nf_elem_struct& X : FEntries)
            nf_elem_init(&X, FField->Nf());
    }
    ~TFieldRows() {
        for (nf_elem_struct& X : FEntries)
            nf_elem_clear(&X, FField->Nf());
    }
    TFieldRows(const TFieldRows&) = delete;
    TFieldRows& operator=(const TFieldRows&) = delete;
    nf_elem_struct* At(int r, int c) {
        return &FEntries[std::size_t(r) * std::size_t(Cols) + std::size_t(c)];
    }
    const TValueField& Field() const { return *FField; }

private:
    std::shared_ptr<const TValueField> FField;

public:
    const int Rows;
    const int Cols;

private:
    std::vector<nf_elem_struct> FEntries; // never resized: FLINT points into them
};

// The matrix at the field's value; empty where a denominator vanishes.
std::unique_ptr<TFieldRows> RowsAt(const TParametricMatrix::TImpl& M,
                                   std::shared_ptr<const TValueField> Field) {
    TESSARIN_ASSERT(M.Space->Names.size() <= 1);
    auto Rows = std::make_unique<TFieldRows>(std::move(Field), M.Rows, M.Cols);
    for (int r = 0; r < M.Rows; ++r)
        for (int c = 0; c < M.Cols; ++c)
            if (!Rows->Field().Evaluate(Rows->At(r, c), M.At(r, c), *M.Space)) return nullptr;
    return Rows;
}

} // namespace

std::optional<TExactMatrix> TParametricMatrix::At(const TExactNumber& Value) const {
    const std::unique_ptr<TFieldRows> Rows = RowsAt(*F, std::make_shared<const TValueField>(Value));
    if (!Rows) return std::nullopt;
    TExactMatrix M = TExactMatrix::Zero(F->Rows, F->Cols);
    for (int r = 0; r < F->Rows; ++r)
        for (int c = 0; c < F->Cols; ++c)
            if (!nf_elem_is_zero(Rows->At(r, c), Rows->Field().Nf()))
                M.Set(r, c, Rows->Field().Number(Rows->At(r, c)));
    return M;
}

bool TParametricMatrix::IsDefinedAt(const TExactNumber& Value) const {
    return RowsAt(*F, std::make_shared<const TValueField>(Value)) != nullptr;
}

struct TEchelonAt::TImpl {
    std::unique_ptr<TFieldRows> Rows;
};

TEchelonAt::TEchelonAt(std::shared_ptr<TImpl> Impl, std::vector<int> Pivots)
    : PivotCols(std::move(Pivots)), F(std::move(Impl)) {}

int TEchelonAt::Rows() const {
    return F->Rows->Rows;
}
int TEchelonAt::Cols() const {
    return F->Rows->Cols;
}

bool TEchelonAt::IsZero(int Row, int Col) const {
    return nf_elem_is_zero(F->Rows->At(Row, Col), F->Rows->Field().Nf());
}

TExactNumber TEchelonAt::At(int Row, int Col) const {
    return F->Rows->Field().Number(F->Rows->At(Row, Col));
}

std::optional<TEchelonAt> TParametricMatrix::ReducedRowEchelonAt(const TExactNumber& Value) const {
    auto Impl = std::make_shared<TEchelonAt::TImpl>();
    Impl->Rows = RowsAt(*F, std::make_shared<const TValueField>(Value));
    if (!Impl->Rows) return std::nullopt;
    TFieldRows& M = *Impl->Rows;
    const nf_struct* Nf = M.Field().Nf();
    nf_elem_t T;
    nf_elem_init(T, Nf);
    std::vector<int> Pivots;
    int Row = 0;
    for (int c = 0; c < M.Cols && Row < M.Rows; ++c) {
        int Found = Row;
        while (Found < M.Rows && nf_elem_is_zero(M.At(Found, c), Nf))
            ++Found;
        if (Found == M.Rows) continue;
        for (int k = 0; k < M.Cols; ++k)
            nf_elem_swap(M.At(Found, k), M.At(Row, k), Nf);
        // The pivot row divided by its pivot, then cleared from every other row.
        for (int k = M.Cols - 1; k >= c; --k)
            nf_elem_div(M.At(Row, k), M.At(Row, k), M.At(Row, c), Nf);
        for (int r = 0; r < M.Rows; ++r) {
            if (r == Row || nf_elem_is_zero(M.At(r, c), Nf)) continue;
            for (int k = M.Cols - 1; k >= c; --k) {
                nf_elem_mul(T, M.At(r, c), M.At(Row, k), Nf);
                nf_elem_sub(M.At(r, k), M.At(r, k), T, Nf);
            }
        }
        Pivots.push_back(c);
        ++Row;
    }
    nf_elem_clear(T, Nf);
    return TEchelonAt(std::move(Impl), std::move(Pivots));
}

} // namespace tessarin
