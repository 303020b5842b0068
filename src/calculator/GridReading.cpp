/*
 * Builds a matrix from the grid's cell texts, keeping each reading's Value and leaving aside the
 * Exact number that GridExact takes.
 */
#include "calculator/GridReading.h"

#include "calculator/CellReading.h"

#include <algorithm>

namespace tessarin {

TMatrix ReadGridNumbers(const IGrid& Grid) {
    TMatrix M;
    const int Cols = std::clamp(Grid.ColCount(), 1, MaxSize);
    const int Rows = std::clamp(Grid.RowCount(), 1, MaxSize);
    M.SetSize(Cols, Rows, true);
    for (int c = 0; c < Cols; ++c)
        for (int r = 0; r < Rows; ++r) {
            // FData is indexed column first, like Cell.
            M.FData[c][r] = ReadCell(Grid.Cell(c, r)).Value; // not a number: 0
        }
    return M;
}

} // namespace tessarin
