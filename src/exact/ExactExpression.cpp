#include "exact/ExactExpression.h"

#include "exact/Algebraic.h"
#include "exact/ExactImpl.h"
#include "exact/ExactLimits.h"
#include "exact/Rational.h"

#include <cstdlib>
#include <string>

namespace tessarin::detail {

namespace {

// Text that is no expression: the reading gives up.
struct TNoNumber {};

// The tighter limits of number text (ExactLimits.h) before X op Y.
void RequireTextLimits(const qqbar_struct* X, const qqbar_struct* Y) {
    if (qqbar_is_rational(X) && qqbar_is_rational(Y))
        RequireBinaryWithinLimits(X, Y);
    else
        RequireBinaryWithinLimits(X, Y, MaxExactTextDegree, MaxExactTextHeightBits);
}

[[noreturn]] void NotTakenExactly(std::string_view Power) {
    throw EExactLimit("'" + std::string(Power) +
                      "': only whole powers and ^(1/2) are taken exactly");
}

// A factor's value, and whether it was written as a number right before "i"
// ("4i"): after a "/" such a factor divides by its number alone, so that
// "3/4i" is (3/4)i as complex numbers are written.
struct TFactor {
    calcium::TQqbar Value;
    std::optional<calcium::TQqbar> Coefficient;
};

//   sum     := term (("+" | "-") term)*
//   term    := signed (("*" | "/") signed | implicit)*   implicit: before "(", "sqrt" or "i"
//   signed  := ("+" | "-") signed | power
//   power   := primary ("^" signed)?        the exponent an integer or 1/2
//   primary := decimal "i"? | "i" | "sqrt(" sum ")" | "(" sum ")"
class TParser {
public:
    TParser(std::string_view Text, const TDecimalForm& Form) : FText(Text), FForm(Form) {}

    calcium::TQqbar Whole() {
        calcium::TQqbar V = Sum();
        if (FAt != FText.size()) throw TNoNumber();
        return V;
    }

private:
    char Peek() const { return FAt < FText.size() ? FText[FAt] : '\0'; }
    bool Take(char C) {
        if (Peek() != C) return false;
        ++FAt;
        return true;
    }
    bool TakeWord(std::string_view Word) {
        if (FText.substr(FAt, Word.size()) != Word) return false;
        FAt += Word.size();
        return true;
    }
    bool AtDecimal() const {
        const char C = Peek();
        return (C >= '0' && C <= '9') || (C != '\0' && C == FForm.Point);
    }

    // One level deeper in parentheses or signs.
    struct TDeeper {
        explicit TDeeper(int& Depth) : FDepth(Depth) {
            if (++FDepth > MaxExactNesting)
                throw EExactLimit("The number nests more than " + std::to_string(MaxExactNesting) +
                                  " deep");
        }
        ~TDeeper() { --FDepth; }
        TDeeper(const TDeeper&) = delete;
        TDeeper& operator=(const TDeeper&) = delete;
        int& FDepth;
    };

    calcium::TQqbar Sum() {
        calcium::TQqbar V = Term();
        for (;;) {
            const char Op = Peek();
            if (Op != '+' && Op != '-') return V;
            ++FAt;
            const calcium::TQqbar R = Term();
            RequireTextLimits(V, R);
            if (Op == '+')
                qqbar_add(V, V, R);
            else
                qqbar_sub(V, V, R);
        }
    }

    calcium::TQqbar Term() {
        calcium::TQqbar V = Signed().Value;
        for (;;) {
            const char Op = Peek();
            const bool Implicit = Op == '(' || Op == 'i' || FText.substr(FAt, 4) == "sqrt";
            if (Op != '*' && Op != '/' && !Implicit) return V;
            if (!Implicit) ++FAt;
            TFactor R = Signed();
            if (Op == '/') {
                const calcium::TQqbar& Divisor = R.Coefficient ? *R.Coefficient : R.Value;
                if (qqbar_is_zero(Divisor)) throw TNoNumber();
                RequireTextLimits(V, Divisor);
                qqbar_div(V, V, Divisor);
                if (R.Coefficient) {
                    calcium::TQqbar I;
                    qqbar_i(I);
                    qqbar_mul(V, V, I);
                }
            } else {
                RequireTextLimits(V, R.Value);
                qqbar_mul(V, V, R.Value);
            }
        }
    }

    TFactor Signed() {
        const char Op = Peek();
        if (Op != '+' && Op != '-') return Power();
        ++FAt;
        const TDeeper Deeper(FDepth);
        TFactor F;
        F.Value = Signed().Value;
        if (Op == '-') qqbar_neg(F.Value, F.Value);
        return F;
    }

    TFactor Power() {
        TFactor Base = Primary();
        const std::size_t Start = FAt;
        if (!Take('^')) return Base;
        const calcium::TQqbar Exponent = Signed().Value;
        const std::string_view Written = FText.substr(Start, FAt - Start);
        TFactor F;
        if (!qqbar_is_rational(Exponent)) NotTakenExactly(Written);
        flint::TFmpq Value;
        qqbar_get_fmpq(Value, Exponent);
        const fmpq* E = Value;
        if (fmpz_equal_ui(fmpq_numref(E), 1) && fmpz_equal_ui(fmpq_denref(E), 2)) {
            SquareRoot(F.Value, Base.Value);
            return F;
        }
        if (!fmpz_is_one(fmpq_denref(E))) NotTakenExactly(Written);
        const fmpz* N = fmpq_numref(E);
        if (qqbar_is_zero(Base.Value) && fmpz_sgn(N) < 0) throw TNoNumber();
        // |N| x (bits - 1) bounds the result's bits; 1, -1 and i stay small.
        const long Grows = long(qqbar_degree(Base.Value)) * (qqbar_height_bits(Base.Value) - 1);
        const long Most =
            qqbar_is_rational(Base.Value) ? MaxExactHeightBits : MaxExactTextHeightBits;
        if (fmpz_bits(N) > 20 || Grows * std::labs(fmpz_get_si(N)) > Most)
            throw EExactLimit("The power " + std::string(Written) + " is too large");
        qqbar_pow_si(F.Value, Base.Value, fmpz_get_si(N));
        return F;
    }

    static void SquareRoot(qqbar_struct* Result, const qqbar_struct* X) {
        if (2 * qqbar_degree(X) > MaxExactTextDegree ||
            (!qqbar_is_rational(X) && qqbar_height_bits(X) > MaxExactTextHeightBits))
            throw EExactLimit("The exact value would be too large (the square root of an "
                              "algebraic number of degree " +
                              std::to_string(qqbar_degree(X)) + ")");
        qqbar_sqrt(Result, X);
        RequireWithinLimits(Result);
    }

    TFactor Primary() {
        TFactor F;
        if (Take('(')) {
            const TDeeper Deeper(FDepth);
            F.Value = Sum();
            if (!Take(')')) throw TNoNumber();
            return F;
        }
        if (TakeWord("sqrt(")) {
            const TDeeper Deeper(FDepth);
            const calcium::TQqbar X = Sum();
            if (!Take(')')) throw TNoNumber();
            SquareRoot(F.Value, X);
            return F;
        }
        if (Take('i')) {
            qqbar_i(F.Value);
            return F;
        }
        if (!AtDecimal()) throw TNoNumber();
        const TDecimalScan S = ScanDecimal(FText.substr(FAt), FForm);
        if (S.Length == 0) throw TNoNumber();
        FAt += S.Length;
        qqbar_set_fmpq(F.Value, TExactFlint::Rational(DecimalValue(S)));
        if (Take('i')) {
            F.Coefficient = F.Value;
            calcium::TQqbar I;
            qqbar_i(I);
            qqbar_mul(F.Value, F.Value, I);
        }
        return F;
    }

    std::string_view FText;
    const TDecimalForm& FForm;
    std::size_t FAt = 0;
    int FDepth = 0;
};

} // namespace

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
    if (Text.size() > MaxExactExpressionChars)
        throw EExactLimit("The number is longer than " + std::to_string(MaxExactExpressionChars) +
                          " characters");
    try {
        TParser Parser(Text, Form);
        const calcium::TQqbar V = Parser.Whole();
        RequireWithinLimits(V);
        return NumberOfAlgebraic(V);
    } catch (const TNoNumber&) {
        return std::nullopt;
    }
}

} // namespace tessarin::detail
