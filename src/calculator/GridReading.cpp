/*
 * Builds a matrix from the grid's texts, converting each cell on its own.
 */
#include "calculator/GridReading.h"

#include "text/NumberText.h"

#include <algorithm>

namespace tessarin {

TMatrix ReadGridNumbers(const IGrid& Grid) {
    TMatrix M;
    // A larger grid is read only in its first MaxSize columns and rows.
    const int Cols = std::clamp(Grid.ColCount(), 1, MaxSize);
    const int Rows = std::clamp(Grid.RowCount(), 1, MaxSize);
    M.SetSize(Cols, Rows, true);
    for (int c = 0; c < Cols; ++c)
        for (int r = 0; r < Rows; ++r) {
            // Caught inside the loops, a failed conversion costs one element and reading goes on.
            try {
                M.FData[c][r] = TextToElement(Grid.Cell(c, r));
            } catch (const EError&) {
                // Not a number: the element stays 0.
            }
        }
    return M;
}

} // namespace tessarin
