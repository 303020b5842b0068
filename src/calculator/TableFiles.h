// The kinds of table file Export Table writes and the program opens, told
// apart by the file name's extension.
#pragma once

#include "calculator/Interfaces.h"

#include <string>

namespace tessarin {

class TMatrix;

enum class TTableKind {
    Csv,      // comma separated, "." as the point, CR LF (RFC 4180)
    Tsv,      // tab separated, "." as the point, CR LF
    Latex,    // a bmatrix, numbers as the grid shows them
    Markdown, // a pipe table, numbers as the grid shows them
    Text,     // the grid's matrix text, as Export Text writes it
};

// The kind a file name's extension names, in any letter case, or Otherwise.
//   "a.csv", "A.CSV" -> Csv;  "a.tsv", "a.tab" -> Tsv;  "a.tex" -> Latex;
//   "a.md", "a.markdown" -> Markdown;  "a.txt" -> Text;
//   "a.dat", "csv", "a.csv/b" -> Otherwise
TTableKind TableKindOf(const std::string& FileName, TTableKind Otherwise);
// True for the names TableKindOf reads as CSV or TSV.
bool IsTableFileName(const std::string& FileName);

// M's matrix text as Copy and Export Text write it: each line followed by
// CR LF; no lines give "".
[[nodiscard]] std::string MatrixText(const TMatrix& M);

// The Export Table save dialog: a file, and the kind of table whose filter
// the user chose. The calculator goes by the file's extension first.
class ITableSaveDialog : public IFileDialog {
public:
    virtual TTableKind Kind() const = 0;
};

} // namespace tessarin
