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

    const std::string& At(int Row, int Col) const {
        return Cells[size_t(Row) * size_t(Cols) + size_t(Col)];
    }
    bool operator==(const TFractionMatrix&) const = default;
};

// One row per line, numbers separated by one blank, every line ended by "\n".
//   [1/2 -3 / 0 4] -> "1/2 -3\n0 4\n"
std::string PlainText(const TFractionMatrix& M);

// A LaTeX bmatrix: "\begin{bmatrix}\n\frac{1}{2} & -3 \\\n0 & 4\n\end{bmatrix}\n";
// a negative fraction is "-\frac{3}{2}". Beyond 10 columns a bracketed
// array (LatexMatrixBegin in text/TableText.h), which LaTeX sets at any width;
// long numbers as LatexDigits writes them.
std::string LatexText(const TFractionMatrix& M);

// What pdflatex in its default configuration can hold (TeX Live's
// main_memory of 5000000 words, buf_size of 200000 characters): a display
// math environment is kept whole in memory until its page is shipped out,
// and one of about 600 KB of matrix LaTeX stops pdflatex with "TeX capacity
// exceeded"; a source line of more than 200000 characters stops it too. A
// display of LaTeX is kept to MaxLatexDisplayBytes, and a source line made
// here holds at most a row of cells of 40 digits or fewer each.
// (Two thirds of what fails, measured: a display of 20 x 40 fractions of 300
// digits over 300, 565 KB, compiles; one of 12 x 24 of 1000 over 1000, 626 KB,
// does not.)
constexpr size_t MaxLatexDisplayBytes = 400'000;

// Digits as LaTeX (math mode) that TeX can set: up to 40 as they are; more
// over lines of equal length (the last may be shorter) in a one-column
// array, one source line each, since TeX cannot break a number and stops at
// a box wider than about 5.7 m.
//   41 digits -> "\begin{array}{@{}l@{}}" 21 digits "\\\n" 20 digits
//                "\end{array}"
std::string LatexDigits(const std::string& Digits);

// Whether LatexText(M) is within MaxLatexDisplayBytes, told without making
// it.
bool LatexFits(const TFractionMatrix& M);

// Fraction text no longer than MaxChars as it is; a longer one with each long
// part cut to its first and last digits and its digit count:
//   "-123456789012345678901234567890/7" at 20 -> "-1234…7890 (30 digits)/7"
// Other text (a closed form such as "(381−12123√2)/202753") as
// AbbreviatedNumbers shortens it.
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
