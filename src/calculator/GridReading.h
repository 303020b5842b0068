// How the calculator reads its grid: one place for the rule, shared by the
// grid's focus loss (ReadGrid) and the windows that only look at the grid.
#pragma once

#include "calculator/Interfaces.h"
#include "matrix/Matrix.h"

namespace tessarin {

// The grid's numbers without touching the grid: the grid's counts clamped to
// 1..MaxSize, each cell read with ReadCell (CellReading.h), a cell that is not
// a number (or beyond the element range) as 0.
//   cells "1", "x" / "2.5", "1/4" -> [1 0 / 2.5 0.25]
[[nodiscard]] TMatrix ReadGridNumbers(const IGrid& Grid);

} // namespace tessarin
