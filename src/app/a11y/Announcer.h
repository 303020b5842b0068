// Tells assistive technology what a command did to the grid and the status
// panel: the events a screen reader turns into speech.
//
// Grid changes are told once the change is complete: a command that shows a
// matrix sets the size and then every cell, and is told as one change when
// control returns to the event loop.
// - A cell whose text changed: a value change and a text update of the cell.
// - A change of size: a table model change, a description change of the
//   table (its description gives the size), and a value change for every
//   cell, since each now holds an element of another matrix; so a 1 x 1
//   result such as a determinant always reports its value.
// - The status panel's text changed: a name change (its name is the text)
//   and a text update, at once.
// Nothing is sent while no assistive technology listens.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QAccessibleEvent;

namespace tessarin {

class TMatrixGrid;
class TStatusPanel;

class TAnnouncer : public QObject {
    Q_OBJECT
public:
    using TSink = std::function<void(QAccessibleEvent*)>;

    // A child of Grid.
    TAnnouncer(TMatrixGrid* Grid, TStatusPanel* Status);

    // Where the events go instead of assistive technology, which then sees
    // none; for tests, which have no assistive technology listening.
    void SetSink(TSink Sink) { FSink = std::move(Sink); }

private:
    bool Listening() const;
    void Send(QAccessibleEvent& Event) const;
    void ScheduleGrid();
    void AnnounceGrid();
    void AnnounceStatus(const QString& Old, const QString& New);
    std::vector<QString> CellTexts() const;

    QPointer<TMatrixGrid> FGrid;
    QPointer<TStatusPanel> FStatus;
    TSink FSink;
    bool FScheduled = false;
    int FRows = 0;
    int FCols = 0;
    std::vector<QString> FTexts; // row by row, as last told
};

} // namespace tessarin
