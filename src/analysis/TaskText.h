// The renderers of the worked tasks of analysis/TaskSteps.h: plain text for
// reading and for programs to replay, LaTeX for pdflatex with amsmath,
// Markdown, and sentences for screen readers. Each block can be rendered on
// its own, so that a window renders only what it shows.
#pragma once

#include "analysis/TaskSteps.h"

#include <string>

namespace tessarin {

// Block Index alone: its head line, its further lines, then its matrix one
// row per line (PlainText) or its row reduction (WorkedText: a block "start"
// and one block per operation, separated by empty lines).
//   "A(2,1)\n-1 3\n2 -2\n";  "det A(2,1) = (-1)*(-2) - 3*2 = -4\n"
[[nodiscard]] std::string BlockText(const TTaskSolution& Solution, int Index);

// The whole solution as text: the blocks, then the conclusion as a block of
// its own, blocks separated by one empty line.
[[nodiscard]] std::string TaskText(const TTaskSolution& Solution);

// A LaTeX document body (amsmath): the title, each block as a paragraph with
// its lines and its matrix displayed ("\sqrt{5}" for a root, lambda for x),
// and the conclusion.
[[nodiscard]] std::string TaskLatex(const TTaskSolution& Solution);

// The same in Markdown: lines as list items, matrices in fenced blocks with
// aligned columns and a bar before the augmented ones.
[[nodiscard]] std::string TaskMarkdown(const TTaskSolution& Solution);

// Block Index in LaTeX and in Markdown alone, for Copy LaTeX and Copy
// Markdown of one block.
[[nodiscard]] std::string BlockLatex(const TTaskSolution& Solution, int Index);
[[nodiscard]] std::string BlockMarkdown(const TTaskSolution& Solution, int Index);

// For the window: block Index with its lines and its matrix in aligned
// columns, a row reduction as its operations and the matrix they end with.
[[nodiscard]] std::string BlockShown(const TTaskSolution& Solution, int Index);

// For screen readers: block Index as sentences, a matrix read row by row.
//   "A(2,1), without row 2 and column 1. Row 1: minus 1, 3. Row 2: 2, minus 2."
[[nodiscard]] std::string BlockDescription(const TTaskSolution& Solution, int Index);

} // namespace tessarin
