#include "app/input/KeyRouter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

namespace tessarin {

namespace {

// Ctrl+C, Ctrl+V, and with Shift the table's Ctrl+Shift+C and Ctrl+Shift+V.
bool IsMenuShortcut(const QKeyEvent& Key) {
    const auto Mods = Key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    return Mods == Qt::ControlModifier && (Key.key() == Qt::Key_C || Key.key() == Qt::Key_V);
}

} // namespace

TKeyRouter::TKeyRouter(QWidget* Window, std::map<int, TAction> Letters)
    : FWindow(Window), FLetters(std::move(Letters)) {
    qApp->installEventFilter(this);
}

TKeyRouter::~TKeyRouter() {
    qApp->removeEventFilter(this);
}

bool TKeyRouter::InWindow(QObject* Object) const {
    auto* Widget = qobject_cast<QWidget*>(Object);
    return FWindow && Widget && Widget->window() == FWindow;
}

bool TKeyRouter::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::ShortcutOverride) {
        // Swallowed without being accepted: no widget claims the key, and Qt
        // goes on to trigger the menu's shortcut.
        return InWindow(Watched) && IsMenuShortcut(*static_cast<QKeyEvent*>(Event));
    }
    if (Event->type() != QEvent::KeyPress) return false;
    // An unhandled key passes the filter again for every parent; act once.
    if (Watched != QApplication::focusWidget() || !InWindow(Watched)) return false;
    if (!qobject_cast<QAbstractButton*>(Watched)) return false;
    const auto* Key = static_cast<QKeyEvent*>(Event);
    const auto Mods = Key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (Mods != Qt::NoModifier) return false;
    const auto Found = FLetters.find(Key->key());
    if (Found == FLetters.end()) return false;
    Found->second();
    return true;
}

} // namespace tessarin
