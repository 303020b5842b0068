// TAnalyseWindow: exact answers about the matrix in the grid.
//
// Opened from Tools > Analyse... (Ctrl+E); not modal. Its answers sit on
// pages (Overview, Solve, Spaces, Eigen, ...: see analysis/report/Report.h),
// and a page is computed only while it is shown. It follows the grid:
// whenever a command or an edit changes a cell or the grid's size, it reads
// the grid the way the calculator does (ReadGridNumbers) without changing the
// grid or the calculator, and computes the shown page on a worker thread. A
// newer matrix or page supersedes the job before it, hiding the window stops
// it, and a stale result is never shown; a job that runs over half a second
// shows "Working...". Every answer has a Copy button (fractions as plain
// text) and matrices also Copy LaTeX (a bmatrix); fractions too long to read
// are abbreviated with their digit counts, and "Show in full" opens them
// whole in a view of their own.
#pragma once

#include "analysis/report/Report.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QLabel;
class QSpinBox;
class QTabWidget;
class QTimer;
class QHBoxLayout;

namespace tessarin {

class TAnalyseWorker;
class TMainForm;
class TResultSection;

class TAnalyseWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int WorkingDelayMs = 500;

    TAnalyseWindow(TMainForm& Form, QWidget* Parent);
    ~TAnalyseWindow() override;

    // Reads the grid and starts a job for the shown page (only while the
    // window is shown).
    void Follow();
    // Shows the page called Name ("Overview", "Solve", ...).
    void ShowPage(const QString& Name);
    // The user ran the calculator's Command ("Inv", "Det") on Before: the
    // Steps page, when next shown (or now, when shown), opens on Task
    // ("inv", "det") for Before as long as the grid holds what the command
    // left.
    void SuggestSteps(const QString& Task, const QString& Command, TExactCells Before);
    // That command has ended: what the grid holds now is what it left.
    void StepCommandEnded();
    // The Steps page's task ("rref", "cofactor", ...).
    QString StepTask() const;

    // What the window shows, for tests: an answer's text by its name
    // ("Determinant", "Inverse", ...) on the shown page, the status line, and
    // how many results it has shown.
    QString SectionText(const QString& Name) const;
    TResultSection* Section(const QString& Name) const;
    QString StatusText() const;
    int ShownResults() const { return FShownResults; }
    uint64_t LatestJob() const { return FLatestJob; }
    // For tests: runs on the worker thread as each job starts.
    void SetJobGate(std::function<void(uint64_t Job)> Gate);

signals:
    void ResultShown(quint64 Job);

protected:
    void showEvent(QShowEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;

private:
    struct TPageView;

    void ScheduleFollow();
    void ChoiceChanged();
    void ShowPageReport(uint64_t Job, const TReportPage& Report);
    void ShowWorking();
    TPageView& CurrentPage() const;
    QWidget* MakeOptions(const TPageKind& Kind);
    void MakeStepOptions(QWidget* Options, QHBoxLayout* Row);
    // Shows the Steps page's choices that fit its task.
    void UpdateStepOptions();
    // Gives the Along box the rows and columns of a matrix of Order.
    void FitStepAlong(int Order);
    void PageChanged(int Index);
    void ApplyStepSuggestion();
    void CopyWhole(bool Latex);

    TMainForm& FForm;
    QLabel* FStatus;
    QTabWidget* FTabs;
    std::vector<std::unique_ptr<TPageView>> FPages;
    QComboBox* FRightSide = nullptr;
    QSpinBox* FPower = nullptr;
    QComboBox* FStepTask = nullptr;
    QComboBox* FStepAlong = nullptr;
    QWidget* FStepRightSide = nullptr;
    QPushButton* FCopyWhole = nullptr;
    // The whole worked solution the Steps page shows.
    TLazyText FWholeLatex, FWholeMarkdown;
    // Where the Steps page's matrix came from (see SuggestSteps).
    struct TStepSource {
        QString Task;
        QString Command;
        TExactCells Before;
        std::optional<TExactCells> After; // the grid after the command
        bool Pending = true;              // not yet shown on the Steps page
    };
    std::optional<TStepSource> FStepSource;
    int FPreviousPage = 0;
    QTimer* FWorkingTimer;
    bool FFollowScheduled = false;
    uint64_t FLatestJob = 0;
    // One more at every change of the grid or of a page's choices: a page
    // whose answers belong to an older generation is computed again when
    // shown.
    uint64_t FGeneration = 1;
    uint64_t FJobGeneration = 0;
    size_t FJobPage = 0; // the page the latest job computes
    uint64_t FShownJob = 0;
    int FShownResults = 0;
    std::unique_ptr<TAnalyseWorker> FWorker; // last: stops first
};

// Adds Tools > "&Analyse..." (Ctrl+E) to Form; the window is made on first use.
void InstallAnalyseWindow(TMainForm& Form);

} // namespace tessarin
