#include "app/input/KeyRouter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

#include <algorithm>
#include <iterator>

namespace tessarin {

namespace {

// The menu keys that a cell editor or spin edit would otherwise claim for
// itself (copy, paste, end of line): Copy, Paste, Copy as Table, Paste Table,
// Analyse, Open and Save As. They reach the menu from every control of the
// window.
const QKeyCombination MenuKeys[] = {
    Qt::CTRL | Qt::Key_C,
    Qt::CTRL | Qt::Key_V,
    Qt::CTRL | Qt::SHIFT | Qt::Key_C,
    Qt::CTRL | Qt::SHIFT | Qt::Key_V,
    Qt::CTRL | Qt::Key_E,
    Qt::CTRL | Qt::Key_O,
    Qt::CTRL | Qt::SHIFT | Qt::Key_S,
    Qt::CTRL | Qt::Key_W,
};

bool IsMenuShortcut(const QKeyEvent& Key) {
    const QKeyCombination Pressed(Key.modifiers() & ~Qt::KeypadModifier, Qt::Key(Key.key()));
    return std::find(std::begin(MenuKeys), std::end(MenuKeys), Pressed) != std::end(MenuKeys);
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
