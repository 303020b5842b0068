/*
 * Turns changes of the grid's model and the status caption into accessibility events. Model
 * signals only schedule AnnounceGrid, which runs once from the event loop, compares the grid with
 * the size and texts stored last time, sends the differences and stores the new state. Status
 * changes skip the queue and are sent at once.
 */
#include "app/a11y/Announcer.h"

#include "app/form/MatrixGrid.h"
#include "app/form/StatusPanel.h"

#include <QAccessible>
#include <QTimer>

namespace tessarin {

namespace {

// The place of cell (R, C) in a list of texts row by row, Cols to a row.
std::size_t CellIndex(int R, int C, int Cols) {
    // Both factors are widened first, so the product is not formed in int. Row 1, column 2 with 3
    // columns gives 5.
    return static_cast<std::size_t>(R) * static_cast<std::size_t>(Cols) +
           static_cast<std::size_t>(C);
}

} // namespace

// FTexts is filled through FGrid, so FGrid must stay declared before it. The starting contents
// become the baseline and are not announced.
TAnnouncer::TAnnouncer(TMatrixGrid* Grid, TStatusPanel* Status)
    : QObject(Grid), FGrid(Grid), FStatus(Status), FRows(Grid->rowCount()),
      FCols(Grid->columnCount()), FTexts(CellTexts()) {
    QAbstractItemModel* Model = Grid->model();
    connect(Model, &QAbstractItemModel::dataChanged, this, &TAnnouncer::ScheduleGrid);
    connect(Model, &QAbstractItemModel::rowsInserted, this, &TAnnouncer::ScheduleGrid);
    connect(Model, &QAbstractItemModel::rowsRemoved, this, &TAnnouncer::ScheduleGrid);
    connect(Model, &QAbstractItemModel::columnsInserted, this, &TAnnouncer::ScheduleGrid);
    connect(Model, &QAbstractItemModel::columnsRemoved, this, &TAnnouncer::ScheduleGrid);
    connect(Model, &QAbstractItemModel::modelReset, this, &TAnnouncer::ScheduleGrid);
    connect(Status, &TStatusPanel::CaptionChanged, this, &TAnnouncer::AnnounceStatus);
}

bool TAnnouncer::Listening() const {
    return FSink || QAccessible::isActive();
}

// Events live on the caller's stack, so a sink must not keep the pointer after it returns.
void TAnnouncer::Send(QAccessibleEvent& Event) const {
    if (FSink)
        FSink(&Event);
    else
        QAccessible::updateAccessibility(&Event);
}

std::vector<QString> TAnnouncer::CellTexts() const {
    std::vector<QString> All;
    for (int R = 0; R < FGrid->rowCount(); ++R)
        for (int C = 0; C < FGrid->columnCount(); ++C) {
            const QTableWidgetItem* Item = FGrid->item(R, C);
            All.push_back(Item ? Item->text() : QString());
        }
    return All;
}

void TAnnouncer::ScheduleGrid() {
    // A burst of model signals shares one pending run.
    if (FScheduled) return;
    FScheduled = true;
    QTimer::singleShot(0, this, &TAnnouncer::AnnounceGrid);
}

void TAnnouncer::AnnounceGrid() {
    // Cleared first, so a change made while events are being sent schedules another run.
    FScheduled = false;
    if (!FGrid) return;
    const int Rows = FGrid->rowCount();
    const int Cols = FGrid->columnCount();
    std::vector<QString> Now = CellTexts();
    const bool Resized = Rows != FRows || Cols != FCols;
    if (Listening()) {
        if (Resized) {
            QAccessibleTableModelChangeEvent Reset(FGrid.data(),
                                                   QAccessibleTableModelChangeEvent::ModelReset);
            // Sent before the cell events, so that the table has dropped cells outside the new
            // size by then.
            Send(Reset);
            QAccessibleEvent Size(FGrid.data(), QAccessible::DescriptionChanged);
            Send(Size);
        }
        for (int R = 0; R < Rows; ++R)
            for (int C = 0; C < Cols; ++C) {
                const QString& Text = Now[CellIndex(R, C, Cols)];
                // The old texts use the old column count: from 2 x 2 to 3 x 3, cell (1, 1) is
                // Now[4] but FTexts[3]. Places new to the grid count as empty before.
                const QString Before =
                    R < FRows && C < FCols ? FTexts[CellIndex(R, C, FCols)] : QString();
                if (!Resized && Text == Before) continue;
                // Must match the numbering of TAccessibleGrid::child.
                const int Child = R * Cols + C;
                QAccessibleValueChangeEvent Value(FGrid.data(), Text);
                Value.setChild(Child);
                Send(Value);
                if (Text != Before) {
                    QAccessibleTextUpdateEvent Update(FGrid.data(), 0, Before, Text);
                    Update.setChild(Child);
                    Send(Update);
                }
            }
    }
    // Stored even when nobody listens, so a listener arriving later hears only later changes.
    FRows = Rows;
    FCols = Cols;
    FTexts = std::move(Now);
}

void TAnnouncer::AnnounceStatus(const QString& Old, const QString& New) {
    if (!FStatus || !Listening()) return;
    QAccessibleEvent Name(FStatus.data(), QAccessible::NameChanged);
    Send(Name);
    QAccessibleTextUpdateEvent Update(FStatus.data(), 0, Old, New);
    Send(Update);
}

} // namespace tessarin
