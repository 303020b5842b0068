// Running a modal box so that the keyboard comes back afterwards.
//
// When a modal box closes, a window manager hands the focus back to the
// window beneath it. On a display without one (a bare X server) nothing does:
// the main window stays inactive, and the user's next keys (Ctrl+C, Enter on
// a button, typing into a cell) reach no widget until the window is clicked.
// RunModal gives the focus back itself.
//
//   Det of a 3 x 2 matrix -> error report; Enter closes it; Ctrl+C copies
//   the matrix, with no click on the window in between.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QPointer>
#include <QWidget>

namespace tessarin {

// The window to give the focus back to: the one active when the box opened,
// else the first shown main window (a box opened right after another one
// closed, before the activation of the window beneath had arrived).
inline QWidget* WindowBeneathModal() {
    if (QWidget* Active = QApplication::activeWindow()) return Active;
    for (QWidget* TopLevel : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(TopLevel) && TopLevel->isVisible()) return TopLevel;
    }
    return nullptr;
}

// Runs Dialog with exec() and returns its result. Afterwards, unless another
// modal box is still open, the window beneath is activated again; it may have
// closed meanwhile, and then nothing is activated.
inline int RunModal(QDialog& Dialog) {
    const QPointer<QWidget> Beneath = WindowBeneathModal();
    const int Result = Dialog.exec();
    if (Beneath && Beneath != &Dialog && Beneath->isVisible() &&
        !QApplication::activeModalWidget()) {
        Beneath->activateWindow();
    }
    return Result;
}

} // namespace tessarin
