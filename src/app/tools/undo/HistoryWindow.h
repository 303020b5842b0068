// The History window: the session's steps, one line each, and a way back to
// any of them.
//
// Not modal: it stays open beside the main window and follows every step.
// Each line gives the step's number, its command, the size of the current
// matrix after it (rows x columns) and, for a 1 x 1 result, its value. The
// first line is the state the session started from. The line of the present
// state is marked with "▶" and set in bold; the undone steps after it are
// grey. Choosing a line (double-click, or Enter on it) makes its state the
// present one, as that many Undo or Redo steps do.
//
// "&Save History..." writes every step with its matrix to a text file: plain
// text, or Markdown when the name ends in ".md". The file is replaced only
// once the new text is wholly written, as Export Text does.
#pragma once

#include <QString>
#include <QWidget>

#include <cstddef>
#include <functional>

class QPushButton;
class QTreeWidget;

namespace tessarin {

class TUndoHistory;

class THistoryWindow : public QWidget {
    Q_OBJECT
public:
    using TGoTo = std::function<void(std::size_t Index)>;

    // A window of its own above Parent (the main window), showing History,
    // which it only reads. Choosing a line calls GoTo with the line's entry
    // (TUndoHistory::GoTo); the window shows the outcome at the next Refresh.
    THistoryWindow(const TUndoHistory& History, TGoTo GoTo, QWidget* Parent);

    QTreeWidget* StepList;
    QPushButton* SaveBtn;
    QPushButton* CloseBtn;

    // Shows the history as it is now; the present line becomes the current one.
    void Refresh();
    // Asks for a file and saves the history there. Errors (the file cannot
    // be written) leave as EError for the application's error report.
    void SaveHistory();

private:
    // Sets line Index's step number and its mark: present, undone or neither.
    void Mark(int Index);
    // Sizes the columns to their widest cells, as the lines' widths say.
    void FitColumns();

    const TUndoHistory& FHistory;
    TGoTo FGoTo;
    // What the lines show: the history's Dropped() and the present step's
    // number (from the session's start) at the last Refresh.
    std::size_t FShownDropped = 0;
    std::size_t FShownPresent = 0;
    QString FFileName;
    QString FFilter;
};

} // namespace tessarin
