#include "analysis/ExactValue.h"

#include "analysis/DecimalRounding.h"

#include "base/Errors.h"

#include <cmath>
#include <cstdint>

namespace tessarin {

namespace {

bool IsDigit(char C) {
    return C >= '0' && C <= '9';
}

[[noreturn]] void NotNormalForm(std::string_view Text) {
    throw EError("'" + std::string(Text) + "' is not a number in normal form");
}

} // namespace

void NormalFormToRational(fmpq* Result, std::string_view Text) {
    size_t I = 0;
    const bool Negative = I < Text.size() && Text[I] == '-';
    if (Negative) ++I;
    std::string Digits;
    long FractionDigits = 0;
    bool SeenSeparator = false;
    for (; I < Text.size() && Text[I] != 'E'; ++I) {
        const char C = Text[I];
        if (IsDigit(C)) {
            Digits += C;
            if (SeenSeparator) ++FractionDigits;
        } else if (!SeenSeparator && C != '-') {
            SeenSeparator = true;
        } else {
            NotNormalForm(Text);
        }
    }
    if (Digits.empty() || Digits.size() > 40) NotNormalForm(Text);
    long Exponent = 0;
    if (I < Text.size()) { // at "E"
        ++I;
        const bool NegativeExponent = I < Text.size() && Text[I] == '-';
        if (NegativeExponent) ++I;
        if (I == Text.size() || Text.size() - I > 6) NotNormalForm(Text);
        for (; I < Text.size(); ++I) {
            if (!IsDigit(Text[I])) NotNormalForm(Text);
            Exponent = Exponent * 10 + (Text[I] - '0');
        }
        if (NegativeExponent) Exponent = -Exponent;
    }
    flint::TFmpz Numerator;
    fmpz_set_str(Numerator, Digits.c_str(), 10);
    if (Negative) fmpz_neg(Numerator, Numerator);
    ScaledByPowerOfTen(Result, Numerator, Exponent - FractionDigits);
}

void ElementToRational(fmpq* Result, Element X) {
    if (X == 0) {
        fmpq_zero(Result);
        return;
    }
    int Exponent = 0;
    const Element Fraction = std::frexp(std::fabs(X), &Exponent); // in [0.5, 1)
    // 64 significant bits: the scaled fraction is an exact integer.
    const auto Significand = static_cast<uint64_t>(std::ldexp(Fraction, 64));
    flint::TFmpz N;
    fmpz_set_ui(N, Significand);
    if (X < 0) fmpz_neg(N, N);
    fmpz_set(fmpq_numref(Result), N);
    fmpz_one(fmpq_denref(Result));
    const long Shift = long(Exponent) - 64;
    if (Shift >= 0)
        fmpq_mul_2exp(Result, Result, static_cast<flint_bitcnt_t>(Shift));
    else
        fmpq_div_2exp(Result, Result, static_cast<flint_bitcnt_t>(-Shift));
}

std::string RationalText(const fmpq* Value) {
    char* Raw = fmpq_get_str(nullptr, 10, Value);
    std::string Text(Raw);
    flint_free(Raw);
    return Text;
}

} // namespace tessarin
