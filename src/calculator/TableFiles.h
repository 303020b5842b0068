// The table files Export Table writes and the program opens, told apart by
// the file name's extension (text/TableFileName.h).
#pragma once

#include "calculator/Interfaces.h"
#include "text/TableFileName.h"

#include <string>

namespace tessarin {

class TMatrix;

// The kind a file name's extension names (TableKindByName), or Otherwise.
//   "a.csv" -> Csv;  "a.dat", Latex -> Latex
[[nodiscard]] TTableKind TableKindOf(const std::string& FileName, TTableKind Otherwise);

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
