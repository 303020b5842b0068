#include "exact/ExactLatex.h"

#include "exact/Algebraic.h"
#include "exact/ExactImpl.h"
#include "exact/Rational.h"

#include <flint/fmpq.h>

namespace tessarin {

namespace {

std::string RationalLatex(const fmpq* Q) {
    std::string Text = RationalText(Q);
    const std::size_t Slash = Text.find('/');
    if (Slash == std::string::npos) return Text;
    const bool Negative = Text[0] == '-';
    const std::size_t From = Negative ? 1 : 0;
    return std::string(Negative ? "-" : "") + "\\frac{" + Text.substr(From, Slash - From) + "}{" +
           Text.substr(Slash + 1) + "}";
}

std::string FexprLatex(const fexpr_struct* E) {
    char* Raw = fexpr_get_str_latex(E, 0);
    std::string Latex(Raw);
    flint_free(Raw);
    return Latex;
}

} // namespace

std::string ExactLatex(const TExactNumber& X) {
    if (X.Domain() == TExactDomain::Rational) return RationalLatex(TExactFlint::Rational(X));
    calcium::TQqbar A;
    AlgebraicOf(A, X);
    // The forms the number text uses (Algebraic.cpp), whose cost stays
    // bounded for numbers within the exact limits.
    constexpr ulong Forms = QQBAR_FORMULA_GAUSSIANS | QQBAR_FORMULA_QUADRATICS |
                            QQBAR_FORMULA_DEPRESSION | QQBAR_FORMULA_DEFLATION |
                            QQBAR_FORMULA_SEPARATION;
    calcium::TFexpr Formula;
    if (qqbar_get_fexpr_formula(Formula, A, Forms)) return FexprLatex(Formula);
    // Calcium misses some numbers shifted by a rational (1+sqrt(2)+sqrt(3)),
    // as the number text knows: X less the mean R of its conjugates,
    // -c[d-1] / (d c[d]), written R + (X - R).
    const qqbar_struct* X0 = A;
    const slong D = qqbar_degree(X0);
    flint::TFmpq Mean;
    fmpq_set_fmpz_frac(Mean, QQBAR_COEFFS(X0) + D - 1, QQBAR_COEFFS(X0) + D);
    flint::TFmpz Degree;
    fmpz_set_si(Degree, D);
    fmpq_div_fmpz(Mean, Mean, Degree);
    fmpq_neg(Mean, Mean);
    if (!fmpq_is_zero(Mean)) {
        calcium::TQqbar Shift, Rest;
        qqbar_set_fmpq(Shift, Mean);
        qqbar_sub(Rest, A, Shift);
        calcium::TFexpr RestFormula;
        if (qqbar_get_fexpr_formula(RestFormula, Rest, Forms)) {
            const std::string Tail = FexprLatex(RestFormula);
            return RationalLatex(Mean) + (Tail[0] == '-' ? " " : " + ") + Tail;
        }
    }
    return X.DecimalText();
}

} // namespace tessarin
