// The trust bar: after Det, Adj and Inv, a check off the user-interface
// thread compares the result shown with the exact answer the calculator
// carries for it (TCalculator::CurrentExact), or, where that is unknown,
// computes the exact answer for the matrix the command read again
// (ShownDigitsWarning); when the shown digits cannot be trusted,
// a message bar appears over the bottom of the grid, with "Show exact answer"
// (the Analyse window), a link to its help topic and a close button.
//
// The command's result is on screen first; the check never delays it. The
// bar goes at the next command or edit that changes the grid, and a check
// still running then is dropped and never shown late; Undo and Redo bring no
// bar back. A screen reader hears it as an alert; Esc closes it while it has
// the focus, Alt+X opens the exact answer. Tools > "Check &Digits"
// (checkable, on at first) turns it off and on, kept between runs in the
// program's own settings file (TessarinSettings).
#pragma once

#include "calculator/CommandId.h"

#include <QFrame>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QLabel;

namespace tessarin {

class TAnalyseWorker;
class TMainForm;
class TMatrixGrid;

class TTrustBar : public QFrame {
    Q_OBJECT
public:
    // A child of Form's grid, hidden until a check says it is due.
    explicit TTrustBar(TMainForm& Form);
    ~TTrustBar() override;

    // The bar of Form, if installed.
    static TTrustBar* Of(TMainForm& Form);

    // Around every command of the form (see RunCommand): Before drops the
    // bar and any check; After starts a check for Det, Adj and Inv that
    // completed.
    // A note of the command's input (ShowNote just before or during it)
    // stays through the command's rewrite of the grid: After, or Ended for
    // a command that raised, shows it again.
    void Before(TCommandId Id);
    void After(TCommandId Id);
    void Ended();

    // Shows Note (a reading's remark, such as cells that were not numbers)
    // in the same place, with an information sign and no exact answer; it
    // goes as a warning does.
    void ShowNote(const QString& Note);

    QString Text() const;
    QAction* CheckDigitsItem() const { return FItem; }
    // For tests: runs on the worker thread as each check starts.
    void SetJobGate(std::function<void(uint64_t Job)> Gate);

signals:
    // A check ended, with a bar or without.
    void Checked(quint64 Job, bool Shown);

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void ShowWarning(uint64_t Job, const QString& Text);
    void ShowText(const QString& Text, bool Warning);
    void Dismiss();
    void Place();

    TMainForm& FForm;
    // The grid the bar lies over (its parent): kept apart from FForm, whose
    // members may not be reached while the form is being destroyed.
    TMatrixGrid* FGrid;
    QLabel* FText;
    QLabel* FIcon;
    QWidget* FWhy;
    QWidget* FExact;
    QAction* FItem;
    uint64_t FLatest = 0;
    QString FNote;        // the note on show, if any
    QString FCommandNote; // the note of the running command's input
    bool FInCommand = false;
    bool FExitCommand = false; // the running command is a focus exit's reading
    bool FNoteOfExit = false;  // FNote came from such a reading
    struct TPending;
    std::unique_ptr<TPending> FPending;      // the command's input, between Before and After
    std::unique_ptr<TAnalyseWorker> FWorker; // last: stops first
};

// Installs the bar and its Tools item on Form.
void InstallTrustBar(TMainForm& Form);

} // namespace tessarin
