#include "analysis/FractionText.h"

#include "text/TableText.h"

#include <algorithm>
#include <cstddef>

namespace tessarin {

namespace {

constexpr size_t LatexDigitsPerLine = 40;

std::string LatexCell(const std::string& Fraction) {
    const bool Negative = !Fraction.empty() && Fraction[0] == '-';
    const size_t Start = Negative ? 1 : 0;
    const size_t Slash = Fraction.find('/');
    std::string Text = Negative ? "-" : "";
    if (Slash == std::string::npos) return Text + LatexDigits(Fraction.substr(Start));
    Text += "\\frac{";
    Text += LatexDigits(Fraction.substr(Start, Slash - Start));
    Text += "}{";
    Text += LatexDigits(Fraction.substr(Slash + 1));
    Text += '}';
    return Text;
}

// A run of digits cut to its ends, with its length.
std::string ShortDigits(const std::string& Digits, size_t Keep) {
    // With Keep = 4, up to 9 digits stay whole; 10 digits become 4 + 4, so a cut hides at least
    // two.
    if (Digits.size() <= 2 * Keep + 1) return Digits;
    return Digits.substr(0, Keep) + "\u2026" + Digits.substr(Digits.size() - Keep) + " (" +
           std::to_string(Digits.size()) + " digits)";
}

bool IsDigit(char C) {
    return C >= '0' && C <= '9';
}

size_t DigitsEnd(const std::string& Text, size_t At) {
    while (At < Text.size() && IsDigit(Text[At]))
        ++At;
    return At;
}

// The end of the number that starts at At (a sign or a digit): digits, then
// either a decimal part and an exponent, or "/" and digits. Decimal is set
// for the first kind.
size_t NumberEnd(const std::string& Text, size_t At, bool& Decimal) {
    size_t End = DigitsEnd(Text, Text[At] == '-' ? At + 1 : At);
    Decimal = End + 1 < Text.size() && Text[End] == '.' && IsDigit(Text[End + 1]);
    if (Decimal) {
        End = DigitsEnd(Text, End + 1);
        if (End < Text.size() && (Text[End] == 'e' || Text[End] == 'E')) {
            size_t Exponent = End + 1;
            if (Exponent < Text.size() && (Text[Exponent] == '+' || Text[Exponent] == '-'))
                ++Exponent;
            if (Exponent < Text.size() && IsDigit(Text[Exponent])) End = DigitsEnd(Text, Exponent);
        }
    } else if (End + 1 < Text.size() && Text[End] == '/' && IsDigit(Text[End + 1])) {
        End = DigitsEnd(Text, End + 1);
    }
    return End;
}

// Whether a number starts at At: a digit not continuing a word or a number,
// or a minus sign just before one that is not a subtraction ("a-1").
bool NumberStarts(const std::string& Text, size_t At) {
    const auto Joins = [&](size_t I) {
        const char C = Text[I];
        return IsDigit(C) || C == '.' || C == '_' || C == '^' || (C >= 'a' && C <= 'z') ||
               (C >= 'A' && C <= 'Z');
    };
    if (At > 0 && Joins(At - 1)) return false;
    if (IsDigit(Text[At])) return true;
    return Text[At] == '-' && At + 1 < Text.size() && IsDigit(Text[At + 1]);
}

// "-p/q", "p" or "-p": a sign, digits, and "/" and digits.
bool IsFraction(const std::string& Text) {
    size_t At = !Text.empty() && Text[0] == '-' ? 1 : 0;
    const size_t Slash = Text.find('/');
    const auto AllDigits = [&](size_t From, size_t To) {
        return From < To && std::all_of(Text.begin() + std::ptrdiff_t(From),
                                        Text.begin() + std::ptrdiff_t(To), IsDigit);
    };
    if (Slash == std::string::npos) return AllDigits(At, Text.size());
    return AllDigits(At, Slash) && AllDigits(Slash + 1, Text.size());
}

} // namespace

std::string LatexDigits(const std::string& Digits) {
    if (Digits.size() <= LatexDigitsPerLine) return Digits;
    const size_t Lines = (Digits.size() + LatexDigitsPerLine - 1) / LatexDigitsPerLine;
    const size_t PerLine = (Digits.size() + Lines - 1) / Lines;
    std::string Text = "\\begin{array}{@{}l@{}}";
    for (size_t i = 0; i < Digits.size(); i += PerLine) {
        if (i > 0) Text += "\\\\\n";
        Text += Digits.substr(i, PerLine);
    }
    return Text + "\\end{array}";
}

bool LatexFits(const TFractionMatrix& M) {
    // A cell's digits, its \frac, its " & " and, for long numbers, the array
    // and a line end for every 40 digits.
    size_t Bytes = 200;
    for (const std::string& Cell : M.Cells)
        Bytes += Cell.size() + Cell.size() / LatexDigitsPerLine * 4 + 60;
    return Bytes <= MaxLatexDisplayBytes;
}

std::string PlainText(const TFractionMatrix& M) {
    std::string Text;
    for (int r = 0; r < M.Rows; ++r) {
        for (int c = 0; c < M.Cols; ++c) {
            if (c > 0) Text += ' ';
            Text += M.At(r, c);
        }
        Text += '\n';
    }
    return Text;
}

std::string LatexText(const TFractionMatrix& M) {
    std::string Text = LatexMatrixBegin(M.Cols) + "\n";
    for (int r = 0; r < M.Rows; ++r) {
        for (int c = 0; c < M.Cols; ++c) {
            if (c > 0) Text += " & ";
            Text += LatexCell(M.At(r, c));
        }
        Text += r + 1 < M.Rows ? " \\\\\n" : "\n";
    }
    return Text + LatexMatrixEnd(M.Cols) + "\n";
}

std::string Abbreviated(const std::string& Fraction, size_t MaxChars) {
    if (Fraction.size() <= MaxChars) return Fraction;
    // A closed form ("(1+sqrt(5))/2", "3/5-4/5i" as the Algebraic page
    // writes them) has its long integers shortened one by one instead.
    if (!IsFraction(Fraction)) return AbbreviatedNumbers(Fraction, MaxChars);
    const bool Negative = !Fraction.empty() && Fraction[0] == '-';
    const size_t Start = Negative ? 1 : 0;
    const size_t Slash = Fraction.find('/');
    const std::string Num =
        Fraction.substr(Start, Slash == std::string::npos ? std::string::npos : Slash - Start);
    std::string Text = Negative ? "-" : "";
    Text += ShortDigits(Num, 4);
    if (Slash != std::string::npos) Text += "/" + ShortDigits(Fraction.substr(Slash + 1), 4);
    return Text;
}

std::string AbbreviatedNumbers(const std::string& Text, size_t MaxChars, bool* Shortened) {
    std::string Result;
    Result.reserve(Text.size());
    size_t At = 0;
    while (At < Text.size()) {
        if (!NumberStarts(Text, At)) {
            Result += Text[At++];
            continue;
        }
        bool Decimal = false;
        const size_t End = NumberEnd(Text, At, Decimal);
        const std::string Number = Text.substr(At, End - At);
        if (!Decimal && Number.size() > MaxChars) {
            Result += Abbreviated(Number, MaxChars);
            if (Shortened) *Shortened = true;
        } else {
            Result += Number;
        }
        At = End;
    }
    return Result;
}

} // namespace tessarin
