#include "exact/Algebraic.h"

#include "base/Errors.h"
#include "exact/ExactExpression.h"
#include "exact/ExactImpl.h"
#include "exact/ExactLimits.h"
#include "exact/Rational.h"

#include <acb.h>
#include <arb.h>

#include <algorithm>
#include <string>

namespace tessarin {

bool ClosedFormula(fexpr_struct* Formula, flint::TFmpq& Shift, const qqbar_struct* X) {
    // Square roots only: the cubic and quartic formulas write cube roots,
    // which the grammar does not read back exactly; these forms' cost stays
    // bounded for numbers within the exact limits.
    constexpr ulong Forms = QQBAR_FORMULA_GAUSSIANS | QQBAR_FORMULA_QUADRATICS |
                            QQBAR_FORMULA_DEPRESSION | QQBAR_FORMULA_DEFLATION |
                            QQBAR_FORMULA_SEPARATION;
    fmpq_zero(Shift);
    if (qqbar_get_fexpr_formula(Formula, X, Forms)) return true;
    // Calcium 0.4 misses some numbers shifted by a rational (1+sqrt(2)+sqrt(3)
    // but not sqrt(2)+sqrt(3)): try X less the mean R of its conjugates,
    // -c[d-1] / (d c[d]), and write R + (X - R).
    const slong D = qqbar_degree(X);
    fmpq_set_fmpz_frac(Shift, QQBAR_COEFFS(X) + D - 1, QQBAR_COEFFS(X) + D);
    flint::TFmpz Degree;
    fmpz_set_si(Degree, D);
    fmpq_div_fmpz(Shift, Shift, Degree);
    fmpq_neg(Shift, Shift);
    if (fmpq_is_zero(Shift)) return false;
    calcium::TQqbar Rational, Rest;
    qqbar_set_fmpq(Rational, Shift);
    qqbar_sub(Rest, X, Rational);
    return qqbar_get_fexpr_formula(Formula, Rest, Forms) != 0;
}

namespace {

// A piece of written text and how tightly it binds, so that a piece goes in
// parentheses exactly where the reader would group it otherwise.
enum TLevel : int { Sum = 1, Product = 2, Negated = 3, Power = 4, Atom = 5 };

struct TWritten {
    std::string Text;
    int Level = Atom;
};

std::string Grouped(const TWritten& W, int Least) {
    return W.Level >= Least ? W.Text : "(" + W.Text + ")";
}

// The reading of a formula Calcium wrote, in the grammar of ExactText.h;
// empty for anything outside it (a cube root, an exponential).
std::optional<TWritten> Written(const fexpr_struct* E) {
    if (fexpr_is_integer(E)) {
        flint::TFmpz N;
        fexpr_get_fmpz(N, E);
        char* Raw = fmpz_get_str(nullptr, 10, N);
        std::string Text(Raw);
        flint_free(Raw);
        return TWritten{Text, fmpz_sgn(N) < 0 ? Negated : Atom};
    }
    if (fexpr_is_builtin_symbol(E, FEXPR_NumberI)) return TWritten{"i", Atom};
    if (!fexpr_is_any_builtin_call(E)) return std::nullopt;
    const slong N = fexpr_nargs(E);
    std::vector<TWritten> Args;
    for (slong k = 0; k < N; ++k) {
        fexpr_t Arg;
        fexpr_view_arg(Arg, E, k);
        std::optional<TWritten> W = Written(Arg);
        if (!W) return std::nullopt;
        Args.push_back(std::move(*W));
    }
    if (fexpr_is_builtin_call(E, FEXPR_Sqrt) && N == 1)
        return TWritten{"sqrt(" + Args[0].Text + ")", Atom};
    if (fexpr_is_builtin_call(E, FEXPR_Neg) && N == 1)
        return TWritten{"-" + Grouped(Args[0], Power), Negated};
    if (fexpr_is_builtin_call(E, FEXPR_Add) && N >= 1) {
        std::string Text = Args[0].Text;
        for (slong k = 1; k < N; ++k)
            Text += (Args[size_t(k)].Text[0] == '-' ? "" : "+") + Args[size_t(k)].Text;
        return TWritten{Text, Sum};
    }
    if (fexpr_is_builtin_call(E, FEXPR_Sub) && N == 2) {
        const bool Plain = Args[1].Level >= Product && Args[1].Text[0] != '-';
        return TWritten{Args[0].Text + "-" + (Plain ? Args[1].Text : "(" + Args[1].Text + ")"),
                        Sum};
    }
    if (fexpr_is_builtin_call(E, FEXPR_Mul) && N >= 1) {
        std::string Text = Grouped(Args[0], Product);
        for (slong k = 1; k < N; ++k)
            Text += "*" + Grouped(Args[size_t(k)], Power);
        return TWritten{Text, Product};
    }
    if (fexpr_is_builtin_call(E, FEXPR_Div) && N == 2)
        return TWritten{Grouped(Args[0], Product) + "/" + Grouped(Args[1], Power), Product};
    if (fexpr_is_builtin_call(E, FEXPR_Pow) && N == 2) {
        fexpr_t Exponent;
        fexpr_view_arg(Exponent, E, 1);
        if (Args[1].Text == "1/2") return TWritten{"sqrt(" + Args[0].Text + ")", Atom};
        if (!fexpr_is_integer(Exponent)) return std::nullopt;
        return TWritten{Grouped(Args[0], Atom) + "^" + Grouped(Args[1], Atom), Power};
    }
    return std::nullopt;
}

// Calcium's formula for X in the forms asked, as the grammar writes it.
std::optional<TWritten> FormulaOf(const qqbar_struct* X) {
    if (qqbar_is_rational(X)) {
        flint::TFmpq Q;
        qqbar_get_fmpq(Q, X);
        const std::string Text = RationalText(Q);
        return TWritten{Text, Text[0] == '-'                        ? Negated
                              : Text.find('/') != std::string::npos ? Product
                                                                    : Atom};
    }
    calcium::TFexpr Formula;
    flint::TFmpq Shift;
    if (!ClosedFormula(Formula, Shift, X)) return std::nullopt;
    std::optional<TWritten> W = Written(Formula);
    if (!W || fmpq_is_zero(Shift)) return W;
    return TWritten{RationalText(Shift) + (W->Text[0] == '-' ? "" : "+") + W->Text, Sum};
}

// a + bi for rational a and b.
std::string GaussianText(const qqbar_struct* X) {
    // X = (-b +- sqrt(b^2 - 4ac)) / 2c, the square root of a negative square.
    const fmpz* Coeffs = QQBAR_COEFFS(X);
    flint::TFmpz Two, Root, Product;
    fmpz_mul_ui(Two, Coeffs + 2, 2);
    fmpz_mul(Root, Coeffs, Coeffs + 2);
    fmpz_mul_ui(Root, Root, 4);
    fmpz_submul(Root, Coeffs + 1, Coeffs + 1);
    fmpz_sqrt(Root, Root);
    if (qqbar_sgn_im(X) < 0) fmpz_neg(Root, Root);
    flint::TFmpq ReValue, ImValue;
    fmpz_neg(Product, Coeffs + 1);
    fmpq_set_fmpz_frac(ReValue, Product, Two);
    fmpq_set_fmpz_frac(ImValue, Root, Two);
    const fmpq* A = ReValue;
    const fmpq* B = ImValue;
    std::string Imaginary;
    if (fmpq_is_one(B))
        Imaginary = "i";
    else if (fmpz_equal_si(fmpq_numref(B), -1) && fmpz_is_one(fmpq_denref(B)))
        Imaginary = "-i";
    else
        Imaginary = RationalText(B) + "i";
    if (fmpq_is_zero(A)) return Imaginary;
    return RationalText(A) + (Imaginary[0] == '-' ? "" : "+") + Imaginary;
}

std::string BallText(const arb_struct* X) {
    char* Raw = arb_get_str(X, 15, ARB_STR_NO_RADIUS);
    std::string Text(Raw);
    flint_free(Raw);
    // "1.00000000000000" is 1.0, "2.50000000000000e+20" 2.5e+20: one digit
    // after the point stays, so that a decimal never looks like an exact
    // number ("2" or "3+2i" would read back as one).
    const std::size_t Mark = std::min(Text.find('e'), Text.size());
    const std::size_t Point = Text.find('.');
    if (Point < Mark) {
        const std::size_t End = std::max(Text.find_last_not_of('0', Mark - 1), Point + 1);
        Text.erase(End + 1, Mark - End - 1);
    }
    return Text;
}

} // namespace

TExactDomain DomainOf(const qqbar_struct* X) {
    if (qqbar_is_rational(X)) return TExactDomain::Rational;
    if (qqbar_is_real(X)) return TExactDomain::RealAlgebraic;
    // A non-real root of c x^2 + b x + a is (-b +- sqrt(b^2 - 4ac)) / 2c:
    // Gaussian when 4ac - b^2 is a square. Nothing of higher degree is.
    if (qqbar_degree(X) != 2) return TExactDomain::Algebraic;
    flint::TFmpz Discriminant, Product;
    const fmpz* A = QQBAR_COEFFS(X);
    fmpz_mul(Discriminant, A + 1, A + 1);
    fmpz_mul(Product, A, A + 2);
    fmpz_submul_ui(Discriminant, Product, 4);
    fmpz_neg(Discriminant, Discriminant);
    return fmpz_is_square(Discriminant) ? TExactDomain::Gaussian : TExactDomain::Algebraic;
}

TExactNumber NumberOfAlgebraic(const qqbar_struct* X) {
    if (qqbar_is_rational(X)) {
        flint::TFmpq Q;
        qqbar_get_fmpq(Q, X);
        return TExactFlint::Number(Q);
    }
    auto Impl = std::make_shared<TExactNumber::TImpl>();
    Impl->Domain = DomainOf(X);
    qqbar_set(*(Impl->A = std::make_unique<calcium::TQqbar>()), X);
    return TExactFlint::Number(std::move(Impl));
}

void AlgebraicOf(qqbar_struct* Result, const TExactNumber& X) {
    if (X.Domain() == TExactDomain::Rational)
        qqbar_set_fmpq(Result, TExactFlint::Rational(X));
    else
        qqbar_set(Result, *TExactFlint::Inside(X).A);
}

void RequireWithinLimits(const qqbar_struct* X) {
    if (qqbar_degree(X) > MaxExactDegree)
        throw EExactLimit("The exact value is too large (an algebraic number of degree " +
                          std::to_string(qqbar_degree(X)) + "; the limit is " +
                          std::to_string(MaxExactDegree) + ")");
    if (qqbar_height_bits(X) > MaxExactHeightBits)
        throw EExactLimit("The exact value is too large (about " +
                          std::to_string(qqbar_height_bits(X)) + " bits; the limit is " +
                          std::to_string(MaxExactHeightBits) + ")");
}

void RequireBinaryWithinLimits(const qqbar_struct* X, const qqbar_struct* Y, long MaxDegree,
                               long MaxHeightBits) {
    if (!qqbar_binop_within_limits(X, Y, MaxDegree, MaxHeightBits))
        throw EExactLimit("The exact value would be too large (algebraic numbers of degree " +
                          std::to_string(qqbar_degree(X)) + " and " +
                          std::to_string(qqbar_degree(Y)) + "; the limit is degree " +
                          std::to_string(MaxDegree) + ")");
}

namespace {
std::optional<std::string> UnreadClosedForm(const qqbar_struct* X);
} // namespace

std::optional<std::string> ClosedFormText(const qqbar_struct* X) {
    switch (DomainOf(X)) {
    case TExactDomain::Rational: {
        flint::TFmpq Q;
        qqbar_get_fmpq(Q, X);
        return RationalText(Q);
    }
    case TExactDomain::Gaussian:
        return GaussianText(X);
    default:
        break;
    }
    std::optional<std::string> Text = UnreadClosedForm(X);
    // A closed form is one only if it reads back, within the limits of
    // number text (ExactLimits.h): else the certified decimal stands.
    if (!Text) return std::nullopt;
    try {
        const std::optional<TExactNumber> Back = detail::ExpressionValue(*Text, {});
        calcium::TQqbar Y;
        if (!Back) return std::nullopt;
        AlgebraicOf(Y, *Back);
        if (!qqbar_equal(X, Y)) return std::nullopt;
    } catch (const EExactLimit&) {
        return std::nullopt;
    }
    return Text;
}

namespace {

std::optional<std::string> UnreadClosedForm(const qqbar_struct* X) {
    if (std::optional<TWritten> W = FormulaOf(X)) return W->Text;
    // Its parts have degree up to the square of its own: only small ones.
    if (qqbar_is_real(X) || qqbar_degree(X) > 4) return std::nullopt;
    // A complex number Calcium finds no formula for may still have one for
    // each part: RE+IM*i.
    calcium::TQqbar Re, Im;
    qqbar_re_im(Re, Im, X);
    const std::optional<TWritten> R = FormulaOf(Re), I = FormulaOf(Im);
    if (!R || !I) return std::nullopt;
    const std::string Imaginary = I->Text == "1"    ? "i"
                                  : I->Text == "-1" ? "-i"
                                  : I->Level == Negated
                                      ? "-" + Grouped({I->Text.substr(1), Atom}, Product) + "*i"
                                      : Grouped(*I, Product) + "*i";
    if (qqbar_is_zero(Re)) return Imaginary;
    return R->Text + (Imaginary[0] == '-' ? "" : "+") + Imaginary;
}

} // namespace

std::string DecimalText(const qqbar_struct* X) {
    acb_t Z;
    acb_init(Z);
    // 15 digits need about 50 bits; the rest keeps the enclosure narrow.
    qqbar_get_acb(Z, X, 128);
    std::string Text = BallText(acb_realref(Z));
    if (!qqbar_is_real(X)) {
        calcium::TQqbar Re, Im;
        qqbar_re_im(Re, Im, X);
        const std::string ImText = BallText(acb_imagref(Z)) + "i";
        Text = qqbar_is_zero(Re) ? ImText : Text + (ImText[0] == '-' ? "" : "+") + ImText;
    }
    acb_clear(Z);
    return Text;
}

std::string AlgebraicText(const qqbar_struct* X) {
    if (std::optional<std::string> Closed = ClosedFormText(X)) return *Closed;
    return DecimalText(X);
}

Element AlgebraicNearest(const qqbar_struct* X) {
    if (!qqbar_is_real(X)) throw ENotReal();
    if (qqbar_is_rational(X)) {
        flint::TFmpq Q;
        qqbar_get_fmpq(Q, X);
        return RationalToElement(Q);
    }
    arb_t Ball;
    arf_t End;
    arb_init(Ball);
    arf_init(End);
    flint::TFmpq Low, High;
    Element Nearest = 0;
    // An irrational number lies on no rounding boundary, so some width
    // settles it; 64 significant bits and the exponent need about 128.
    for (slong Bits = 128;; Bits *= 2) {
        qqbar_get_arb(Ball, X, Bits);
        arb_get_lbound_arf(End, Ball, Bits);
        arf_get_fmpq(Low, End);
        arb_get_ubound_arf(End, Ball, Bits);
        arf_get_fmpq(High, End);
        try {
            Nearest = RationalToElement(Low);
            if (RationalToElement(High) == Nearest || Bits >= (1 << 16)) break;
        } catch (...) {
            arb_clear(Ball);
            arf_clear(End);
            throw;
        }
    }
    arb_clear(Ball);
    arf_clear(End);
    return Nearest;
}

} // namespace tessarin
