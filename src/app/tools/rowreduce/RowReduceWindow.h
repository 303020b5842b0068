// TRowReduceWindow: a row reduction the student does and Tessarin checks.
//
// Opened from Tools > Row Reduce... (Ctrl+R); not modal, placed beside the
// main window. It starts from the grid's matrix, exactly as the grid shows
// it, with a bar before the last columns where the student places it ([A |
// B]). The student goes on in either of two ways:
//   - types an operation in course notation ("R2 <- R2 - 3R1", "1/2 R3",
//     "R1 <-> R2"; analysis/RowOperationText.h) and presses Enter: it is
//     applied exactly;
//   - writes the next matrix in the editable grid (fractions allowed) and
//     presses Enter (or Check): the step is taken when one row operation,
//     or two, give it, and otherwise the window says how it differs from the
//     closest operation (analysis/StepCheck.h).
// The transcript lists every step; the matrix of the selected one is shown
// with its pivots marked and its form said ("row echelon form"). Undo takes
// the last step back; Hint names the next goal of the textbook reduction;
// Worked Solution shows that reduction from the current matrix on; the
// transcript copies as text (which tessarin-cli check-steps reads), LaTeX
// and Markdown.
#pragma once

#include "analysis/TranscriptText.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace tessarin {

class TMainForm;

class TRowReduceWindow : public QWidget {
    Q_OBJECT
public:
    TRowReduceWindow(TMainForm& Form, QWidget* Parent);

    // Starts a new transcript from the grid's matrix.
    void StartFromGrid();
    // Applies the operation typed in OperationEdit.
    void ApplyOperation();
    // Checks the matrix in NextGrid as the next step.
    void CheckNextMatrix();
    void UndoStep();
    void ShowHint();
    void ShowWorkedSolution();

    [[nodiscard]] const TTranscript& Transcript() const { return FTranscript; }
    // The last message: a verdict, a hint or what was wrong with the input.
    [[nodiscard]] QString Message() const;
    // The form of the shown matrix and its pivots, as the window says them.
    [[nodiscard]] QString FormText() const;

    QSpinBox* BarEdit;
    QPushButton* StartBtn;
    QListWidget* StepList;
    QTableWidget* MatrixView;
    QLabel* FormLabel;
    QLineEdit* OperationEdit;
    QPushButton* ApplyBtn;
    QTableWidget* NextGrid;
    QPushButton* CheckBtn;
    QLabel* MessageLabel;
    QPushButton* UndoBtn;
    QPushButton* HintBtn;
    QPushButton* SolutionBtn;
    QPushButton* CopyTextBtn;
    QPushButton* CopyLatexBtn;
    QPushButton* CopyMarkdownBtn;
    QPushButton* CloseBtn;

private:
    void SetMessage(const QString& Text);
    // Appends a step taken and shows it.
    void Take(TTranscriptStep Step);
    // The transcript's list, the shown matrix and the next grid, afresh.
    void Refresh();
    // The matrix of the selected step, its pivots and the bar.
    void ShowSelected();
    void BarChanged();
    void Copy(std::string (*Render)(const TTranscript&), const QString& What);

    TMainForm& FForm;
    TTranscript FTranscript;
};

// Adds Tools > "&Row Reduce..." (Ctrl+R) to Form; the window is made on first
// use and keeps its transcript while hidden.
void InstallRowReduceWindow(TMainForm& Form);

} // namespace tessarin
