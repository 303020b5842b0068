/*
 * Takes a snapshot of the calculator and its window, puts one back, and compares and measures
 * snapshots. SaveState copies the registers and reads the view, and RestoreState writes the same
 * items back. SameState compares two snapshots, while GridShows compares one with the live grid
 * without building a second.
 */
#include "calculator/CalculatorState.h"

#include <cstring>

namespace tessarin {

namespace {

// The bytes of an element that carry its value; the rest of a long double is
// padding that copying may or may not carry along.
constexpr std::size_t ElementValueBytes = 10;

// Elements outside the counts take part too, so matrices that show alike can still differ here.
// Bytes are compared, not values: +0 and -0 differ, and a NaN equals its own copy.
bool SameStore(const TMatrix& A, const TMatrix& B) {
    if (A.FCols != B.FCols || A.FRows != B.FRows) return false;
    for (int c = 0; c < StoreSize; ++c)
        for (int r = 0; r < StoreSize; ++r)
            if (std::memcmp(&A.FData[c][r], &B.FData[c][r], ElementValueBytes) != 0) return false;
    return true;
}

// The heap storage of a string: none while it fits inside the object.
std::size_t HeapBytes(const std::string& Text) {
    const char* Data = Text.data();
    const char* Object = reinterpret_cast<const char*>(&Text);
    // The object's own bytes, not its length: a short string lives in them.
    const bool Inside =
        Data >= Object && Data < Object + sizeof(Text); // NOLINT(bugprone-sizeof-container)
    return Inside ? 0 : Text.capacity() + 1;
}

} // namespace

bool SameGrid(const TCalculatorState& A, const TCalculatorState& B) {
    // The counts matter because the list alone has no shape: six equal texts could be a 2 x 3 or a
    // 3 x 2 grid.
    return A.GridCols == B.GridCols && A.GridRows == B.GridRows && A.Cells == B.Cells;
}

bool SameState(const TCalculatorState& A, const TCalculatorState& B) {
    return SameStore(A.Current, B.Current) && SameStore(A.Accumulator, B.Accumulator) &&
           SameStore(A.Memory, B.Memory) && A.Operation == B.Operation && A.Status == B.Status &&
           SameGrid(A, B) && A.ColsValue == B.ColsValue && A.RowsValue == B.RowsValue;
}

std::size_t StateBytes(const TCalculatorState& State) {
    std::size_t Bytes = sizeof(State) + HeapBytes(State.Status);
    // sizeof(State) covers the vector object but not its buffer, which is counted by capacity,
    // unused slots included.
    Bytes += State.Cells.capacity() * sizeof(std::string);
    for (const std::string& Cell : State.Cells)
        Bytes += HeapBytes(Cell);
    return Bytes;
}

// --- TCalculator's side ----------------------------------------------------

bool TCalculator::GridShows(const TCalculatorState& State) const {
    const IGrid& Grid = FView.MatrixGrid;
    if (Grid.ColCount() != State.GridCols || Grid.RowCount() != State.GridRows) return false;
    // The counts matched above, so the index stays inside Cells if the state holds GridCols *
    // GridRows texts. With 3 columns, cell (1, 2) is at 2 * 3 + 1 = 7.
    for (int j = 0; j < State.GridRows; ++j)
        for (int i = 0; i < State.GridCols; ++i)
            if (Grid.Cell(i, j) != State.Cells[size_t(j) * size_t(State.GridCols) + size_t(i)])
                return false;
    return true;
}

TCalculatorState TCalculator::SaveState() const {
    TCalculatorState State;
    State.Current = FCurrent;
    State.Accumulator = FAccumulator;
    State.Memory = FMemory;
    State.Operation = FOperation;
    State.Status = FView.StatusBar.Caption();
    const IGrid& Grid = FView.MatrixGrid;
    State.GridCols = Grid.ColCount();
    State.GridRows = Grid.RowCount();
    // Reserving up front avoids regrowth, whose spare slots StateBytes would count.
    State.Cells.reserve(static_cast<std::size_t>(State.GridCols) *
                        static_cast<std::size_t>(State.GridRows));
    for (int j = 0; j < State.GridRows; ++j)
        for (int i = 0; i < State.GridCols; ++i)
            State.Cells.push_back(Grid.Cell(i, j));
    State.ColsValue = FView.ColsEdit.Value();
    State.RowsValue = FView.RowsEdit.Value();
    return State;
}

void TCalculator::RestoreState(const TCalculatorState& State) {
    // Whole-object copies: every byte of the stores comes back.
    FCurrent = State.Current;
    FAccumulator = State.Accumulator;
    FMemory = State.Memory;
    FOperation = State.Operation;
    FView.StatusBar.SetCaption(State.Status);
    IGrid& Grid = FView.MatrixGrid;
    // The counts go first, so that the cells are written to a grid of the saved size. State.Cell
    // throws std::out_of_range if Cells is shorter than the counts require.
    Grid.SetColCount(State.GridCols);
    Grid.SetRowCount(State.GridRows);
    for (int j = 0; j < State.GridRows; ++j)
        for (int i = 0; i < State.GridCols; ++i)
            Grid.SetCell(i, j, State.Cell(i, j));
    FView.ColsEdit.SetValue(State.ColsValue);
    FView.RowsEdit.SetValue(State.RowsValue);
}

} // namespace tessarin
