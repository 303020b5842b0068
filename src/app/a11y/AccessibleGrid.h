// What a screen reader sees of the matrix grid (Announcer.h tells it of
// changes).
//
// The grid is a table of rows x columns cells and nothing else (no header
// cells); child index = row * columns + column. A cell is named by its place,
// counted from 1 as people count: the cell at row 1, column 2 (0-based) is
// "Row 2, column 3". Its text is the cell's text, its value that text read as
// a number (0 where it is none), and its only action moves the grid's current
// cell there and gives the grid the focus. The table's description gives its
// size: "2 rows, 3 columns".
#pragma once

#include <QAccessibleWidget>

#include <map>
#include <utility>

namespace tessarin {

class TMatrixGrid;

// "Row 2, column 3" for the cell at 0-based row 1, column 2.
QString CellName(int ARow, int ACol);
// "1 row, 1 column"; "2 rows, 3 columns".
QString GridSizeText(int ARows, int ACols);

class TAccessibleGrid : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TAccessibleGrid(TMatrixGrid* Grid);
    // Unregisters every cell handed out.
    ~TAccessibleGrid() override;

    void* interface_cast(QAccessible::InterfaceType Type) override;
    QString text(QAccessible::Text Type) const override;
    QAccessible::State state() const override;

    int childCount() const override;
    QAccessibleInterface* child(int Index) const override;
    int indexOfChild(const QAccessibleInterface* Child) const override;
    QAccessibleInterface* childAt(int X, int Y) const override;
    // The cell editor while one is open, else the current cell while the
    // grid has the focus.
    QAccessibleInterface* focusChild() const override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // Null outside the grid.
    QAccessibleInterface* cellAt(int ARow, int ACol) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int ACol) const override;
    QString rowDescription(int ARow) const override;
    int selectedColumnCount() const override { return static_cast<int>(selectedColumns().size()); }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int ACol) const override;
    bool isRowSelected(int ARow) const override;
    bool selectRow(int ARow) override;
    bool selectColumn(int ACol) override;
    bool unselectRow(int ARow) override;
    bool unselectColumn(int ACol) override;
    // Forgets the cells that now lie outside the grid.
    void modelChange(QAccessibleTableModelChangeEvent* Event) override;

private:
    TMatrixGrid* Grid() const;
    void ForgetCellsOutside(int ARows, int ACols);

    // Cells handed out, by (row, column); each stays registered, and so keeps
    // its id on the accessibility bus, while it lies inside the grid.
    mutable std::map<std::pair<int, int>, QAccessible::Id> FCells;
};

} // namespace tessarin
