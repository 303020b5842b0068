#include "analysis/ConjugateVectors.h"

#include "analysis/CertifiedRounding.h"
#include "analysis/RootIsolation.h"

#include <arb_fmpz_poly.h>
#include <flint/fmpz_vec.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace tessarin {

namespace {

// Q(Z) for a rational polynomial Q, with an imaginary part exactly zero when
// Z is real (as the roots' enclosures mark real roots).
void Evaluate(acb_ptr Result, const fmpq_poly_struct* Q, acb_srcptr Z, slong Prec) {
    if (arb_is_zero(acb_imagref(Z))) {
        _arb_fmpz_poly_evaluate_arb(acb_realref(Result), Q->coeffs, Q->length, acb_realref(Z),
                                    Prec);
        arb_div_fmpz(acb_realref(Result), acb_realref(Result), fmpq_poly_denref(Q), Prec);
        arb_zero(acb_imagref(Result));
    } else {
        _arb_fmpz_poly_evaluate_acb(Result, Q->coeffs, Q->length, Z, Prec);
        acb_div_fmpz(Result, Result, fmpq_poly_denref(Q), Prec);
    }
}

long Bits(const fmpq_poly_struct* Q) {
    return std::labs(long(_fmpz_vec_max_bits(Q->coeffs, Q->length))) +
           long(fmpz_bits(fmpq_poly_denref(Q)));
}

// One component of one vector, Num(alpha) / Den(alpha), over all the roots.
class TComponent {
public:
    TComponent(const fmpq_poly_struct* Num, const fmpq_poly_struct* Den, const fmpq_poly_struct* P)
        : FNum(Num), FDen(Den), FP(P), FBits(std::max(128L, Bits(Num) + Bits(Den))) {}

    // How many conjugates have the part exactly B: those of the component's
    // minimal polynomial m on the line, each taken by (deg P / deg m) roots.
    // Worked out only once the precision exceeds the size of the component's
    // polynomials, by which time a value that is not on the boundary has
    // almost always left it; until then -1, undecided.
    long OnLine(const fmpq* B, bool Imaginary, long Prec) {
        if (Prec < FBits) return -1;
        if (!FChi) Prepare();
        return RootsOnLine(*FChi, B, Imaginary) * FShare;
    }

private:
    // The characteristic polynomial of multiplication by the component in
    // Q[x]/(P), a power of its minimal polynomial.
    void Prepare() {
        flint::TFmpqPoly Q, Column;
        ReducedQuotient(Q, FNum, FDen, FP);
        const slong D = fmpq_poly_degree(FP);
        flint::TFmpqMat Multiply(D, D);
        fmpq_poly_set(Column, Q);
        for (slong k = 0; k < D; ++k) {
            for (slong i = 0; i < D; ++i)
                fmpq_poly_get_coeff_fmpq(Multiply.At(i, k), Column, i);
            fmpq_poly_shift_left(Column, Column, 1);
            fmpq_poly_rem(Column, Column, FP);
        }
        flint::TFmpqPoly Chi, Derivative, Common;
        fmpq_mat_charpoly(Chi, Multiply);
        fmpq_poly_derivative(Derivative, Chi);
        fmpq_poly_gcd(Common, Chi, Derivative);
        FShare = long(D / (D - fmpq_poly_degree(Common)));
        FChi = std::make_unique<flint::TFmpzPoly>();
        fmpq_poly_get_numerator(*FChi, Chi);
    }

    const fmpq_poly_struct* FNum;
    const fmpq_poly_struct* FDen;
    const fmpq_poly_struct* FP;
    long FBits;
    std::unique_ptr<flint::TFmpzPoly> FChi;
    long FShare = 1;
};

enum class TExact { No, Zero, Rational };

// A component known without evaluating it: zero, or a rational constant.
TExact ExactKind(const fmpq_poly_struct* Num, const fmpq_poly_struct* Den) {
    if (fmpq_poly_is_zero(Num)) return TExact::Zero;
    if (fmpq_poly_degree(Num) == 0 && fmpq_poly_degree(Den) == 0) return TExact::Rational;
    return fmpq_poly_equal(Num, Den) ? TExact::Rational : TExact::No;
}

std::string RationalComponent(const fmpq_poly_struct* Num, const fmpq_poly_struct* Den) {
    flint::TFmpq N, D;
    if (fmpq_poly_equal(Num, Den)) return "1";
    fmpq_poly_get_coeff_fmpq(N, Num, 0);
    fmpq_poly_get_coeff_fmpq(D, Den, 0);
    fmpq_div(N, N, D);
    TEigenvalue Value;
    RoundSignificant(Value.Re, N, CertifiedDigits);
    return EigenvalueText(Value);
}

} // namespace

std::vector<TRootVectors> CertifyConjugates(const fmpz_poly_struct* P,
                                            const std::vector<TAlgebraicVector>& Basis,
                                            const TPoll& Poll, const TIsolationLimits& Limits) {
    const slong D = fmpz_poly_degree(P);
    flint::TFmpqPoly PQ;
    fmpq_poly_set_fmpz_poly(PQ, P);
    // Components[v][j], null where the component is known exactly.
    std::vector<std::vector<std::unique_ptr<TComponent>>> Components(Basis.size());
    for (size_t v = 0; v < Basis.size(); ++v)
        for (const flint::TFmpqPoly& Num : Basis[v].Num)
            Components[v].push_back(ExactKind(Num, Basis[v].Den) == TExact::No
                                        ? std::make_unique<TComponent>(Num, Basis[v].Den, PQ)
                                        : nullptr);
    flint::TAcbVec Dens(D), Values(D);
    std::vector<TEigenvalue> RootValues;
    // Rounded[v][j][root]
    std::vector<std::vector<std::vector<TEigenvalue>>> Rounded(Basis.size());
    const auto RootOnLine = [&](const fmpq* B, bool Imaginary) {
        return RootsOnLine(P, B, Imaginary);
    };
    const auto Settled = [&](acb_srcptr Roots, long Prec) {
        bool All = SettleConjugates(RootValues, Roots, D, RootOnLine);
        for (size_t v = 0; All && v < Basis.size(); ++v) {
            if (Poll) Poll();
            for (slong t = 0; t < D; ++t)
                Evaluate(Dens[t], Basis[v].Den, Roots + t, Prec);
            Rounded[v].assign(Basis[v].Num.size(), {});
            for (size_t j = 0; All && j < Basis[v].Num.size(); ++j) {
                TComponent* C = Components[v][j].get();
                if (!C) continue;
                for (slong t = 0; t < D; ++t) {
                    Evaluate(Values[t], Basis[v].Num[j], Roots + t, Prec);
                    acb_div(Values[t], Values[t], Dens[t], Prec);
                }
                const auto OnLine = [&](const fmpq* B, bool Imaginary) {
                    return C->OnLine(B, Imaginary, Prec);
                };
                All = SettleConjugates(Rounded[v][j], Values.Data(), D, OnLine);
            }
        }
        return All;
    };
    IsolateRoots(P, Poll, Limits,
                 {"The eigenvalues are too close together to certify",
                  "The eigenvectors need more precision than the analysis allows"},
                 Settled);
    std::vector<TRootVectors> Result(static_cast<size_t>(D));
    for (slong t = 0; t < D; ++t) {
        Result[size_t(t)].Value = RootValues[size_t(t)];
        for (size_t v = 0; v < Basis.size(); ++v) {
            std::vector<std::string> Texts;
            for (size_t j = 0; j < Basis[v].Num.size(); ++j) {
                const fmpq_poly_struct* Num = Basis[v].Num[j];
                switch (ExactKind(Num, Basis[v].Den)) {
                case TExact::Zero:
                    Texts.emplace_back("0");
                    break;
                case TExact::Rational:
                    Texts.push_back(RationalComponent(Num, Basis[v].Den));
                    break;
                case TExact::No:
                    Texts.push_back(EigenvalueText(Rounded[v][j][size_t(t)]));
                    break;
                }
            }
            Result[size_t(t)].Vectors.push_back(std::move(Texts));
        }
    }
    return Result;
}

} // namespace tessarin
