#include "analysis/FractionText.h"

#include "text/TableText.h"

namespace tessarin {

namespace {

std::string LatexCell(const std::string& Fraction) {
    const size_t Slash = Fraction.find('/');
    if (Slash == std::string::npos) return Fraction;
    const bool Negative = Fraction[0] == '-';
    const std::string Num = Fraction.substr(Negative ? 1 : 0, Slash - (Negative ? 1 : 0));
    std::string Text = Negative ? "-" : "";
    Text += "\\frac{";
    Text += Num;
    Text += "}{";
    Text += Fraction.substr(Slash + 1);
    Text += '}';
    return Text;
}

// A run of digits cut to its ends, with its length.
std::string ShortDigits(const std::string& Digits, size_t Keep) {
    if (Digits.size() <= 2 * Keep + 1) return Digits;
    return Digits.substr(0, Keep) + "\u2026" + Digits.substr(Digits.size() - Keep) + " (" +
           std::to_string(Digits.size()) + " digits)";
}

} // namespace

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

} // namespace tessarin
