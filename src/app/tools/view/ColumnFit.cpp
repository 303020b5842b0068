#include "app/tools/view/ColumnFit.h"

#include "app/form/Additions.h"
#include "app/form/MainForm.h"
#include "app/form/MenuItems.h"
#include "app/platform/Settings.h"

#include <QAction>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace tessarin {

namespace {

constexpr char SettingName[] = "FitColumnsToNumbers";

// How near a column's line, in pixels, a double-click still counts as on it.
constexpr int BorderReach = 3;

// Enough for the texts of several full grids; beyond it the widths are
// measured afresh.
constexpr qsizetype MaxRemembered = 4096;

} // namespace

TColumnFit::TColumnFit(TMainForm& Form)
    : QObject(Form.MatrixGrid), FGrid(Form.MatrixGrid), FViewport(Form.MatrixGrid->viewport()) {
    setObjectName(QStringLiteral("ColumnFit"));
    QMenu* View = ViewMenu(Form);
    FItem =
        MakeItem(View, QStringLiteral("&Fit Columns to Numbers"), QStringLiteral("FitColumnsMI"));
    FItem->setCheckable(true);
    FItem->setChecked(OpenSettings()->value(QLatin1String(SettingName), false).toBool());
    connect(FItem, &QAction::toggled, this, [this](bool On) {
        OpenSettings()->setValue(QLatin1String(SettingName), On);
        Switch(On);
    });

    // Every change of the grid's texts or counts refits what it touched.
    QAbstractItemModel* Model = FGrid->model();
    connect(Model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& TopLeft, const QModelIndex& BottomRight) {
                if (FItem->isChecked()) FitColumns(TopLeft.column(), BottomRight.column());
            });
    const auto Refit = [this] {
        if (FItem->isChecked()) FitAll();
    };
    connect(Model, &QAbstractItemModel::modelReset, this, Refit);
    connect(Model, &QAbstractItemModel::rowsInserted, this, Refit);
    connect(Model, &QAbstractItemModel::rowsRemoved, this, Refit);
    connect(Model, &QAbstractItemModel::columnsInserted, this, Refit);

    FGrid->installEventFilter(this);
    FViewport->installEventFilter(this);
    // Move events without a button show the sizing arrow over a column's line.
    FViewport->setMouseTracking(true);
    if (FItem->isChecked()) FitAll();
}

TColumnFit* TColumnFit::Of(TMainForm& Form) {
    return Form.MatrixGrid->findChild<TColumnFit*>(QStringLiteral("ColumnFit"),
                                                   Qt::FindDirectChildrenOnly);
}

int TColumnFit::TextWidth(const QString& Text) {
    if (const auto Known = FWidths.constFind(Text); Known != FWidths.constEnd())
        return Known.value();
    if (FWidths.size() >= MaxRemembered) FWidths.clear();
    // Advances are fractions of a pixel; the style rounds the sum up.
    const int Width = int(std::ceil(QFontMetricsF(FGrid->font()).horizontalAdvance(Text)));
    FWidths.insert(Text, Width);
    return Width;
}

int TColumnFit::NeededWidth(int Column) {
    // The style keeps this margin between a cell's text and each of its
    // sides, and the grid's line takes one pixel of the column.
    const int Margin =
        FGrid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, FGrid) + 1;
    const int Line = FGrid->showGrid() ? 1 : 0;
    int Widest = 0;
    for (int Row = 0; Row < FGrid->rowCount(); ++Row)
        if (const QTableWidgetItem* Cell = FGrid->item(Row, Column))
            Widest = std::max(Widest, TextWidth(Cell->text()));
    return std::max(int(TMatrixGrid::CellWidth), Widest + 2 * Margin + Line);
}

void TColumnFit::FitColumn(int Column) {
    if (Column < 0 || Column >= FGrid->columnCount()) return;
    const int Width = NeededWidth(Column);
    if (FGrid->columnWidth(Column) != Width) FGrid->setColumnWidth(Column, Width);
}

void TColumnFit::FitColumns(int First, int Last) {
    for (int Column = std::max(First, 0); Column <= Last; ++Column)
        FitColumn(Column);
}

void TColumnFit::FitAll() {
    FitColumns(0, FGrid->columnCount() - 1);
}

void TColumnFit::Switch(bool On) {
    if (On) {
        FitAll();
        return;
    }
    for (int Column = 0; Column < FGrid->columnCount(); ++Column)
        FGrid->setColumnWidth(Column, TMatrixGrid::CellWidth);
}

int TColumnFit::BorderAt(int X) const {
    for (int Column = 0; Column < FGrid->columnCount(); ++Column) {
        // The line is drawn on the column's last pixel.
        const int Line = FGrid->columnViewportPosition(Column) + FGrid->columnWidth(Column) - 1;
        if (X >= Line - BorderReach && X <= Line + BorderReach) return Column;
    }
    return -1;
}

bool TColumnFit::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == FGrid) {
        if (Event->type() == QEvent::FontChange) {
            FWidths.clear();
            if (FItem->isChecked()) FitAll();
        }
        return false;
    }
    // Compared with the pointer kept at the start: while the grid is being
    // destroyed its viewport still sends events here, and the grid is no
    // longer a scroll area to ask.
    if (Watched != FViewport) return false;
    switch (Event->type()) {
    case QEvent::MouseMove: {
        const auto* Mouse = static_cast<QMouseEvent*>(Event);
        if (Mouse->buttons() != Qt::NoButton) return false;
        if (BorderAt(Mouse->position().toPoint().x()) >= 0)
            FViewport->setCursor(Qt::SplitHCursor);
        else
            FViewport->unsetCursor();
        return false;
    }
    case QEvent::Leave:
        FViewport->unsetCursor();
        return false;
    case QEvent::MouseButtonDblClick: {
        const auto* Mouse = static_cast<QMouseEvent*>(Event);
        if (Mouse->button() != Qt::LeftButton) return false;
        const int Column = BorderAt(Mouse->position().toPoint().x());
        if (Column < 0) return false;
        // Taken here: the grid would open the cell's editor.
        FitColumn(Column);
        return true;
    }
    default:
        return false;
    }
}

void InstallColumnFit(TMainForm& Form) {
    new TColumnFit(Form);
}

} // namespace tessarin
