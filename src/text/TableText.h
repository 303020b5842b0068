// A matrix written as a table, row by row, for other programs: the tab table
// spreadsheets read, CSV (RFC 4180), a LaTeX bmatrix and a Markdown table.
//
// Every number is the element's cell text (15 significant digits, as the grid
// shows it) with Point as its decimal point. Every line, the last one too,
// ends with LineEnd. The matrix does not change; a matrix without rows gives
// the lines that frame the table and no others.
#pragma once

#include "matrix/Matrix.h"

#include <string>
#include <string_view>

namespace tessarin {

// One line per row, cells separated by Separator.
//   [1 2.5 / 3 4], '\t', ',', "\r\n" -> "1\t2,5\r\n3\t4\r\n"
//   [1 2.5 / 3 4], ',', '.', "\r\n"  -> "1,2.5\r\n3,4\r\n"   (CSV: no cell needs quotes)
std::string SeparatedTable(const TMatrix& M, char Separator, char Point, std::string_view LineEnd);

// A bmatrix environment; scientific notation as a power of ten, a decimal
// comma braced so that LaTeX sets no space after it. A bmatrix takes at most
// 10 columns unless the document raises MaxMatrixCols, so a wider matrix is
// the same brackets around an array, which takes any number of columns.
//   [1 2 3 / 4 1.5E-7 6], '.', "\n" ->
//   "\\begin{bmatrix}\n1 & 2 & 3 \\\\\n4 & 1.5 \\times 10^{-7} & 6\n\\end{bmatrix}\n"
//   2.5 with ',' -> "2{,}5"
std::string LatexTable(const TMatrix& M, char Point, std::string_view LineEnd);

// The lines that open and close a LaTeX matrix of Cols columns, without their
// line ends: a bmatrix up to 10 columns, a bracketed array beyond.
//   3  -> "\\begin{bmatrix}", "\\end{bmatrix}"
//   11 -> "\\left[\\begin{array}{@{}*{11}{c}@{}}", "\\end{array}\\right]"
std::string LatexMatrixBegin(int Cols);
std::string LatexMatrixEnd(int Cols);

// A pipe table whose header cells are empty (a matrix has no headings),
// numbers aligned to the right.
//   [1 2 / 3 4], '.', "\n" -> "|  |  |\n|---:|---:|\n| 1 | 2 |\n| 3 | 4 |\n"
std::string MarkdownTable(const TMatrix& M, char Point, std::string_view LineEnd);

} // namespace tessarin
