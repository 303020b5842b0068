/*
 * Builds the whole table in one string, going through the matrix by rows although elements are
 * addressed as FData[column][row]. The three writers share one helper for the text of a cell, so
 * they differ only in separators, framing and, for LaTeX, in how a number is rewritten. The
 * opening and closing lines of a LaTeX matrix each pick their form from the column count alone, so
 * both need the same count to match.
 */
#include "text/TableText.h"

#include "text/NumberText.h"

namespace tessarin {

namespace {

std::string Cell(const TMatrix& M, int ACol, int ARow, char Point) {
    return FormatElement(M.FData[ACol][ARow], 0, Point);
}

// 1.5E-7 -> 1.5 \times 10^{-7};  2,5 -> 2{,}5
std::string LatexNumber(const std::string& Text, char Point) {
    std::string S;
    // Without an 'E' Mark is npos, and substr(0, npos) takes the whole text as the mantissa.
    const size_t Mark = Text.find('E');
    const std::string Mantissa = Text.substr(0, Mark);
    for (char C : Mantissa) {
        if (C == Point && C == ',')
            S += "{,}";
        else
            S += C;
    }
    if (Mark != std::string::npos) {
        // A mantissa of exactly 1 holds no comma to brace, so the last character of S is the 1 to
        // drop.
        if (Mantissa == "1" || Mantissa == "-1")
            S.erase(S.size() - 1); // "1E20" is 10^{20}, "-1E20" is -10^{20}
        else
            S += " \\times ";
        S += "10^{" + Text.substr(Mark + 1) + "}";
    }
    return S;
}

} // namespace

std::string SeparatedTable(const TMatrix& M, char Separator, char Point, std::string_view LineEnd) {
    std::string Text;
    for (int r = 0; r < M.FRows; ++r) {
        for (int c = 0; c < M.FCols; ++c) {
            if (c > 0) Text += Separator;
            Text += Cell(M, c, r, Point);
        }
        Text += LineEnd;
    }
    return Text;
}

// amsmath's limit for bmatrix without a MaxMatrixCols setting.
constexpr int BmatrixCols = 10;

std::string LatexMatrixBegin(int Cols) {
    if (Cols <= BmatrixCols) return "\\begin{bmatrix}";
    // The column glue of a bmatrix: none at either end.
    return "\\left[\\begin{array}{@{}*{" + std::to_string(Cols) + "}{c}@{}}";
}

std::string LatexMatrixEnd(int Cols) {
    return Cols <= BmatrixCols ? "\\end{bmatrix}" : "\\end{array}\\right]";
}

std::string LatexTable(const TMatrix& M, char Point, std::string_view LineEnd) {
    std::string Text = LatexMatrixBegin(M.FCols);
    Text += LineEnd;
    for (int r = 0; r < M.FRows; ++r) {
        for (int c = 0; c < M.FCols; ++c) {
            if (c > 0) Text += " & ";
            Text += LatexNumber(Cell(M, c, r, Point), Point);
        }
        // The row break stands between rows only; after the last one LaTeX would open another,
        // empty row.
        if (r + 1 < M.FRows) Text += " \\\\";
        Text += LineEnd;
    }
    Text += LatexMatrixEnd(M.FCols);
    Text += LineEnd;
    return Text;
}

std::string MarkdownTable(const TMatrix& M, char Point, std::string_view LineEnd) {
    std::string Header = "|", Rule = "|";
    for (int c = 0; c < M.FCols; ++c) {
        // Header and rule grow by one cell together, since a pipe table needs equally many in
        // both.
        Header += "  |";
        Rule += "---:|";
    }
    std::string Text = Header;
    Text += LineEnd;
    Text += Rule;
    Text += LineEnd;
    for (int r = 0; r < M.FRows; ++r) {
        Text += "|";
        for (int c = 0; c < M.FCols; ++c) {
            // Appended piece by piece: GCC 12 at -O3 warns falsely of an
            // overlapping copy (-Wrestrict) in " " + Cell(...) + " |".
            Text += ' ';
            Text += Cell(M, c, r, Point);
            Text += " |";
        }
        Text += LineEnd;
    }
    return Text;
}

} // namespace tessarin
