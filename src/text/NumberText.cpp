#include "text/NumberText.h"

#include "text/DigitAccumulator.h"
#include "text/ElementBits.h"
#include "text/ExactScale.h"
#include "text/NumberGrammar.h"
#include "text/TokenValue.h"

namespace tessarin {

namespace {

// The one piece of global state Tessarin has: the window sets it from the
// user's regional settings.
char GDecimalSeparator = '.';

constexpr uint64_t PowerOfTen(int N) {
    return N == 0 ? 1 : 10 * PowerOfTen(N - 1);
}

// Digits of the decimal form: up to ShownDigits, no trailing zeros, and D,
// the count of digits before the decimal point.
struct TDecimalForm {
    char Digits[ShownDigits];
    int Count;
    int D;
};

TDecimalForm DecimalForm(uint64_t Significand, int BinaryExponent) {
    const detail::TLeadingDigits L = detail::LeadingDigits18(Significand, BinaryExponent);
    // Round to 15 digits by the 16th alone, half up, as the display always has.
    constexpr uint64_t Dropped = PowerOfTen(18 - ShownDigits); // of the 18 leading digits
    uint64_t Q = L.Digits / Dropped;
    int D = L.D;
    if ((L.Digits / (Dropped / 10)) % 10 >= 5 && ++Q == PowerOfTen(ShownDigits)) {
        Q = PowerOfTen(ShownDigits - 1);
        ++D;
    }
    TDecimalForm F;
    for (int i = ShownDigits - 1; i >= 0; --i) {
        F.Digits[i] = char('0' + Q % 10);
        Q /= 10;
    }
    F.Count = ShownDigits;
    while (F.Digits[F.Count - 1] == '0')
        --F.Count;
    F.D = D;
    return F;
}

} // namespace

char DecimalSeparator() {
    return GDecimalSeparator;
}

void SetDecimalSeparator(char C) {
    GDecimalSeparator = C;
}

std::string FormatElement(Element X, int ExponentDigits) {
    return FormatElement(X, ExponentDigits, GDecimalSeparator);
}

std::string FormatElement(Element X, int ExponentDigits, char Point) {
    const detail::TElementBits Bits = detail::SplitElement(X);
    if (Bits.Exponent == 0 || Bits.Significand == 0) return "0"; // zeros and denormals
    const TDecimalForm F = DecimalForm(Bits.Significand, Bits.Exponent - detail::ExponentBias - 63);
    std::string S;
    S.reserve(32);
    if (Bits.Negative) S += '-';
    if (F.D > ShownDigits || F.D < -3) {
        S += F.Digits[0];
        if (F.Count > 1) {
            S += Point;
            S.append(F.Digits + 1, size_t(F.Count - 1));
        }
        S += 'E';
        int Exp = F.D - 1;
        if (Exp < 0) {
            S += '-';
            Exp = -Exp;
        }
        const std::string Number = std::to_string(Exp);
        if (int(Number.size()) < ExponentDigits)
            S.append(size_t(ExponentDigits) - Number.size(), '0');
        S += Number;
    } else if (F.D <= 0) {
        S += '0';
        S += Point;
        S.append(size_t(-F.D), '0');
        S.append(F.Digits, size_t(F.Count));
    } else {
        for (int i = 0; i < F.D; ++i)
            S += i < F.Count ? F.Digits[i] : '0';
        if (F.Count > F.D) {
            S += Point;
            S.append(F.Digits + F.D, size_t(F.Count - F.D));
        }
    }
    return S;
}

Element TextToElement(const std::string& S) {
    const auto Fail = [&S]() {
        throw EConvertError("'" + S + "' is not a valid floating point value");
    };
    const char Sep = GDecimalSeparator;
    const size_t N = S.size();
    size_t i = 0;
    while (i < N && S[i] == ' ')
        ++i;
    bool Negative = false;
    if (i < N && (S[i] == '+' || S[i] == '-')) Negative = S[i++] == '-';
    detail::TDigitAccumulator Digits;
    bool TookMantissa = false;
    for (; i < N && detail::IsDigitChar(S[i]); ++i) {
        Digits.Add(S[i] - '0');
        TookMantissa = true;
    }
    int64_t Fraction = 0;
    if (i < N && S[i] == Sep) {
        ++i;
        TookMantissa = true;
        for (; i < N && detail::IsDigitChar(S[i]); ++i) {
            Digits.Add(S[i] - '0');
            ++Fraction;
        }
    }
    if (!TookMantissa) Fail();
    int64_t Exponent = 0;
    if (i < N && detail::IsExponentMark(S[i])) {
        // Digits are taken while the exponent so far is below 500: the digit
        // that reaches 500 is the last one, and any digit after it is left
        // over. A mark without digits is an exponent of 0.
        detail::TExponentReader Reader({.Limit = 500, .Refuse = true});
        ++i;
        while (i < N && Reader.Take(S[i]))
            ++i;
        Exponent = Reader.Value();
    }
    while (i < N && S[i] == ' ')
        ++i;
    if (i != N || Digits.Overflowed()) Fail();
    Element R = 0;
    if (!detail::ScaleByPowerOfTen(Digits.Value(), Exponent - Fraction, R)) Fail();
    return Negative ? -R : R;
}

Element TokenToElement(const std::string& T) {
    detail::TTokenValue V;
    for (char C : T)
        V.Add(C);
    Element X = 0;
    if (!V.TryValue(X)) RaiseOverflow();
    return X;
}

} // namespace tessarin
