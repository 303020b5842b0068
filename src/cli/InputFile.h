// Reading the matrix of a tessarin-cli command from a file or standard input.
#pragma once

#include "base/Errors.h"
#include "base/Warning.h"
#include "matrix/Matrix.h"

#include <string>
#include <vector>

namespace tessarin {

struct TCliMatrix;

// Input that cannot be taken: a file that cannot be opened or read, text
// that is not a plain matrix of numbers; exit status 2.
//   "Cannot open file \"m.txt\". No such file or directory"
//   "Row 2 has 3 numbers; row 1 has 2"
class EInputError : public EError {
public:
    using EError::EError;
};

// Reads FileName (standard input when it is "" or "-"): a name ending in
// .csv, .tsv or .tab is read as a table, as the window's Open reads it
// (text/TableReader.h), anything else as strict matrix text (cli/
// StrictText.h); either way the numbers must form a full rectangle, every
// cell a number (a header row of a table is passed over with a note to
// Warn). UTF-16 and UTF-32 with their byte-order mark are read as text;
// bytes with a NUL and no such mark are not text. At most MaxSize rows and
// columns are kept, with the size warnings to Warn; reading stops once
// nothing later can change the result. Memory does not grow with the text.
//
// Each decimal's element is taken as the grid shows it (15 significant
// digits, as AsGridShowsIt), a fraction's is the one nearest to p/q; the
// exact value of each is the number as written, every digit of it (its text
// is kept as the input has it, "." its point and "-" its minus).
// Raises EInputError, or EOverflow for a number beyond the element range.
TCliMatrix ReadCliInput(const std::string& FileName, const TWarningHook& Warn);

} // namespace tessarin
