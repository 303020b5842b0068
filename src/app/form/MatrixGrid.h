// The editable grid of cells that shows the current matrix.
//
// Cells are addressed as the calculator addresses them, column first:
// Cell(ACol, ARow) is the table's item at row ARow, column ACol. The grid has
// no headers and always at least one column and one row. Tab and Shift+Tab
// move through the cells row by row and wrap from the last cell to the first,
// so the Tab key never leaves the grid, even at 1 x 1. A cell's tooltip
// shows its place and whole text; the selection is drawn pale while the
// focus is elsewhere.
#pragma once

#include "calculator/Interfaces.h"

#include <QTableWidget>

class QLineEdit;

namespace tessarin {

class TMatrixGrid : public QTableWidget, public IGrid {
    Q_OBJECT
public:
    static constexpr int CellWidth = 64;
    static constexpr int CellHeight = 24;

    explicit TMatrixGrid(QWidget* Parent);
    ~TMatrixGrid() override;

    int ColCount() const override;
    int RowCount() const override;
    // SetColCount(0) -> 1 column; new cells are empty.
    void SetColCount(int ACount) override;
    void SetRowCount(int ACount) override;
    // The cell's text as 8-bit text, or the text of the editor open on that
    // cell. Outside the grid: "". Characters beyond Latin-1 read as '?'.
    std::string Cell(int ACol, int ARow) const override;
    // Writes the cell and an editor open on it, and takes its mark away.
    // Outside the grid: ignored.
    void SetCell(int ACol, int ARow, const std::string& Text) override;
    // The cell in the error colour, its tooltip and accessible description
    // NotNumberText, until it is written again.
    void MarkNotNumber(int ACol, int ARow) override;
    static constexpr const char* NotNumberText = "Not a number: read as 0";
    // True when the cell is marked.
    bool IsMarked(int ACol, int ARow) const;
    // True once the user has typed into the cell's editor (and until the
    // cell is written), also when the text typed is the one it showed.
    bool Edited(int ACol, int ARow) const override;

    // The line editor open on (ACol, ARow), or null when none is open there.
    QLineEdit* OpenEditor(int ACol, int ARow) const;
    // Takes the open editor's text into its cell and closes the editor; does
    // nothing when no editor is open.
    void CommitEditor();

    // Keeps Pixels at the bottom of the grid free of cells (a bar laid over
    // them); every cell can still be scrolled into view. 0 gives it back.
    void SetBottomReserve(int Pixels) { setViewportMargins(0, 0, 0, Pixels); }
    [[nodiscard]] int BottomReserve() const { return viewportMargins().bottom(); }

    // A cell's tooltip: its place, counted from 1, and its whole text (and a
    // marked cell's NotNumberText on a line of its own).
    //   CellHint(2, 1, "-0.666666666666667") -> "Row 2, column 3: -0.666666666666667"
    //   CellHint(0, 0, "")                   -> "Row 1, column 1"
    static QString CellHint(int ACol, int ARow, const QString& Text);

protected:
    void changeEvent(QEvent* Event) override;
    bool focusNextPrevChild(bool Next) override;
    QModelIndex moveCursor(CursorAction Action, Qt::KeyboardModifiers Modifiers) override;

private:
    QMetaObject::Connection FFocusWatch;
};

} // namespace tessarin
