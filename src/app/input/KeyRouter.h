// Keys that the main window takes before its focused control sees them.
//
// - Ctrl+C and Ctrl+V, Ctrl+Shift+C and Ctrl+Shift+V, Ctrl+E, Ctrl+O,
//   Ctrl+Shift+S and Ctrl+W belong to the menus everywhere in the window: a cell editor or a spin
//   edit would otherwise claim them (copy its own text, go to the end of the line). One table in
//   KeyRouter.cpp lists them. (Undo's keys stay with an open cell editor: UndoMenu.h.)
// - A letter typed alone while a button or the check box has the focus acts
//   like Alt with that letter (M focuses Zero, Z toggles Auto Size, ...).
//   While the grid or a spin edit has the focus the letter goes to it.
//
// Installed on the application for the lifetime of the object.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>

namespace tessarin {

class TKeyRouter : public QObject {
    Q_OBJECT
public:
    using TAction = std::function<void()>;

    // Letters: upper-case key codes (Qt::Key_M, ...) with what Alt+letter does.
    TKeyRouter(QWidget* Window, std::map<int, TAction> Letters);
    ~TKeyRouter() override;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    bool InWindow(QObject* Object) const;

    QPointer<QWidget> FWindow;
    std::map<int, TAction> FLetters;
};

} // namespace tessarin
