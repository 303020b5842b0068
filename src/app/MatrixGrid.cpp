/*
 * A table of text cells that the rest of the program reads and writes as Latin-1 strings, column
 * first. An open cell editor takes part in both: reads prefer its text to the stored item, and
 * writes update it too, so an unfinished edit is never out of step with the caller. CommitEditor
 * ends such an edit and keeps its text. Tab and Shift+Tab walk the cells row by row and wrap round
 * at the ends.
 */
#include "app/MatrixGrid.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>

#include <algorithm>

namespace tessarin {

namespace {

// Keeps a cell editor open while the menu bar or a menu has the focus, so that
// Alt, or a look into a menu, does not end the edit. Every other focus loss
// takes the text into the cell and closes the editor as usual.
class TCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Returning false passes the event on to the editor while skipping the base class, whose
    // handling of a lost focus would commit and close it.
    bool eventFilter(QObject* Editor, QEvent* Event) override {
        if (Event->type() == QEvent::FocusOut) {
            const Qt::FocusReason Reason = static_cast<QFocusEvent*>(Event)->reason();
            if (Reason == Qt::MenuBarFocusReason || Reason == Qt::PopupFocusReason) return false;
        }
        return QStyledItemDelegate::eventFilter(Editor, Event);
    }
};

} // namespace

TMatrixGrid::TMatrixGrid(QWidget* Parent) : QTableWidget(1, 1, Parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setDefaultSectionSize(CellWidth);
    verticalHeader()->setDefaultSectionSize(CellHeight);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setShowGrid(true);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(true);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setFocusPolicy(Qt::StrongFocus);
    // The view does not own its delegate; the parent given here deletes it with the grid.
    setItemDelegate(new TCellDelegate(this));
    setCurrentCell(0, 0);
}

int TMatrixGrid::ColCount() const {
    return columnCount();
}

int TMatrixGrid::RowCount() const {
    return rowCount();
}

// Zero and negative counts become 1, so that cell (0, 0) remains.
void TMatrixGrid::SetColCount(int ACount) {
    setColumnCount(std::max(ACount, 1));
}

void TMatrixGrid::SetRowCount(int ACount) {
    setRowCount(std::max(ACount, 1));
}

// A cell that was never written has no item and reads as an empty string. Characters beyond
// Latin-1 read as '?'.
std::string TMatrixGrid::Cell(int ACol, int ARow) const {
    if (const QLineEdit* Editor = OpenEditor(ACol, ARow))
        return Editor->text().toLatin1().toStdString();
    const QTableWidgetItem* Cell = item(ARow, ACol);
    return Cell ? Cell->text().toLatin1().toStdString() : std::string();
}

void TMatrixGrid::SetCell(int ACol, int ARow, const std::string& Text) {
    // Writes outside the grid are ignored. Items are made on the first write to a cell.
    if (ACol < 0 || ACol >= columnCount() || ARow < 0 || ARow >= rowCount()) return;
    const QString Shown = QString::fromLatin1(Text);
    if (QTableWidgetItem* Cell = item(ARow, ACol))
        Cell->setText(Shown);
    else
        setItem(ARow, ACol, new QTableWidgetItem(Shown));
    // The item tells the editor only when its own text changes.
    if (QLineEdit* Editor = OpenEditor(ACol, ARow); Editor && Editor->text() != Shown)
        Editor->setText(Shown);
}

// Gives null unless the grid is in its editing state and this cell holds a line editor. An invalid
// place also gives null.
QLineEdit* TMatrixGrid::OpenEditor(int ACol, int ARow) const {
    if (state() != QAbstractItemView::EditingState) return nullptr;
    const QModelIndex Index = model()->index(ARow, ACol);
    return Index.isValid() ? qobject_cast<QLineEdit*>(indexWidget(Index)) : nullptr;
}

void TMatrixGrid::CommitEditor() {
    if (state() != QAbstractItemView::EditingState) return;
    QWidget* Editor = indexWidget(currentIndex());
    if (!Editor) return;
    // The text must reach the cell before the editor closes, or the edit would be lost. NoHint
    // then leaves the current cell where it is.
    commitData(Editor);
    closeEditor(Editor, QAbstractItemDelegate::NoHint);
}

bool TMatrixGrid::focusNextPrevChild(bool Next) {
    // Qt lets Tab leave a 1 x 1 grid because the cursor cannot move there.
    if (!tabKeyNavigation() || !isEnabled()) return QTableWidget::focusNextPrevChild(Next);
    const QModelIndex Target = moveCursor(Next ? MoveNext : MovePrevious, Qt::NoModifier);
    if (Target.isValid())
        selectionModel()->setCurrentIndex(Target, QItemSelectionModel::ClearAndSelect);
    // True tells Qt that the key was used, so the focus stays in the grid even when the target is
    // the same cell.
    return true;
}

QModelIndex TMatrixGrid::moveCursor(CursorAction Action, Qt::KeyboardModifiers Modifiers) {
    if (Action != MoveNext && Action != MovePrevious)
        return QTableWidget::moveCursor(Action, Modifiers);
    const int Cols = columnCount();
    const int Count = Cols * rowCount();
    if (Count == 0) return {};
    const QModelIndex Current = currentIndex();
    // Cells are numbered row by row. In a 2 x 3 grid the last cell is 1 * 3 + 2 = 5; next gives 6
    // % 6 = 0, the first cell, and previous from 0 gives 5. Without a current cell, -1 makes next
    // start at the first cell and previous at the last.
    int Pos = Current.isValid() ? Current.row() * Cols + Current.column() : -1;
    if (Action == MoveNext)
        Pos = (Pos + 1) % Count;
    else
        Pos = Pos <= 0 ? Count - 1 : Pos - 1;
    return model()->index(Pos / Cols, Pos % Cols);
}

} // namespace tessarin
