/*
 * Exposes the matrix grid to assistive technology as a table of cell objects made on demand.
 * child, childAt and selectedCells end in cellAt, which returns the cell already registered for a
 * place or makes and registers a new one, keeping its id in FCells. A cell stores only its place
 * and a guarded grid pointer, and reads text, state and geometry from the grid at each call. Once
 * the grid has shrunk, modelChange must run to unregister the cells left outside; until then
 * isValid makes them report themselves invalid.
 */
#include "app/a11y/AccessibleGrid.h"

#include "app/a11y/AccessibleText.h"
#include "app/form/MatrixGrid.h"
#include "text/NumberText.h"

#include <QAccessibleActionInterface>
#include <QItemSelectionModel>
#include <QLineEdit>

#include <exception>

namespace tessarin {

QString CellName(int ARow, int ACol) {
    return QStringLiteral("Row %1, column %2").arg(ARow + 1).arg(ACol + 1);
}

QString GridSizeText(int ARows, int ACols) {
    // Only exactly 1 takes the singular, so an empty grid reads "0 rows, 0 columns".
    auto Count = [](int N, const char* One, const char* Many) {
        return QStringLiteral("%1 %2").arg(N).arg(QLatin1String(N == 1 ? One : Many));
    };
    return Count(ARows, "row", "rows") + QStringLiteral(", ") + Count(ACols, "column", "columns");
}

namespace {

// One cell of the grid, identified by its place. It holds no text of its
// own, so it always tells what the grid shows now.
class TAccessibleCell : public QAccessibleInterface,
                        public QAccessibleTableCellInterface,
                        public TReadOnlyText,
                        public QAccessibleValueInterface,
                        public QAccessibleActionInterface {
public:
    TAccessibleCell(TMatrixGrid* Grid, int ARow, int ACol) : FGrid(Grid), FRow(ARow), FCol(ACol) {}

    int Row() const { return FRow; }
    int Col() const { return FCol; }

    // QAccessibleInterface
    bool isValid() const override {
        // The place is fixed while the grid may shrink or be destroyed, so the methods that touch
        // a grid item or index test this first. A cell made for row 2 turns invalid when the grid
        // drops to 2 rows, and valid again if it grows back before the cell is forgotten.
        return FGrid && FRow < FGrid->rowCount() && FCol < FGrid->columnCount();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return FGrid ? FGrid->window()->windowHandle() : nullptr; }
    void* interface_cast(QAccessible::InterfaceType Type) override {
        // The result travels as void*, so each case must cast to the exact base first: with
        // several bases, their subobjects lie at different addresses, and a plain this would be
        // read as the wrong one.
        switch (Type) {
        case QAccessible::TableCellInterface:
            return static_cast<QAccessibleTableCellInterface*>(this);
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface*>(this);
        case QAccessible::ValueInterface:
            return static_cast<QAccessibleValueInterface*>(this);
        case QAccessible::ActionInterface:
            return static_cast<QAccessibleActionInterface*>(this);
        default:
            return nullptr;
        }
    }
    QAccessibleInterface* parent() const override {
        return FGrid ? QAccessible::queryAccessibleInterface(FGrid.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    using TReadOnlyText::text; // the text interface's text(Start, End) too
    QString text(QAccessible::Text Type) const override {
        switch (Type) {
        case QAccessible::Name:
            return CellName(FRow, FCol);
        case QAccessible::Value:
            return Whole();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        // visualRect is relative to the viewport, not to the grid widget with its headers and
        // frame, so the viewport does the mapping to screen coordinates.
        const QRect Local = FGrid->visualRect(Index());
        return {FGrid->viewport()->mapToGlobal(Local.topLeft()), Local.size()};
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State State;
        if (!isValid()) {
            State.invalid = true;
            return State;
        }
        const QModelIndex At = Index();
        State.focusable = true;
        State.selectable = true;
        State.editable = true;
        State.selected = FGrid->selectionModel()->isSelected(At);
        // focused needs the grid itself to hold the keyboard focus, while active only needs the
        // current cell. With an open editor holding the focus, the cell is active but not focused,
        // and focusChild hands out the editor.
        State.focused = FGrid->hasFocus() && FGrid->currentIndex() == At;
        State.active = FGrid->currentIndex() == At;
        // A cell scrolled out of view stays valid and keeps its place in the table; it is only
        // marked as offscreen.
        if (!FGrid->viewport()->rect().intersects(FGrid->visualRect(At))) State.offscreen = true;
        return State;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override {
        return isValid() && FGrid->selectionModel()->isSelected(Index());
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return FCol; }
    int rowIndex() const override { return FRow; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    // TReadOnlyText: the text the cell shows (not that of an open editor,
    // which is an accessible text of its own).
    QString Whole() const override {
        if (!isValid()) return {};
        // A table widget has no item for a cell that was never given one; such a cell reads as
        // empty text.
        const QTableWidgetItem* Item = FGrid->item(FRow, FCol);
        return Item ? Item->text() : QString();
    }

    // QAccessibleValueInterface: the text read as the grid reads it.
    QVariant currentValue() const override {
        // No exception may leave through the accessibility framework, so text that TextToElement
        // rejects gives 0. A listener can tell that from a real 0 only by the cell's text.
        try {
            return static_cast<double>(TextToElement(Whole().toLatin1().toStdString()));
        } catch (const std::exception&) {
            return 0.0;
        }
    }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return {}; }
    QVariant minimumValue() const override { return {}; }
    QVariant minimumStepSize() const override { return {}; }

    // QAccessibleActionInterface: no Toggle; the selection follows the
    // current cell as it does for the keyboard.
    QStringList actionNames() const override { return {setFocusAction()}; }
    void doAction(const QString& ActionName) override {
        if (ActionName != setFocusAction() || !isValid()) return;
        // The current cell moves before the focus does, so that when the focus arrives, state and
        // focusChild already point at this cell and not at the one left behind.
        FGrid->setCurrentCell(FRow, FCol);
        FGrid->setFocus(Qt::OtherFocusReason);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QModelIndex Index() const { return FGrid->model()->index(FRow, FCol); }

    // Becomes null when the grid is destroyed, which lets a cell that outlives it answer as
    // invalid.
    QPointer<TMatrixGrid> FGrid;
    int FRow;
    int FCol;
};

} // namespace

// --- TAccessibleGrid ------------------------------------------------------

TAccessibleGrid::TAccessibleGrid(TMatrixGrid* Grid) : QAccessibleWidget(Grid, QAccessible::Table) {}

TAccessibleGrid::~TAccessibleGrid() {
    // Qt's registry owns the cells, and this call also destroys them; nothing else would do so
    // when the table goes.
    for (const auto& [Place, Id] : FCells)
        QAccessible::deleteAccessibleInterface(Id);
}

TMatrixGrid* TAccessibleGrid::Grid() const {
    // The cast holds because the constructor accepts nothing but a TMatrixGrid.
    return static_cast<TMatrixGrid*>(widget());
}

void* TAccessibleGrid::interface_cast(QAccessible::InterfaceType Type) {
    if (Type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(Type);
}

QString TAccessibleGrid::text(QAccessible::Text Type) const {
    if (Type == QAccessible::Description) return GridSizeText(rowCount(), columnCount());
    return QAccessibleWidget::text(Type);
}

QAccessible::State TAccessibleGrid::state() const {
    QAccessible::State State = QAccessibleWidget::state();
    State.multiSelectable = true;
    return State;
}

int TAccessibleGrid::childCount() const {
    return rowCount() * columnCount();
}

QAccessibleInterface* TAccessibleGrid::child(int Index) const {
    const int Cols = columnCount();
    // This test must come before the division: a grid without columns has no children, so it
    // returns here and never divides by zero. With 3 columns, index 5 gives row 5 / 3 = 1 and
    // column 5 % 3 = 2.
    if (Index < 0 || Index >= childCount()) return nullptr;
    return cellAt(Index / Cols, Index % Cols);
}

int TAccessibleGrid::indexOfChild(const QAccessibleInterface* Child) const {
    const auto* Cell = dynamic_cast<const TAccessibleCell*>(Child);
    // A cell of another grid also passes the cast, so its table is compared with this one. Qt
    // keeps one interface per widget, which makes comparing pointers enough. Invalid cells get -1,
    // as their index would name another cell or none.
    if (!Cell || !Cell->isValid() || Cell->table() != this) return -1;
    return Cell->Row() * columnCount() + Cell->Col();
}

QAccessibleInterface* TAccessibleGrid::childAt(int X, int Y) const {
    const QPoint Local = Grid()->viewport()->mapFromGlobal(QPoint(X, Y));
    // indexAt expects viewport coordinates, hence the mapping above; a point over no cell gives an
    // invalid index and so null.
    const QModelIndex At = Grid()->indexAt(Local);
    return At.isValid() ? cellAt(At.row(), At.column()) : nullptr;
}

QAccessibleInterface* TAccessibleGrid::focusChild() const {
    const QModelIndex Current = Grid()->currentIndex();
    if (!Current.isValid()) return nullptr;
    // The editor is asked first because the grid has no focus of its own while the editor holds
    // it; testing the grid alone would report no focused child during editing.
    if (QWidget* Editor = Grid()->indexWidget(Current); Editor && Editor->hasFocus())
        return QAccessible::queryAccessibleInterface(Editor);
    return Grid()->hasFocus() ? cellAt(Current.row(), Current.column()) : nullptr;
}

QAccessibleInterface* TAccessibleGrid::cellAt(int ARow, int ACol) const {
    if (ARow < 0 || ARow >= rowCount() || ACol < 0 || ACol >= columnCount()) return nullptr;
    const auto Found = FCells.find({ARow, ACol});
    // Handing back the same object for the same place keeps its id stable, so events and queries
    // about one cell refer to one object.
    if (Found != FCells.end()) return QAccessible::accessibleInterface(Found->second);
    auto* Cell = new TAccessibleCell(Grid(), ARow, ACol);
    // Registering passes ownership to Qt, so only the id is kept here. The cell must later go
    // through deleteAccessibleInterface, not delete.
    FCells.emplace(std::pair(ARow, ACol), QAccessible::registerAccessibleInterface(Cell));
    return Cell;
}

int TAccessibleGrid::selectedCellCount() const {
    return static_cast<int>(Grid()->selectionModel()->selectedIndexes().size());
}

QList<QAccessibleInterface*> TAccessibleGrid::selectedCells() const {
    QList<QAccessibleInterface*> Cells;
    // Each selected place gets a registered cell if it had none, so a large selection also fills
    // FCells.
    for (const QModelIndex& At : Grid()->selectionModel()->selectedIndexes())
        if (QAccessibleInterface* Cell = cellAt(At.row(), At.column())) Cells.append(Cell);
    return Cells;
}

QString TAccessibleGrid::columnDescription(int ACol) const {
    return QStringLiteral("Column %1").arg(ACol + 1);
}

QString TAccessibleGrid::rowDescription(int ARow) const {
    return QStringLiteral("Row %1").arg(ARow + 1);
}

int TAccessibleGrid::columnCount() const {
    return Grid()->columnCount();
}

int TAccessibleGrid::rowCount() const {
    return Grid()->rowCount();
}

QList<int> TAccessibleGrid::selectedColumns() const {
    QList<int> Cols;
    for (int C = 0; C < columnCount(); ++C)
        if (isColumnSelected(C)) Cols.append(C);
    return Cols;
}

QList<int> TAccessibleGrid::selectedRows() const {
    QList<int> Rows;
    for (int R = 0; R < rowCount(); ++R)
        if (isRowSelected(R)) Rows.append(R);
    return Rows;
}

bool TAccessibleGrid::isColumnSelected(int ACol) const {
    // True only when the whole column is selected; a single selected cell does not count.
    // selectedColumns and its count rest on this, as the row methods do on isRowSelected.
    return Grid()->selectionModel()->isColumnSelected(ACol, QModelIndex());
}

bool TAccessibleGrid::isRowSelected(int ARow) const {
    return Grid()->selectionModel()->isRowSelected(ARow, QModelIndex());
}

namespace {

// Shared by the four select and unselect methods. How carries no Clear flag, so lines selected
// earlier stay selected. The result tells whether the line exists, not whether the selection
// changed.
bool SelectLine(TMatrixGrid* Grid, bool IsRow, int Line, QItemSelectionModel::SelectionFlags How) {
    const int Count = IsRow ? Grid->rowCount() : Grid->columnCount();
    if (Line < 0 || Line >= Count) return false;
    // One cell of the line is enough: the Rows or Columns flag below widens it to the full line.
    const QModelIndex At = IsRow ? Grid->model()->index(Line, 0) : Grid->model()->index(0, Line);
    Grid->selectionModel()->select(
        At, How | (IsRow ? QItemSelectionModel::Rows : QItemSelectionModel::Columns));
    return true;
}

} // namespace

bool TAccessibleGrid::selectRow(int ARow) {
    return SelectLine(Grid(), true, ARow, QItemSelectionModel::Select);
}

bool TAccessibleGrid::selectColumn(int ACol) {
    return SelectLine(Grid(), false, ACol, QItemSelectionModel::Select);
}

bool TAccessibleGrid::unselectRow(int ARow) {
    return SelectLine(Grid(), true, ARow, QItemSelectionModel::Deselect);
}

bool TAccessibleGrid::unselectColumn(int ACol) {
    return SelectLine(Grid(), false, ACol, QItemSelectionModel::Deselect);
}

// Qt calls this when it is given a table model change event, such as the one TAnnouncer sends
// after a resize. The event's details are not needed, as the current size decides which cells
// stay.
void TAccessibleGrid::modelChange(QAccessibleTableModelChangeEvent*) {
    ForgetCellsOutside(rowCount(), columnCount());
}

void TAccessibleGrid::ForgetCellsOutside(int ARows, int ACols) {
    for (auto It = FCells.begin(); It != FCells.end();) {
        // The key is copied, not referenced, and erase returns the next entry, so the loop never
        // touches a removed one. Going from 3 x 3 to 2 x 2 drops up to five cells: those in row 2
        // or column 2.
        const auto [Row, Col] = It->first;
        if (Row < ARows && Col < ACols) {
            ++It;
            continue;
        }
        QAccessible::deleteAccessibleInterface(It->second);
        It = FCells.erase(It);
    }
}

} // namespace tessarin
