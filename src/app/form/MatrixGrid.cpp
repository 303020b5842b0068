#include "app/form/MatrixGrid.h"

#include <QApplication>
#include <QColor>
#include <QFocusEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>

namespace tessarin {

namespace {

// Marks a cell that holds no number (MarkNotNumber).
constexpr int NotNumberRole = Qt::UserRole + 1;
// Marks a cell the user typed into since SetCell last wrote it (Edited).
constexpr int EditedRole = Qt::UserRole + 2;

// Keeps a cell editor open while the menu bar or a menu has the focus, so that
// Alt, or a look into a menu, does not end the edit. Every other focus loss
// takes the text into the cell and closes the editor as usual.
class TCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    bool eventFilter(QObject* Editor, QEvent* Event) override {
        if (Event->type() == QEvent::FocusOut) {
            const Qt::FocusReason Reason = static_cast<QFocusEvent*>(Event)->reason();
            if (Reason == Qt::MenuBarFocusReason || Reason == Qt::PopupFocusReason) return false;
        }
        return QStyledItemDelegate::eventFilter(Editor, Event);
    }

    // The item's text changes only when the typed text differs; the mark
    // records the typing itself.
    void setModelData(QWidget* Editor, QAbstractItemModel* Model,
                      const QModelIndex& Index) const override {
        QStyledItemDelegate::setModelData(Editor, Model, Index);
        if (const auto* Line = qobject_cast<const QLineEdit*>(Editor); Line && Line->isModified())
            Model->setData(Index, true, EditedRole);
    }

    // A cell too narrow for its 15 digits shows them whole in its tooltip.
    bool helpEvent(QHelpEvent* Event, QAbstractItemView* View, const QStyleOptionViewItem& Option,
                   const QModelIndex& Index) override {
        if (Event->type() != QEvent::ToolTip || !Index.isValid())
            return QStyledItemDelegate::helpEvent(Event, View, Option, Index);
        QString Hint = TMatrixGrid::CellHint(Index.column(), Index.row(),
                                             Index.data(Qt::DisplayRole).toString());
        if (Index.data(NotNumberRole).toBool())
            Hint += QStringLiteral("\n") + QString::fromLatin1(TMatrixGrid::NotNumberText);
        QToolTip::showText(Event->globalPos(), Hint, View->viewport(), View->visualRect(Index));
        return true;
    }

    // The selection is drawn as inactive while neither the grid nor its cell
    // editor has the focus.
    void initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const override {
        QStyledItemDelegate::initStyleOption(Option, Index);
        const QWidget* View = Option->widget;
        const QWidget* Focused = QApplication::focusWidget();
        if (View && !(Focused && (Focused == View || View->isAncestorOf(Focused))))
            Option->state &= ~QStyle::State_Active;
    }
};

// The palette's highlight, but paler: a selection without the focus.
void SetInactiveSelection(QWidget* Grid) {
    QPalette Colours = Grid->palette();
    const QColor Base = Colours.color(QPalette::Active, QPalette::Base);
    const QColor Mark = Colours.color(QPalette::Active, QPalette::Highlight);
    const auto Mix = [&](int Part) { return (2 * Part) / 3; };
    const QColor Pale(Mix(Base.red()) + Mark.red() / 3, Mix(Base.green()) + Mark.green() / 3,
                      Mix(Base.blue()) + Mark.blue() / 3);
    const QColor Text = Colours.color(QPalette::Active, QPalette::Text);
    if (Colours.color(QPalette::Inactive, QPalette::Highlight) == Pale &&
        Colours.color(QPalette::Inactive, QPalette::HighlightedText) == Text)
        return;
    Colours.setColor(QPalette::Inactive, QPalette::Highlight, Pale);
    Colours.setColor(QPalette::Inactive, QPalette::HighlightedText, Text);
    Grid->setPalette(Colours);
}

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
    setItemDelegate(new TCellDelegate(this));
    setCurrentCell(0, 0);
    SetInactiveSelection(this);
    // Redraw the selection when the focus comes or goes, the editor's included.
    FFocusWatch =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* Old, QWidget* Now) {
            const auto Mine = [this](QWidget* W) { return W && (W == this || isAncestorOf(W)); };
            if (Mine(Old) != Mine(Now)) viewport()->update();
        });
}

TMatrixGrid::~TMatrixGrid() {
    // Destroying the children moves the focus; this half-destroyed grid must
    // not hear of it. Nor may the model's last reset reach those who watch
    // the grid (the Analyse window, the trust bar laid over the grid).
    disconnect(FFocusWatch);
    model()->blockSignals(true);
}

QString TMatrixGrid::CellHint(int ACol, int ARow, const QString& Text) {
    const QString Place = QStringLiteral("Row %1, column %2").arg(ARow + 1).arg(ACol + 1);
    return Text.isEmpty() ? Place : Place + QStringLiteral(": ") + Text;
}

void TMatrixGrid::changeEvent(QEvent* Event) {
    QTableWidget::changeEvent(Event);
    // A new palette (the desktop's theme changed) gets its own pale selection.
    if (Event->type() == QEvent::PaletteChange) SetInactiveSelection(this);
}

int TMatrixGrid::ColCount() const {
    return columnCount();
}

int TMatrixGrid::RowCount() const {
    return rowCount();
}

void TMatrixGrid::SetColCount(int ACount) {
    setColumnCount(std::max(ACount, 1));
}

void TMatrixGrid::SetRowCount(int ACount) {
    setRowCount(std::max(ACount, 1));
}

std::string TMatrixGrid::Cell(int ACol, int ARow) const {
    if (const QLineEdit* Editor = OpenEditor(ACol, ARow))
        return Editor->text().toLatin1().toStdString();
    const QTableWidgetItem* Cell = item(ARow, ACol);
    return Cell ? Cell->text().toLatin1().toStdString() : std::string();
}

void TMatrixGrid::SetCell(int ACol, int ARow, const std::string& Text) {
    if (ACol < 0 || ACol >= columnCount() || ARow < 0 || ARow >= rowCount()) return;
    const QString Shown = QString::fromLatin1(Text);
    if (QTableWidgetItem* Cell = item(ARow, ACol)) {
        Cell->setText(Shown);
        if (Cell->data(EditedRole).isValid()) Cell->setData(EditedRole, QVariant());
        if (Cell->data(NotNumberRole).toBool()) {
            Cell->setData(NotNumberRole, QVariant());
            Cell->setData(Qt::ForegroundRole, QVariant());
            Cell->setData(Qt::BackgroundRole, QVariant());
            Cell->setData(Qt::AccessibleDescriptionRole, QVariant());
        }
    } else {
        setItem(ARow, ACol, new QTableWidgetItem(Shown));
    }
    // The item tells the editor only when its own text changes.
    if (QLineEdit* Editor = OpenEditor(ACol, ARow); Editor && Editor->text() != Shown)
        Editor->setText(Shown);
}

void TMatrixGrid::MarkNotNumber(int ACol, int ARow) {
    QTableWidgetItem* Cell = item(ARow, ACol);
    if (!Cell) return;
    Cell->setData(NotNumberRole, true);
    // The palette's own error-like colours would depend on the style: a dark
    // red on a pale red reads in light and dark themes alike.
    Cell->setData(Qt::ForegroundRole, QColor(0xA0, 0x00, 0x00));
    Cell->setData(Qt::BackgroundRole, QColor(0xFF, 0xE4, 0xE4));
    Cell->setData(Qt::AccessibleDescriptionRole, QString::fromLatin1(NotNumberText));
}

bool TMatrixGrid::Edited(int ACol, int ARow) const {
    if (const QLineEdit* Editor = OpenEditor(ACol, ARow); Editor && Editor->isModified())
        return true;
    const QTableWidgetItem* Cell = item(ARow, ACol);
    return Cell && Cell->data(EditedRole).toBool();
}

bool TMatrixGrid::IsMarked(int ACol, int ARow) const {
    const QTableWidgetItem* Cell = item(ARow, ACol);
    return Cell && Cell->data(NotNumberRole).toBool();
}

QLineEdit* TMatrixGrid::OpenEditor(int ACol, int ARow) const {
    if (state() != QAbstractItemView::EditingState) return nullptr;
    const QModelIndex Index = model()->index(ARow, ACol);
    return Index.isValid() ? qobject_cast<QLineEdit*>(indexWidget(Index)) : nullptr;
}

void TMatrixGrid::CommitEditor() {
    if (state() != QAbstractItemView::EditingState) return;
    QWidget* Editor = indexWidget(currentIndex());
    if (!Editor) return;
    commitData(Editor);
    closeEditor(Editor, QAbstractItemDelegate::NoHint);
}

bool TMatrixGrid::focusNextPrevChild(bool Next) {
    // Qt lets Tab leave a 1 x 1 grid because the cursor cannot move there.
    if (!tabKeyNavigation() || !isEnabled()) return QTableWidget::focusNextPrevChild(Next);
    const QModelIndex Target = moveCursor(Next ? MoveNext : MovePrevious, Qt::NoModifier);
    if (Target.isValid())
        selectionModel()->setCurrentIndex(Target, QItemSelectionModel::ClearAndSelect);
    return true;
}

QModelIndex TMatrixGrid::moveCursor(CursorAction Action, Qt::KeyboardModifiers Modifiers) {
    if (Action != MoveNext && Action != MovePrevious)
        return QTableWidget::moveCursor(Action, Modifiers);
    const int Cols = columnCount();
    const int Count = Cols * rowCount();
    if (Count == 0) return {};
    const QModelIndex Current = currentIndex();
    int Pos = Current.isValid() ? Current.row() * Cols + Current.column() : -1;
    if (Action == MoveNext)
        Pos = (Pos + 1) % Count;
    else
        Pos = Pos <= 0 ? Count - 1 : Pos - 1;
    return model()->index(Pos / Cols, Pos % Cols);
}

} // namespace tessarin
