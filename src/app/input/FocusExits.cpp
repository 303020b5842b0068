/*
 * Turns the application's focusChanged signal into exit calls, by comparing the remembered owner
 * with the widget that now has the focus.
 */
#include "app/input/FocusExits.h"

#include <QApplication>

namespace tessarin {

namespace {

bool Within(const QWidget* Control, const QWidget* Widget) {
    return Control && Widget && (Control == Widget || Control->isAncestorOf(Widget));
}

} // namespace

TFocusExits::TFocusExits(QWidget* Window, QWidget* MenuBar) : FWindow(Window), FMenuBar(MenuBar) {
    FConnection = connect(qApp, &QApplication::focusChanged, this, &TFocusExits::FocusChanged);
}

TFocusExits::~TFocusExits() {
    disconnect(FConnection);
}

void TFocusExits::Watch(QWidget* Control, std::function<void()> OnExit) {
    FWatched.push_back({Control, std::move(OnExit)});
}

void TFocusExits::FocusChanged(QWidget*, QWidget* Now) {
    if (!Now || !FWindow || Now->window() != FWindow || Within(FMenuBar, Now)) return;
    const QPointer<QWidget> Previous = FOwner;
    // Set before the callbacks run, so a focus change made inside one is compared with the new
    // owner.
    FOwner = Now;
    for (const TWatched& Watched : FWatched) {
        // A null Previous, at the first focus or after its widget was destroyed, is within nothing
        // and causes no exit.
        if (Within(Watched.Control, Previous) && !Within(Watched.Control, Now)) Watched.OnExit();
    }
}

} // namespace tessarin
