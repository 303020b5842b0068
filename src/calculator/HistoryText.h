// The undo history as text: one line per entry for the History window, and
// the whole history with each step's matrix for Save History.
//
// Sizes are written rows x columns, with words (SizeText); steps are numbered
// from the session's start, also once the oldest are dropped; numbers as the grid's cells show them
// (15 significant digits, the decimal separator of the regional settings).
#pragma once

#include "calculator/UndoHistory.h"

#include <string>

namespace tessarin {

enum class THistoryFormat { PlainText, Markdown };

// The size of the entry's current matrix: "2 rows x 3 columns".
std::string StepSize(const TCalculatorState& State);
// The single element of a 1 x 1 current matrix as cell text ("-2"); "" for
// every other size.
std::string StepValue(const TCalculatorState& State);

// The whole history: a heading, then each entry with its number, name, size,
// the value of a 1 x 1 result, and the current matrix after it, one line per
// row with the numbers right-aligned in columns. The present entry is marked.
// Lines end with LF.
//   PlainText:  "> 2. Det: 1 row x 1 column = -2\n    -2\n"
//   Markdown:   "## > 2. Det: 1 row x 1 column = -2 (present state)\n\n```\n-2\n```\n"
// Once the limits have dropped the oldest steps, a line after the heading
// says where the kept history begins.
std::string HistoryText(const TUndoHistory& History, THistoryFormat Format);

} // namespace tessarin
