// TTokenValue: the value of one matrix text token, taken a character at a
// time, so that a token of any length can be read in pieces without being
// stored. TokenToElement and the matrix text reader both use it.
//
// The rules: an optional leading sign; digits; at most one point followed by
// digits. A well-formed token gives its digits, gathered into one whole
// number, divided by 10^(digits after the point) and given its sign. At the
// first character that breaks these rules (a later sign, a second point, any
// non-number character) the token's value becomes the whole number gathered
// so far, sign and point disregarded, and the rest is passed over. A sign
// alone is 0.
//   "-2.5" -> -2.5;  "-." -> -0;  "-" -> 0;  "1.5-2" -> 15;  "--5" -> 0
//
// Exponents: a well-formed token with at least one digit, followed by "E" or
// "e", an optional sign and at least one digit, is one number: the digits
// times 10^(exponent - digits after the point), rounded once, with its sign.
// Everything after the exponent's digits is passed over. An "E" not followed
// that way leaves the value of the token before it.
//   "2.5E-7" -> 2.5E-7;  "-1e3" -> -1000;  "2E" and "2E-" -> 2;  "1-2E3" -> 1
#pragma once

#include "text/DigitAccumulator.h"
#include "text/ExactScale.h"
#include "text/NumberGrammar.h"

#include <string_view>

#include <cstdint>

namespace tessarin::detail {

class TTokenValue {
public:
    void Add(char C) {
        switch (FPart) {
        case TPart::Mantissa:
            AddMantissa(C);
            return;
        case TPart::Exponent:
            if (!FExponent.Take(C)) FPart = TPart::Done; // without a digit: no exponent after all
            return;
        case TPart::Done:
            return;
        }
    }

    // True once the digits alone lie beyond the element range: whatever
    // follows, TryValue fails.
    bool Overflowed() const { return FDigits.Overflowed(); }

    // True when an "E" now would start an exponent.
    bool TakesExponent() const { return FPart == TPart::Mantissa && FShape.TakesExponent(); }

    // The token's value. False when it lies beyond the element range: the
    // digits alone overflowed, or the exponent scaled them out of it. A value
    // below the smallest element is a denormal or zero, with its sign.
    bool TryValue(Element& Out) const;

private:
    enum class TPart : uint8_t { Mantissa, Exponent, Done };

    void AddMantissa(char C) {
        if (IsExponentMark(C) && FShape.TakesExponent()) {
            FPart = TPart::Exponent;
            return;
        }
        if (FShape.Broken()) return;
        if (!IsDigitChar(C) && C != '.' && C != '+' && C != '-') {
            FShape.Break();
            return;
        }
        const bool First = !FShape.Any();
        FShape.Add(C);
        if (FShape.Broken()) return;
        if (IsDigitChar(C)) {
            FDigits.Add(C - '0');
            FFraction += FShape.Point() ? 1 : 0;
        } else if (First && C != '.') {
            FSigned = true;
            FNegative = C == '-';
        }
    }

    TTokenShape FShape;
    TDigitAccumulator FDigits;
    int64_t FFraction = 0;     // digits after the point
    TExponentReader FExponent; // after the "E"
    TPart FPart = TPart::Mantissa;
    bool FSigned = false;
    bool FNegative = false;
};

// A fraction p/q as the readers take it: the text up to its one "/" and the
// text after it are each one decimal under Form (ScanDecimal), wholly.
//   "-1.5/4", "1E3/7", "3/-6" -> true;  "1/2/3", "1//2", "/3", "1-2/3", "1/2E" -> false
[[nodiscard]] bool IsFractionToken(std::string_view Text, const TDecimalForm& Form = {});

// The element nearest to the fraction Text (IsFractionToken), its sign that
// of p/q: NearestQuotient's verdict, and Undecided for a text longer than
// MaxFractionChars.
//   "1/3" -> Value, the element nearest to 1/3;  "-3/-6" -> 0.5;  "1/0" -> ZeroDivide
[[nodiscard]] TQuotient FractionValue(std::string_view Text, Element& Out,
                                      const TDecimalForm& Form = {});

} // namespace tessarin::detail
