// Reading the matrix of a tessarin-cli command from a file or standard input.
#pragma once

#include "analysis/FractionText.h"
#include "base/Errors.h"
#include "base/Warning.h"
#include "cli/CommandTable.h"
#include "matrix/Matrix.h"

#include <functional>
#include <string>
#include <vector>

namespace tessarin {

// The matrix as the grid shows it after reading M: at least one column and
// one row, each element replaced by the value of its cell text (a cell text
// that does not read back, beyond the element range, gives 0).
TMatrix AsGridShowsIt(const TMatrix& M);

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
// A number beyond the element range is 0 in Grid and whole in Texts, and
// Overflowed says so. Raises EInputError.
TCliMatrix ReadCliInput(const std::string& FileName, const TWarningHook& Warn);

// Reads the transcript of a row reduction from FileName (standard input when
// it is "" or "-"), decoded as ReadCliInput decodes text, handing each
// matrix to Take as it ends (cli/Transcript.h); the number of matrices.
int ReadCliTranscript(const std::string& FileName,
                      const std::function<void(TFractionMatrix M)>& Take);

// The numbers of FileName as ReadCliInput reads them, but each as the text it
// is written in, every digit kept: Rows x Cols texts, row by row, the counts
// cut to MaxSize with the size warnings to Warn. Raises EInputError.
struct TCliTexts {
    int Rows = 0;
    int Cols = 0;
    std::vector<std::string> Texts;
};
[[nodiscard]] TCliTexts ReadCliTexts(const std::string& FileName, const TWarningHook& Warn);

} // namespace tessarin
