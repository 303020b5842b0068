#include "analysis/ExactValue.h"

#include "analysis/DecimalRounding.h"

#include "base/Errors.h"
#include "text/NumberGrammar.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tessarin {

namespace {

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
        if (detail::IsDigitChar(C)) {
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
    if (I < Text.size()) { // at "E": "-" or no sign, 1 to 6 digits, the end
        detail::TExponentReader Reader({.PlusSign = false});
        for (++I; I < Text.size(); ++I)
            if (!Reader.Take(Text[I])) NotNormalForm(Text);
        if (!Reader.HasDigits() || Reader.DigitCount() > 6) NotNormalForm(Text);
        Exponent = Reader.Value();
    }
    flint::TFmpz Numerator;
    fmpz_set_str(Numerator, Digits.c_str(), 10);
    if (Negative) fmpz_neg(Numerator, Numerator);
    ScaledByPowerOfTen(Result, Numerator, Exponent - FractionDigits);
}

void ExactTextToRational(fmpq* Result, std::string_view Text) {
    const size_t Slash = Text.find('/');
    if (Slash == std::string_view::npos) {
        NormalFormToRational(Result, Text);
        return;
    }
    // "+3/4" too: tessarin-cli's reader takes a "+" before a number.
    if (!detail::IsFractionText(Text, true))
        throw EError("'" + std::string(Text) + "' is not a fraction");
    const bool Negative = Text[0] == '-';
    const size_t Sign = Text[0] == '-' || Text[0] == '+' ? 1 : 0;
    const std::string_view Num = Text.substr(Sign, Slash - Sign);
    const std::string_view Den = Text.substr(Slash + 1);
    flint::TFmpz P, Q;
    fmpz_set_str(P, std::string(Num).c_str(), 10);
    fmpz_set_str(Q, std::string(Den).c_str(), 10);
    if (Negative) fmpz_neg(P, P);
    fmpq_set_fmpz_frac(Result, P, Q); // canonicalises
}

Element RationalToElement(const fmpq* Value) {
    if (fmpq_is_zero(Value)) return 0;
    // Value = Q * 2^Shift + a remainder, with Q of 64 bits (fewer where the
    // result is a denormal), then Q rounded by the remainder.
    constexpr long Bits = 64;
    constexpr long LowestShift = -16445; // the last bit of the smallest denormal
    flint::TFmpz Num, Den, Q, R;
    fmpz_abs(Num, fmpq_numref(Value));
    const long Estimate = long(fmpz_bits(Num)) - long(fmpz_bits(fmpq_denref(Value))) - Bits;
    long Shift = std::max(Estimate - 1, LowestShift);
    for (;;) {
        fmpz_abs(Num, fmpq_numref(Value));
        fmpz_set(Den, fmpq_denref(Value));
        if (Shift < 0)
            fmpz_mul_2exp(Num, Num, ulong(-Shift));
        else
            fmpz_mul_2exp(Den, Den, ulong(Shift));
        fmpz_fdiv_qr(Q, R, Num, Den);
        if (long(fmpz_bits(Q)) <= Bits) break;
        ++Shift; // the estimate is one short at most twice
    }
    // Ties to even: up when 2R > Den, or 2R == Den and Q is odd.
    fmpz_mul_2exp(R, R, 1);
    const int Half = fmpz_cmp(R, Den);
    if (Half > 0 || (Half == 0 && fmpz_is_odd(Q))) fmpz_add_ui(Q, Q, 1);
    // Q may now be 2^64, still exact as an element. A shift beyond the range
    // overflows either way; the cut only keeps it an int.
    const int Exponent = int(std::clamp(Shift, -100000L, 100000L));
    const Element X = fmpz_bits(Q) > Bits
                          ? std::ldexp(Element(1), int(Bits) + Exponent)
                          : std::ldexp(static_cast<Element>(fmpz_get_ui(Q)), Exponent);
    if (std::isinf(X)) RaiseOverflow();
    return fmpz_sgn(fmpq_numref(Value)) < 0 ? -X : X;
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

TFractionMatrix FractionsOf(const flint::TFmpqMat& M) {
    TFractionMatrix Result;
    Result.Rows = int(M.Rows());
    Result.Cols = int(M.Cols());
    Result.Cells.reserve(size_t(Result.Rows) * size_t(Result.Cols));
    for (long r = 0; r < M.Rows(); ++r)
        for (long c = 0; c < M.Cols(); ++c)
            Result.Cells.push_back(RationalText(M.At(r, c)));
    return Result;
}

} // namespace tessarin
