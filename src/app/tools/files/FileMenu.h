// The File menu's items above Exit, with a separator between:
//
// - "&Open..." (Ctrl+O) reads a file into the grid as a file named on the
//   command line is read (TCalculator::OpenFile): a .csv or .tsv name as a
//   table, any other as matrix text; the matrix takes the file's size
//   whatever Auto Size says. Its dialog offers matrix text and table files.
// - "Save &As..." (Ctrl+Shift+S) writes the grid to a file of the kind its
//   extension names, as Export Table does: CSV, TSV, LaTeX, Markdown, and
//   the grid's matrix text for .txt (one matrix column per line, as Export
//   Text writes it). A name without a known extension gets the chosen
//   filter's kind. The dialog asks before an existing file is replaced.
//
// Both use the program's file dialog (FileDialog.h), which opens with the
// name and filter chosen last, and run through RunCommand (Additions.h): Open
// is an undo step, and an error reaches the default error report with
// nothing lost (the grid keeps its matrix, an old file stays as it was).
#pragma once

namespace tessarin {

class TMainForm;

// Adds the items to Form's File menu; they live as long as the form.
void InstallFileMenu(TMainForm& Form);

} // namespace tessarin
