// Matrices of exact fractions as text: plain rows, LaTeX, and the short form
// the Analyse window shows for fractions too long to read.
#pragma once

#include <string>
#include <vector>

namespace tessarin {

// A matrix of fractions in lowest terms, each as text: "p/q" with the sign on
// p, an integer without "/1". Cells are stored row by row.
struct TFractionMatrix {
    int Rows = 0;
    int Cols = 0;
    std::vector<std::string> Cells;

    const std::string& At(int Row, int Col) const { return Cells[size_t(Row * Cols + Col)]; }
    bool operator==(const TFractionMatrix&) const = default;
};

// One row per line, numbers separated by one blank, every line ended by "\n".
//   [1/2 -3 / 0 4] -> "1/2 -3\n0 4\n"
std::string PlainText(const TFractionMatrix& M);

// A LaTeX bmatrix: "\begin{bmatrix}\n\frac{1}{2} & -3 \\\n0 & 4\n\end{bmatrix}\n";
// a negative fraction is "-\frac{3}{2}". Beyond 10 columns a bracketed
// array (LatexMatrixBegin in text/TableText.h), which LaTeX sets at any width.
std::string LatexText(const TFractionMatrix& M);

// Fraction text no longer than MaxChars as it is; a longer one with each long
// part cut to its first and last digits and its digit count:
//   "-123456789012345678901234567890/7" at 20 -> "-1234…7890 (30 digits)/7"
std::string Abbreviated(const std::string& Fraction, size_t MaxChars);

// Text with each fraction or integer in it that is longer than MaxChars
// abbreviated as above and everything else kept: a line is never cut as if
// it were one number, and a number is never cut but to its digit count.
// Decimals ("0.25", "1.5e-30") stay whole: they are short by nature.
//   "x^2 - 1234567890123456789012/7 x" at 10
//     -> "x^2 - 1234…9012 (22 digits)/7 x"
// Sets *Shortened when it abbreviated anything.
std::string AbbreviatedNumbers(const std::string& Text, size_t MaxChars, bool* Shortened = nullptr);

} // namespace tessarin
