// The one grammar of exact number text, internal to the exact layer: the
// expressions of ExactText.h (ExactExpression.cpp, values in Calcium) and
// the entries with parameters of Parametric.h (rational functions), read by
// one walk over the text. What a reading computes in is its algebra; the
// walk knows only the text.
#pragma once

#include "exact/ExactLimits.h"
#include "text/NumberGrammar.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tessarin::detail {

// Text that is no expression, or one that divides by 0: the reading gives
// up. Algebras raise it too (a quotient by 0, 0 to a negative power).
struct TNoNumber {};

// A value algebra TAlgebra has
//   TValue                                the values, copyable
//   static constexpr bool TakesRadicals   whether "i" and "sqrt" are numbers
//   TValue FromDecimal(const TDecimalScan&)
//   bool IsParameter(char) const          a one-letter name it takes
//   TValue Parameter(char)                the value of such a name
//   void Add(TValue&, const TValue&), Subtract, Multiply, Divide (raising
//       TNoNumber for 0), Negate(TValue&)
//   TValue Power(const TValue& Base, const TValue& Exponent,
//       std::string_view Written)         Written is "^..." as it stands
// and, with TakesRadicals, TValue ImaginaryUnit(), TValue SquareRoot(const
// TValue&) and void TimesImaginaryUnit(TValue&); without, [[noreturn]] void
// RefuseRadicals() for text that has "i" or "sqrt" where a factor starts.
// Each raises EExactLimit for what passes its own limits.
//
//   sum     := term (("+" | "-") term)*
//   term    := signed (("*" | "/") signed | implicit)*   implicit: before "(", "sqrt", "i" or a
//   parameter signed  := ("+" | "-") signed | power power   := primary ("^" signed)?        the
//   exponent as the algebra takes it primary := decimal "i"? | "i" | "sqrt(" sum ")" | "(" sum ")"
//   | parameter
template <class TAlgebra> class TExpressionGrammar {
public:
    using TValue = typename TAlgebra::TValue;

    TExpressionGrammar(std::string_view Text, const TDecimalForm& Form, TAlgebra& Algebra)
        : FText(Text), FForm(Form), FA(Algebra) {}

    [[nodiscard]] TValue Whole() {
        TValue V = Sum();
        if (FAt != FText.size()) throw TNoNumber();
        return V;
    }

private:
    // A factor's value, and whether it was written as a number right before
    // "i" ("4i"): after a "/" such a factor divides by its number alone, so
    // that "3/4i" is (3/4)i as complex numbers are written.
    struct TFactor {
        TValue Value;
        std::optional<TValue> Coefficient;
    };

    char Peek() const { return FAt < FText.size() ? FText[FAt] : '\0'; }
    bool Take(char C) {
        if (Peek() != C) return false;
        ++FAt;
        return true;
    }
    bool AtWord(std::string_view Word) const { return FText.substr(FAt, Word.size()) == Word; }
    bool TakeWord(std::string_view Word) {
        if (!AtWord(Word)) return false;
        FAt += Word.size();
        return true;
    }
    bool AtDecimal() const {
        const char C = Peek();
        return (C >= '0' && C <= '9') || (C != '\0' && C == FForm.Point);
    }
    bool AtRadical() const { return Peek() == 'i' || AtWord("sqrt"); }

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

    TValue Sum() {
        TValue V = Term();
        for (;;) {
            const char Op = Peek();
            if (Op != '+' && Op != '-') return V;
            ++FAt;
            const TValue R = Term();
            if (Op == '+')
                FA.Add(V, R);
            else
                FA.Subtract(V, R);
        }
    }

    TValue Term() {
        TValue V = Signed().Value;
        for (;;) {
            const char Op = Peek();
            const bool Implicit =
                Op == '(' || FA.IsParameter(Op) || (TAlgebra::TakesRadicals && AtRadical());
            if (Op != '*' && Op != '/' && !Implicit) return V;
            if (!Implicit) ++FAt;
            const TFactor R = Signed();
            if (Op != '/') {
                FA.Multiply(V, R.Value);
            } else if constexpr (TAlgebra::TakesRadicals) {
                FA.Divide(V, R.Coefficient ? *R.Coefficient : R.Value);
                if (R.Coefficient) FA.TimesImaginaryUnit(V);
            } else {
                FA.Divide(V, R.Value);
            }
        }
    }

    TFactor Signed() {
        const char Op = Peek();
        if (Op != '+' && Op != '-') return Power();
        ++FAt;
        const TDeeper Deeper(FDepth);
        TValue V = Signed().Value;
        if (Op == '-') FA.Negate(V);
        return {std::move(V), std::nullopt};
    }

    TFactor Power() {
        TFactor Base = Primary();
        const std::size_t Start = FAt;
        if (!Take('^')) return Base;
        const TValue Exponent = Signed().Value;
        return {FA.Power(Base.Value, Exponent, FText.substr(Start, FAt - Start)), std::nullopt};
    }

    TFactor Primary() {
        if (Take('(')) {
            const TDeeper Deeper(FDepth);
            TValue V = Sum();
            if (!Take(')')) throw TNoNumber();
            return {std::move(V), std::nullopt};
        }
        if constexpr (TAlgebra::TakesRadicals) {
            if (TakeWord("sqrt(")) {
                const TDeeper Deeper(FDepth);
                const TValue X = Sum();
                if (!Take(')')) throw TNoNumber();
                return {FA.SquareRoot(X), std::nullopt};
            }
            if (Take('i')) return {FA.ImaginaryUnit(), std::nullopt};
        } else if (AtRadical()) {
            FA.RefuseRadicals();
        }
        if (FA.IsParameter(Peek())) return {Parameter(), std::nullopt};
        if (!AtDecimal()) throw TNoNumber();
        const TDecimalScan S = ScanDecimal(FText.substr(FAt), FForm);
        if (S.Length == 0) throw TNoNumber();
        FAt += S.Length;
        TValue V = FA.FromDecimal(S);
        if constexpr (TAlgebra::TakesRadicals) {
            if (Take('i')) {
                TFactor F{V, V};
                FA.TimesImaginaryUnit(F.Value);
                return F;
            }
        }
        return {std::move(V), std::nullopt};
    }

    // Two letters side by side ("kk") are a product written short; more
    // ("hello") are a word.
    TValue Parameter() {
        const char C = Peek();
        ++FAt;
        const char Next = Peek();
        const char Third = FAt + 1 < FText.size() ? FText[FAt + 1] : '\0';
        if (Next >= 'a' && Next <= 'z' && Third >= 'a' && Third <= 'z') throw TNoNumber();
        if (FA.IsParameter(Next) || Next == 'i' || Next == 'e')
            throw EExactLimit("'" + std::string(FText.substr(FAt - 1, 2)) +
                              "': parameters are one letter each; write a product with * (" +
                              std::string(1, C) + '*' + std::string(1, Peek()) + ")");
        return FA.Parameter(C);
    }

    std::string_view FText;
    const TDecimalForm& FForm;
    TAlgebra& FA;
    std::size_t FAt = 0;
    int FDepth = 0;
};

// The value of Text in Algebra, or empty when it is no expression or
// divides by 0. Raises EExactLimit past MaxExactExpressionChars, past
// MaxExactNesting and where the algebra does.
template <class TAlgebra>
[[nodiscard]] std::optional<typename TAlgebra::TValue>
ReadExpression(std::string_view Text, const TDecimalForm& Form, TAlgebra& Algebra) {
    if (Text.size() > MaxExactExpressionChars)
        throw EExactLimit("The number is longer than " + std::to_string(MaxExactExpressionChars) +
                          " characters");
    try {
        return TExpressionGrammar<TAlgebra>(Text, Form, Algebra).Whole();
    } catch (const TNoNumber&) {
        return std::nullopt;
    }
}

} // namespace tessarin::detail
