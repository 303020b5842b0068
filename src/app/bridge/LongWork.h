// TLongWork: the window's side of the calculator's long work (ILongWork):
// Det, Adj and Inv that take seconds get a progress dialog with Cancel.
//
// The work runs on a thread of its own (TWorkThread, in the window thread's
// floating-point state). For the first Patience the window thread waits for
// it without handling a single event, just as while the work ran in place:
// a command that ends sooner, nearly every one, looks and behaves as it
// always did (no dialog, no repaint in between, the same events in the same
// order afterwards, the focus where it was). A work still running then gets
// the busy cursor and an application-modal progress dialog: the window
// repaints, and no input reaches it. Cancel, Esc or closing the dialog
// stops the work at its next check (milliseconds away at most); Run then
// raises ECancelled and the calculator leaves everything as it was.
#pragma once

#include "calculator/Interfaces.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <string>

namespace tessarin {

class TWorkThread;

class TLongWork : public ILongWork {
public:
    static constexpr std::chrono::milliseconds Patience{300};
    // The dialog's object name, for tests.
    static constexpr const char* DialogName = "LongWorkDialog";

    // The dialog opens over Owner.
    explicit TLongWork(QWidget* Owner) : FOwner(Owner) {}

    void Run(const std::string& Caption, const TWork& Work) override;

private:
    void WaitWithProgress(TWorkThread& Thread, const std::string& Caption);

    QPointer<QWidget> FOwner;
};

} // namespace tessarin
