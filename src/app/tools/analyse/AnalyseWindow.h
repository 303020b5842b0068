// TAnalyseWindow: exact answers about the matrix in the grid.
//
// Opened from Tools > Analyse... (Ctrl+E); not modal. It follows the grid:
// whenever a command or an edit changes a cell or the grid's size, it reads
// the grid the way the calculator does (each cell's number, a cell that is not
// a number as 0, at most 20 x 20) without changing the grid or the
// calculator, and analyses the numbers as shown on a worker thread. A newer
// matrix supersedes the job before it and a stale result is never shown; a
// job that runs over half a second shows "Working...". Every result has a
// Copy button (fractions as plain text) and matrices also Copy LaTeX (a
// bmatrix); fractions too long to read are abbreviated with their digit
// counts, and "Show in full" shows them whole.
#pragma once

#include "app/tools/analyse/AnalyseReport.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class QTimer;
class QVBoxLayout;

namespace tessarin {

class TAnalyseWorker;
class TMainForm;
class TMatrixGrid;
class TResultSection;

class TAnalyseWindow : public QWidget {
    Q_OBJECT
public:
    // Cells longer than this are abbreviated until "Show in full".
    static constexpr size_t ShortCellChars = 24;
    static constexpr int WorkingDelayMs = 500;

    TAnalyseWindow(TMatrixGrid& Grid, QWidget* Parent);
    ~TAnalyseWindow() override;

    // Reads the grid and starts a job for it (only while the window is shown).
    void Follow();

    // What the window shows, for tests: a section's body text by its object
    // name ("Determinant", "Inverse", ...), the status line, and how many
    // results it has shown.
    QString SectionText(const QString& Name) const;
    QString StatusText() const;
    int ShownResults() const { return FShownResults; }
    uint64_t LatestJob() const { return FLatestJob; }
    // For tests: runs on the worker thread as each job starts.
    void SetJobGate(std::function<void(uint64_t Job)> Gate);

signals:
    void ResultShown(quint64 Job);

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void ScheduleFollow();
    void ShowReport(uint64_t Job, const TAnalyseReport& Report);
    void ShowWorking();

    TMatrixGrid& FGrid;
    QLabel* FStatus;
    QVBoxLayout* FSections;
    TResultSection* FRank;
    TResultSection* FRref;
    TResultSection* FDeterminant;
    TResultSection* FInverse;
    TResultSection* FAdjoint;
    TResultSection* FEigenvalues;
    TResultSection* FCondition;
    TResultSection* FDigits;
    QTimer* FWorkingTimer;
    bool FFollowScheduled = false;
    uint64_t FLatestJob = 0;
    uint64_t FShownJob = 0;
    int FShownResults = 0;
    std::unique_ptr<TAnalyseWorker> FWorker; // last: stops first
};

// Adds Tools > "&Analyse..." (Ctrl+E) to Form; the window is made on first use.
void InstallAnalyseWindow(TMainForm& Form);

} // namespace tessarin
