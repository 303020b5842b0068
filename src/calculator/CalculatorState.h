// TCalculatorState: everything the calculator holds and the window shows, as
// one value that can be put back bit for bit.
//
// It is what the undo history keeps for each step: the three registers (their
// whole stores, not only the elements in use, so that a matrix without rows
// shows again what its store held), the pending operation, the status text,
// the grid's counts and cell texts, and the values of the two spin edits.
// TCalculator::SaveState takes one; TCalculator::RestoreState puts it back.
#pragma once

#include "calculator/Calculator.h"
#include "matrix/Matrix.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tessarin {

struct TCalculatorState {
    TMatrix Current;
    TMatrix Accumulator;
    TMatrix Memory;
    TPendingOperation Operation = opNone;
    std::string Status;
    // The grid: at least 1 x 1; Cells row by row, Cells[ARow * GridCols + ACol].
    int GridCols = 1;
    int GridRows = 1;
    std::vector<std::string> Cells;
    int ColsValue = 1;
    int RowsValue = 1;

    // The text of grid cell (ACol, ARow).
    const std::string& Cell(int ACol, int ARow) const {
        return Cells.at(static_cast<std::size_t>(ARow) * static_cast<std::size_t>(GridCols) +
                        static_cast<std::size_t>(ACol));
    }
};

// True when both hold the same registers, bit for bit over their whole
// stores (the 80 bits of each element; never the padding), and the same
// pending operation, status text, grid and spin-edit values.
//   a state and its copy                         -> true
//   FCurrent [+0] against [-0]                   -> false
//   the same registers, one cell "2.50" vs "2.5" -> false
bool SameState(const TCalculatorState& A, const TCalculatorState& B);

// True when the grids of A and B have the same counts and cell texts.
bool SameGrid(const TCalculatorState& A, const TCalculatorState& B);

// The memory that State holds, its strings' own storage included.
std::size_t StateBytes(const TCalculatorState& State);

} // namespace tessarin
