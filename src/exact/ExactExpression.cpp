/*
 * Turns text such as "(1+sqrt(5))/2" into an exact number. LooksLikeExpression first tells such
 * text from plain decimals and fractions by its characters alone. ExpressionValue then hands the
 * text to ReadExpression with TAlgebraicText, whose static functions do each step of the
 * arithmetic on Calcium's algebraic numbers. Binary operations, roots and powers are measured
 * before they run, because Calcium's calls cannot be interrupted. The finished value is measured
 * once more before it becomes a TExactNumber.
 */
#include "exact/ExactExpression.h"

#include "exact/Algebraic.h"
#include "exact/ExactImpl.h"
#include "exact/ExactLimits.h"
#include "exact/ExpressionGrammar.h"
#include "exact/Rational.h"

#include <cstdlib>
#include <string>

namespace tessarin::detail {

namespace {

// The tighter limits of number text (ExactLimits.h) before X op Y.
void RequireTextLimits(const qqbar_struct* X, const qqbar_struct* Y) {
    // One irrational operand is enough to hold the pair to the tighter limits: "1/3+1/7" gets the
    // ordinary ones, "sqrt(2)+1/7" those of text.
    if (qqbar_is_rational(X) && qqbar_is_rational(Y))
        RequireBinaryWithinLimits(X, Y);
    else
        RequireBinaryWithinLimits(X, Y, MaxExactTextDegree, MaxExactTextHeightBits);
}

[[noreturn]] void NotTakenExactly(std::string_view Power) {
    throw EExactLimit("'" + std::string(Power) +
                      "': only whole powers and ^(1/2) are taken exactly");
}

// Expressions in Calcium's algebraic numbers, under the limits of number
// text: the value algebra of ExpressionGrammar.h.
struct TAlgebraicText {
    using TValue = calcium::TQqbar;
    static constexpr bool TakesRadicals = true;

    static TValue FromDecimal(const TDecimalScan& S) {
        TValue V;
        // The number DecimalValue returns is a temporary that lives to the end of this statement,
        // so its fraction must be copied within it.
        qqbar_set_fmpq(V, TExactFlint::Rational(DecimalValue(S)));
        return V;
    }
    // No letter names a value here, so Parameter is never asked.
    static bool IsParameter(char) { return false; }
    static TValue Parameter(char) { throw TNoNumber(); }
    static TValue ImaginaryUnit() {
        TValue V;
        qqbar_i(V);
        return V;
    }
    static void TimesImaginaryUnit(TValue& V) {
        const TValue I = ImaginaryUnit();
        qqbar_mul(V, V, I);
    }

    static void Add(TValue& V, const TValue& R) {
        RequireTextLimits(V, R);
        qqbar_add(V, V, R);
    }
    static void Subtract(TValue& V, const TValue& R) {
        RequireTextLimits(V, R);
        qqbar_sub(V, V, R);
    }
    static void Multiply(TValue& V, const TValue& R) {
        RequireTextLimits(V, R);
        qqbar_mul(V, V, R);
    }
    static void Divide(TValue& V, const TValue& R) {
        // Tested before the division, since qqbar_div ends the program on a zero divisor.
        if (qqbar_is_zero(R)) throw TNoNumber();
        RequireTextLimits(V, R);
        qqbar_div(V, V, R);
    }
    static void Negate(TValue& V) { qqbar_neg(V, V); }

    static TValue SquareRoot(const TValue& X) {
        // A square root at most doubles the degree, so with a limit of 8 an operand of degree 4
        // passes and one of degree 5 is refused.
        if (2 * qqbar_degree(X) > MaxExactTextDegree ||
            (!qqbar_is_rational(X) && qqbar_height_bits(X) > MaxExactTextHeightBits))
            throw EExactLimit("The exact value would be too large (the square root of an "
                              "algebraic number of degree " +
                              std::to_string(qqbar_degree(X)) + ")");
        TValue Result;
        qqbar_sqrt(Result, X);
        RequireWithinLimits(Result);
        return Result;
    }

    static TValue Power(const TValue& Base, const TValue& Exponent, std::string_view Written) {
        // The exponent is judged by its value in lowest terms, not by its spelling: 4/2 counts as
        // the whole power 2, and 2/4 as the square root. 3/2 and -1/2 are refused.
        if (!qqbar_is_rational(Exponent)) NotTakenExactly(Written);
        flint::TFmpq Value;
        qqbar_get_fmpq(Value, Exponent);
        const fmpq* E = Value;
        if (fmpz_equal_ui(fmpq_numref(E), 1) && fmpz_equal_ui(fmpq_denref(E), 2))
            return SquareRoot(Base);
        if (!fmpz_is_one(fmpq_denref(E))) NotTakenExactly(Written);
        const fmpz* N = fmpq_numref(E);
        if (qqbar_is_zero(Base) && fmpz_sgn(N) < 0) throw TNoNumber();
        // |N| x (bits - 1) bounds the result's bits; 1, -1 and i stay small.
        const long Grows = long(qqbar_degree(Base)) * (qqbar_height_bits(Base) - 1);
        const long Most = qqbar_is_rational(Base) ? MaxExactHeightBits : MaxExactTextHeightBits;
        // The bit test comes first, so fmpz_get_si reads only magnitudes below 2^20. For sqrt(2),
        // of degree 2 and height 2 bits, Grows is 2 x (2 - 1) = 2: the 1000th power measures 2000
        // and passes, the 1001st is refused.
        if (fmpz_bits(N) > 20 || Grows * std::labs(fmpz_get_si(N)) > Most)
            throw EExactLimit("The power " + std::string(Written) + " is too large");
        TValue Result;
        qqbar_pow_si(Result, Base, fmpz_get_si(N));
        return Result;
    }
};

} // namespace

// Spelling and order are not checked, so "sq(" passes as well; ReadExpression decides whether the
// text is an expression.
bool LooksLikeExpression(std::string_view Text) {
    bool Marked = false;
    for (std::size_t k = 0; k < Text.size(); ++k) {
        const char C = Text[k];
        if ((C >= '0' && C <= '9') || C == '.' || C == ',' || C == '/' || C == 'e' || C == 'E')
            continue;
        switch (C) {
        case '(':
        case ')':
        case '*':
        case '^':
        case 'i':
        case 's':
        case 'q':
        case 'r':
        case 't':
            Marked = true;
            break;
        case '+':
        case '-':
            if (k > 0 && std::string_view("Ee/+-").find(Text[k - 1]) == std::string_view::npos)
                Marked = true;
            break;
        default:
            return false; // a character the grammar has not: a word, a blank
        }
    }
    return Marked;
}

std::optional<TExactNumber> ExpressionValue(std::string_view Text, const TDecimalForm& Form) {
    TAlgebraicText Algebra;
    const std::optional<calcium::TQqbar> V = ReadExpression(Text, Form, Algebra);
    if (!V) return std::nullopt;
    // Power only estimates its result's size and returns it unmeasured, so the value is measured
    // here.
    RequireWithinLimits(*V);
    return NumberOfAlgebraic(*V);
}

} // namespace tessarin::detail
