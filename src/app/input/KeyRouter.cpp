#include "app/input/KeyRouter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace tessarin {

namespace {

// The menu keys that a cell editor or spin edit would otherwise claim for
// itself (copy, paste, end of line, undo): Copy, Paste, Copy as Table, Paste
// Table, Analyse, Row Reduce, Open, Save As, Fit Window to Matrix, Workspace,
// Undo and Redo. They reach the menu from every control of the window. An open
// cell editor keeps those that have an Edit for its own typing; the router does the editing, as
// Qt's line editor knows only the platform's own redo key.
const struct TMenuKey {
    QKeyCombination Key;
    void (QLineEdit::*Edit)();
} MenuKeys[] = {
    {Qt::CTRL | Qt::Key_C, nullptr},
    {Qt::CTRL | Qt::Key_V, nullptr},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_C, nullptr},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_V, nullptr},
    {Qt::CTRL | Qt::Key_E, nullptr},
    {Qt::CTRL | Qt::Key_R, nullptr},
    {Qt::CTRL | Qt::Key_O, nullptr},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_S, nullptr},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_F, nullptr},
    {Qt::CTRL | Qt::Key_W, nullptr},
    {Qt::CTRL | Qt::Key_Z, &QLineEdit::undo},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, &QLineEdit::redo},
    {Qt::CTRL | Qt::Key_Y, &QLineEdit::redo},
};

const TMenuKey* MenuKeyOf(const QKeyEvent& Key) {
    const QKeyCombination Pressed(Key.modifiers() & ~Qt::KeypadModifier, Qt::Key(Key.key()));
    for (const TMenuKey& Menu : MenuKeys)
        if (Menu.Key == Pressed) return &Menu;
    return nullptr;
}

} // namespace

TKeyRouter::TKeyRouter(QWidget* Window, std::map<int, TAction> Letters, TCellEditor CellEditor)
    : FWindow(Window), FLetters(std::move(Letters)), FCellEditor(std::move(CellEditor)) {
    qApp->installEventFilter(this);
}

TKeyRouter::~TKeyRouter() {
    qApp->removeEventFilter(this);
}

void TKeyRouter::AddKey(QKeyCombination Key, TAction Action) {
    FKeys.emplace_back(Key, std::move(Action));
}

bool TKeyRouter::InWindow(QObject* Object) const {
    auto* Widget = qobject_cast<QWidget*>(Object);
    return FWindow && Widget && Widget->window() == FWindow;
}

bool TKeyRouter::eventFilter(QObject* Watched, QEvent* Event) {
    const QEvent::Type Type = Event->type();
    if (Type != QEvent::ShortcutOverride && Type != QEvent::KeyPress) return false;
    if (const TMenuKey* Menu = MenuKeyOf(*static_cast<QKeyEvent*>(Event))) {
        if (!InWindow(Watched)) return false;
        QLineEdit* Editor = Menu->Edit && FCellEditor ? FCellEditor() : nullptr;
        const bool ToEditor = Editor && Editor == Watched;
        if (Type == QEvent::ShortcutOverride) {
            // Accepted: the key goes to the cell editor. Swallowed without
            // being accepted: no widget claims the key, and Qt goes on to
            // trigger the menu's shortcut.
            if (ToEditor) Event->accept();
            return true;
        }
        if (!ToEditor) return false;
        (Editor->*Menu->Edit)();
        return true;
    }
    if (Type != QEvent::KeyPress) return false;
    // An unhandled key passes the filter again for every parent; act once.
    if (Watched != QApplication::focusWidget() || !InWindow(Watched)) return false;
    const auto* Key = static_cast<QKeyEvent*>(Event);
    const QKeyCombination Pressed(Key->modifiers() & ~Qt::KeypadModifier, Qt::Key(Key->key()));
    for (const auto& [Added, Action] : FKeys)
        if (Added == Pressed) {
            Action();
            return true;
        }
    if (!qobject_cast<QAbstractButton*>(Watched)) return false;
    const auto Mods = Key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (Mods != Qt::NoModifier) return false;
    const auto Found = FLetters.find(Key->key());
    if (Found == FLetters.end()) return false;
    Found->second();
    return true;
}

} // namespace tessarin
