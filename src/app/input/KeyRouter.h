// Keys that the main window takes before its focused control sees them.
//
// - Ctrl+C and Ctrl+V, Ctrl+Shift+C and Ctrl+Shift+V, Ctrl+E, Ctrl+R, Ctrl+O,
//   Ctrl+Shift+S, Ctrl+Shift+F and Ctrl+W belong to the menus everywhere in
//   the window: a cell editor or a spin edit would otherwise claim them (copy
//   its own text, go to the end of the line).
// - Undo's and Redo's keys (Ctrl+Z; Ctrl+Shift+Z and Ctrl+Y) belong to the
//   menu as well, except in an open cell editor: there they undo and redo
//   the editor's own typing, the way every text field does.
// - Keys added with AddKey (Ctrl+Tab: FocusCycle.h) act wherever the focus
//   is in the window.
// - A letter typed alone while a button or the check box has the focus acts
//   like Alt with that letter (M focuses Zero, Z toggles Auto Size, ...).
//   While the grid or a spin edit has the focus the letter goes to it.
//
// One table in KeyRouter.cpp lists the menus' keys. Installed on the
// application for the lifetime of the object.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <utility>
#include <vector>

class QLineEdit;

namespace tessarin {

class TKeyRouter : public QObject {
    Q_OBJECT
public:
    using TAction = std::function<void()>;
    // The grid's open cell editor, or null when none is open.
    using TCellEditor = std::function<QLineEdit*()>;

    // Letters: upper-case key codes (Qt::Key_M, ...) with what Alt+letter does.
    TKeyRouter(QWidget* Window, std::map<int, TAction> Letters, TCellEditor CellEditor);
    ~TKeyRouter() override;

    // Key (its modifiers but the keypad's) does Action wherever the focus is
    // in the window, before the focused control sees it.
    void AddKey(QKeyCombination Key, TAction Action);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    bool InWindow(QObject* Object) const;

    QPointer<QWidget> FWindow;
    std::map<int, TAction> FLetters;
    std::vector<std::pair<QKeyCombination, TAction>> FKeys;
    TCellEditor FCellEditor;
};

} // namespace tessarin
