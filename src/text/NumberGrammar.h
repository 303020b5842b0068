// The pieces of number text that every reader shares: digits, the shape of a
// matrix text token, the exponent suffix and the fraction p/q. Each reader keeps its own rules
// around them (which signs, which decimal point, blanks, how far an exponent's value may grow);
// those differences are the parameters here.
//
// The exponent: "E" or "e", an optional "+" or "-", digits. Readers that
// insist on a digit test HasDigits(); the grid's cell text and table cells
// also take a mark with no digit after it ("1E" is 1).
//   ExponentLength("2.5E-7x", 3) -> 3;  ExponentLength("2E-", 1) -> 0
//   ExponentLength("1e+5", 1, {.LowerMark = false}) -> 0
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tessarin::detail {

inline bool IsDigitChar(char C) {
    return C >= '0' && C <= '9';
}

inline bool IsExponentMark(char C) {
    return C == 'E' || C == 'e';
}

// The length of the run of digits at Text[At] (0 when At is past the end).
//   DigitRun("12.5", 0) -> 2;  DigitRun("12.5", 2) -> 0
[[nodiscard]] inline std::size_t DigitRun(std::string_view Text, std::size_t At) {
    std::size_t N = 0;
    while (At + N < Text.size() && IsDigitChar(Text[At + N]))
        ++N;
    return N;
}

// The mantissa of matrix text tokens and of tessarin-cli's decimals: whether
// the number characters of a token so far keep to the first rule (an
// optional leading sign, digits, at most one point), and whether a digit was
// among them. Together they decide if an "E" after them starts an exponent.
// Fed number characters only.
//   "-1.5" -> TakesExponent;  "." and "-" -> no digit;  "1-2", "1.2.3" -> broken
class TTokenShape {
public:
    void Add(char C) {
        if (IsDigitChar(C)) {
            FDigit = true;
        } else if (C == '.') {
            FBroken = FBroken || FPoint;
            FPoint = true;
        } else {
            FBroken = FBroken || FAny; // a sign counts only as the first character
        }
        FAny = true;
    }
    void Break() { FBroken = true; }

    bool Any() const { return FAny; }
    bool Broken() const { return FBroken; }
    bool Digit() const { return FDigit; }
    bool Point() const { return FPoint; }
    bool TakesExponent() const { return FDigit && !FBroken; }

private:
    bool FAny = false;
    bool FPoint = false;
    bool FDigit = false;
    bool FBroken = false;
};

// What an exponent may look like in one reader.
struct TExponentForm {
    bool LowerMark = true; // "e" marks an exponent as "E" does
    bool PlusSign = true;  // "+" may follow the mark, not only "-"
    // Digits are taken while the value so far is below Limit. Past it, with
    // Refuse false, every further digit still belongs to the exponent and the
    // value stays where it got to (10^14 lies far beyond any exponent that
    // still matters, so no run of digits overflows); with Refuse true the
    // next digit is not taken (the grid's cell text stops at 500, and the
    // digit left over makes it no number).
    int64_t Limit = 100000000000000LL; // 10^14
    bool Refuse = false;
};

// The exponent after its mark, a character at a time, so that a reader
// that takes text in pieces can leave it half read at the end of a piece.
//   Take('-'), Take('1'), Take('2') -> all true, Value() -12;  then Take('x') -> false
//   Take('+'), Take('+') -> true, false (HasDigits() false)
class TExponentReader {
public:
    TExponentReader() = default;
    explicit TExponentReader(const TExponentForm& Form) : FForm(Form) {}

    // True when C belongs to the exponent (and is taken); false leaves C to
    // the caller, and the exponent ends before it.
    bool Take(char C) {
        if (FDigits == 0 && !FSigned && (C == '-' || (C == '+' && FForm.PlusSign))) {
            FSigned = true;
            FNegative = C == '-';
            return true;
        }
        if (!IsDigitChar(C)) return false;
        if (FValue >= FForm.Limit) {
            if (FForm.Refuse) return false;
        } else {
            FValue = FValue * 10 + (C - '0');
        }
        ++FDigits;
        return true;
    }

    // True once a digit was taken: the exponent is complete.
    bool HasDigits() const { return FDigits > 0; }
    uint64_t DigitCount() const { return FDigits; }
    // The sign taken after the mark, 0 when none.
    char Sign() const { return FSigned ? (FNegative ? '-' : '+') : '\0'; }
    // The exponent's value (0 without digits).
    int64_t Value() const { return FNegative ? -FValue : FValue; }

private:
    TExponentForm FForm;
    int64_t FValue = 0;
    uint64_t FDigits = 0;
    bool FSigned = false;
    bool FNegative = false;
};

// How many characters the exponent at Text[At] takes: the mark, its sign
// and every digit after it; 0 when no exponent with a digit starts there.
//   ("1e+5x", 1) -> 3;  ("1E5.5", 1) -> 2;  ("2E", 1) and ("2E-", 1) -> 0
[[nodiscard]] inline std::size_t ExponentLength(std::string_view Text, std::size_t At,
                                                const TExponentForm& Form = {}) {
    if (At >= Text.size() || !(Text[At] == 'E' || (Form.LowerMark && Text[At] == 'e'))) return 0;
    TExponentReader Exponent(Form);
    std::size_t I = At + 1;
    while (I < Text.size() && Exponent.Take(Text[I]))
        ++I;
    return Exponent.HasDigits() ? I - At : 0;
}

// The decimals of the exact readers (exact/ExactText.h): what may stand
// where, beside the exponent's own form.
struct TDecimalForm {
    char Point = '.';
    // A point with no digit on either side is a number (0), as cell text has it.
    bool PointAlone = false;
    // A mark with no digit after it is an exponent of 0 ("1E" is 1), as cell
    // text has it; otherwise the mark is not part of the decimal.
    bool BareMark = false;
    TExponentForm Exponent{.LowerMark = true, .PlusSign = true};
};

// One decimal at the start of Text: an optional "+" or "-", digits with at
// most one Point (at least one digit, or the point alone where the form
// allows it), an optional exponent. Length is 0 when none starts there.
//   "-1.5E3/4"   -> Length 6, Negative, Whole "1", Fraction "5", Exponent 3
//   ".5", "7."   -> Whole "" and "5";  "7" and ""
//   "1E", "1Ex"  -> Length 1 (BareMark: 2, Exponent 0);  "E5", "-", "" -> Length 0
struct TDecimalScan {
    std::size_t Length = 0;
    bool Negative = false;
    std::string_view Whole;
    std::string_view Fraction;
    int64_t Exponent = 0;
    uint64_t ExponentDigits = 0;
};

[[nodiscard]] inline TDecimalScan ScanDecimal(std::string_view Text,
                                              const TDecimalForm& Form = {}) {
    TDecimalScan S;
    std::size_t I = 0;
    if (I < Text.size() && (Text[I] == '+' || Text[I] == '-')) S.Negative = Text[I++] == '-';
    S.Whole = Text.substr(I, DigitRun(Text, I));
    I += S.Whole.size();
    bool Point = false;
    if (I < Text.size() && Text[I] == Form.Point) {
        Point = true;
        ++I;
        S.Fraction = Text.substr(I, DigitRun(Text, I));
        I += S.Fraction.size();
    }
    if (S.Whole.empty() && S.Fraction.empty() && !(Point && Form.PointAlone)) return {};
    if (I < Text.size() && (Text[I] == 'E' || (Form.Exponent.LowerMark && Text[I] == 'e'))) {
        TExponentReader Reader(Form.Exponent);
        std::size_t J = I + 1;
        while (J < Text.size() && Reader.Take(Text[J]))
            ++J;
        if (Reader.HasDigits() || Form.BareMark) {
            I = J;
            S.Exponent = Reader.Value();
            S.ExponentDigits = Reader.DigitCount();
        }
    }
    S.Length = I;
    return S;
}

// True when Text is a fraction: an optional sign ("-", or "+" too with
// PlusSign), digits, "/", digits that are not all 0.
//   "-3/6", "7/1" -> true;  "1/0", "1/", "/2", "1.5/2" -> false;
//   "+3/4" -> true with PlusSign only
[[nodiscard]] inline bool IsFractionText(std::string_view Text, bool PlusSign) {
    const bool Signed = !Text.empty() && (Text[0] == '-' || (PlusSign && Text[0] == '+'));
    const std::size_t At = Signed ? 1 : 0;
    const std::size_t Numerator = DigitRun(Text, At);
    if (Numerator == 0 || At + Numerator >= Text.size() || Text[At + Numerator] != '/')
        return false;
    const std::string_view Denominator = Text.substr(At + Numerator + 1);
    return !Denominator.empty() && DigitRun(Denominator, 0) == Denominator.size() &&
           Denominator.find_first_not_of('0') != std::string_view::npos;
}

} // namespace tessarin::detail
