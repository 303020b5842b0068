// The Workspace window (Tools > Workspace, Ctrl+W): named matrices beside the
// calculator and an expression line that works on them.
//
// Not modal: a tool window placed beside the main window. The list shows each
// name with its size and a preview; the pane below it the selected one's
// exact value and its 15-digit decimals. "Store Grid &As..." keeps the grid's
// matrix (its 80-bit register and the exact values of the numbers it shows)
// under a name; "&To Grid" makes a named matrix the current one through the
// calculator, an undoable step with its History line, as Recall is; rename,
// delete and clear work on the list.
//
// The expression line evaluates exactly on a worker thread (Enter, or
// "&Evaluate"); Up and Down bring back earlier lines. A newer line supersedes
// one still running, whose result is dropped. The result shows exactly and as
// 15-digit decimals; with "Also on the calculator's &engine" the engine's
// answer stands beside it with the count of its correct digits. A fault
// shows its message and marks its part of the line.
//
// File > "Save &Workspace..." and "Open Wor&kspace..." write and read the
// workspace file (workspace/WorkspaceFile.h); a file with a fault loads
// nothing. Closing the main window with unsaved names asks whether to save
// them.
#pragma once

#include "workspace/LatestWorker.h"
#include "workspace/LineOutcome.h"
#include "workspace/Workspace.h"

#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace tessarin {

class TMainForm;

class TWorkspaceWindow : public QWidget {
    Q_OBJECT
public:
    TWorkspaceWindow(TMainForm& Form, QWidget* Parent);
    ~TWorkspaceWindow() override;

    QTreeWidget* NameList;
    QPlainTextEdit* ValueView;
    QPushButton* StoreBtn;
    QPushButton* ToGridBtn;
    QPushButton* RenameBtn;
    QPushButton* DeleteBtn;
    QPushButton* ClearBtn;
    QLineEdit* ExpressionEdit;
    QPushButton* EvaluateBtn;
    QCheckBox* EngineCB;
    QLabel* StatusLabel;
    QPlainTextEdit* ResultView;
    QPushButton* CloseBtn;

    TWorkspace& Workspace() { return FWorkspace; }
    // The list and the value pane as the workspace is now.
    void Refresh();

    // The buttons' commands. Each asks what it needs in a dialog.
    void StoreGrid();
    void ToGrid();
    void RenameSelected();
    void DeleteSelected();
    void ClearAll();
    // Evaluates the expression line.
    void Evaluate();
    // File > Save Workspace and Open Workspace. True when saved (or opened).
    bool SaveWorkspace();
    void OpenWorkspace();
    // Asks whether to save unsaved names; false when the user cancels.
    bool OfferToSave();

    // True while a line is being evaluated.
    [[nodiscard]] bool Busy() const { return FShownJob != FLatestJob; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    [[nodiscard]] QString Selected() const;
    void ShowValue();
    void ShowOutcome(uint64_t Job, const TLineOutcome& Outcome);
    // Back or forward through the earlier lines.
    void Recall(int Step);
    // A name the user picks: the free ones first, Current preselected.
    [[nodiscard]] QString AskName(const QString& Title, const QString& Label, bool FreeOnly);

    TMainForm& FForm;
    TWorkspace FWorkspace;
    std::unique_ptr<TLatestWorker<TLineOutcome>> FWorker;
    uint64_t FLatestJob = 0;
    uint64_t FShownJob = 0;
    QStringList FLines; // earlier lines, oldest first
    int FLineAt = 0;    // where Up and Down stand in FLines
    QString FTyped;     // the line being typed before Up was pressed
    QString FFileName;
};

// Adds Tools > Workspace and the File menu's items to Form, and the question
// when the main window closes. Called once by InstallAdditions.
void InstallWorkspace(TMainForm& Form);

// Form's Workspace window, opened (and created) on request.
TWorkspaceWindow* WorkspaceWindowOf(TMainForm& Form, bool Create);

} // namespace tessarin
