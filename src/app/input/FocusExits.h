// Delivers a control's focus loss ("exit") before the control that took the
// focus handles anything of its own.
//
// It follows which control of the window holds the focus. An exit is a change
// of that control to another one of the same window; these are no exits:
// - the window losing activation, or a modal box taking the focus (the focus
//   goes nowhere, or to another window);
// - Alt or a menu taking the focus: the menu bar is passed over, so a later
//   move from the menu bar counts as a move from the control before it.
// A watched control includes its children, so leaving a cell editor for the
// grid is no exit, while leaving the editor for a button is the grid's exit.
//
// Qt sends focus-out and focus-in events before the focusChanged signal this
// listens to: by then an open cell editor has put its text in the cell.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

namespace tessarin {

class TFocusExits : public QObject {
    Q_OBJECT
public:
    // Window: the window whose controls are watched; MenuBar: passed over.
    TFocusExits(QWidget* Window, QWidget* MenuBar);
    // Stops listening: destroying the window's children moves the focus, and
    // no exit may run on a half-destroyed window.
    ~TFocusExits() override;

    void Watch(QWidget* Control, std::function<void()> OnExit);

    // The control that holds the focus as far as exits are concerned.
    QWidget* Owner() const { return FOwner; }

private:
    void FocusChanged(QWidget* Old, QWidget* Now);

    struct TWatched {
        QPointer<QWidget> Control;
        std::function<void()> OnExit;
    };

    QPointer<QWidget> FWindow;
    QPointer<QWidget> FMenuBar;
    QPointer<QWidget> FOwner;
    std::vector<TWatched> FWatched;
    QMetaObject::Connection FConnection;
};

} // namespace tessarin
