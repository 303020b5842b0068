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
    calcium::TFexpr Formula;
    flint::TFmpq Shift;
    if (ClosedFormula(Formula, Shift, A)) {
        std::string Tail = FexprLatex(Formula);
        if (fmpq_is_zero(Shift)) return Tail;
        return RationalLatex(Shift) + (Tail[0] == '-' ? " " : " + ") + Tail;
    }
    return X.DecimalText();
}

} // namespace tessarin
