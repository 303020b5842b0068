/*
 * Puts Undo, Redo and History on the form's menus and ties them to one history of the calculator's
 * commands. Commands enter through RunAsStep, which has the history record them, and the menu
 * items and the History window work on that same history. Its change callback updates the items
 * and a visible window, so Undo, Redo and GoTo refresh nothing themselves.
 */
#include "app/tools/undo/UndoMenu.h"

#include "app/platform/ScreenFit.h"

#include "app/form/Additions.h"
#include "app/form/MainForm.h"
#include "app/form/MenuItems.h"
#include "app/tools/undo/HistoryWindow.h"

#include <QAction>
#include <QMenu>
#include <QScreen>

#include <algorithm>
#include <functional>

namespace tessarin {

TUndoMenu::TUndoMenu(TMainForm& Form) : QObject(&Form), FForm(Form), FHistory(Form.Calculator()) {
    setObjectName(QStringLiteral("UndoMenu"));

    QAction* First = Form.Edit1->actions().value(0);
    UndoMI = MakeItem(Form.Edit1, QStringLiteral("&Undo"), QStringLiteral("UndoMI"), First);
    UndoMI->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    RedoMI = MakeItem(Form.Edit1, QStringLiteral("&Redo"), QStringLiteral("RedoMI"), First);
    RedoMI->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    Form.Edit1->insertSeparator(First)->setObjectName(QStringLiteral("UndoSeparator"));

    QMenu* Tools = ToolsMenu(Form);
    Tools->setFont(Form.font());
    HistoryMI = MakeItem(Tools, QStringLiteral("&History"), QStringLiteral("HistoryMI"));
    HistoryMI->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));

    connect(UndoMI, &QAction::triggered, this, &TUndoMenu::Undo);
    connect(RedoMI, &QAction::triggered, this, &TUndoMenu::Redo);
    connect(HistoryMI, &QAction::triggered, this, &TUndoMenu::ShowHistory);
    // Typing into the grid makes something to undo (the typing itself).
    connect(Form.MatrixGrid, &QTableWidget::itemChanged, UndoMI,
            [this] { UndoMI->setEnabled(true); });
    // The edit signal only ever enables Undo; opening the menu works out the true state again.
    connect(Form.Edit1, &QMenu::aboutToShow, this, &TUndoMenu::UpdateItems);
    FHistory.SetOnChange([this] {
        UpdateItems();
        if (FWindow && FWindow->isVisible()) FWindow->Refresh();
    });
    UpdateItems();
}

TUndoMenu::~TUndoMenu() {
    // The callback captures this and the window holds a reference to FHistory, so both go before
    // the members do.
    FHistory.SetOnChange({});
    delete FWindow;
}

TUndoMenu* TUndoMenu::Of(TMainForm& Form) {
    return Form.findChild<TUndoMenu*>(QString(), Qt::FindDirectChildrenOnly);
}

void TUndoMenu::RunAsStep(TCommandId Id, const std::function<void()>& Command) {
    FHistory.Record(Id, Command);
}

void TUndoMenu::Undo() {
    FHistory.Undo();
}

void TUndoMenu::Redo() {
    FHistory.Redo();
}

// Index counts the entries still kept, not the number on the line: with 3 steps dropped, the line
// numbered 5 passes 2.
void TUndoMenu::GoTo(std::size_t Index) {
    FHistory.GoTo(Index);
}

void TUndoMenu::ShowHistory() {
    if (!FWindow) {
        FWindow = new THistoryWindow(
            FHistory, [this](std::size_t Index) { GoTo(Index); }, &FForm);
        // Shortcuts work per window by default, so Ctrl+Z would do nothing here without these.
        FWindow->addActions({UndoMI, RedoMI, HistoryMI});
        PlaceBeside(FWindow, &FForm);
    }
    // Changes made while the window was hidden were not passed on to it.
    FWindow->Refresh();
    FWindow->show();
    FWindow->raise();
    FWindow->activateWindow();
}

THistoryWindow* TUndoMenu::HistoryWindow() const {
    return FWindow;
}

void TUndoMenu::UpdateItems() {
    UndoMI->setEnabled(FHistory.CanUndo() || FHistory.GridEdited());
    RedoMI->setEnabled(FHistory.CanRedo());
}

void InstallUndo(TMainForm& Form) {
    new TUndoMenu(Form);
}

void RunAsStep(TMainForm& Form, TCommandId Id, const std::function<void()>& Command) {
    // Without an installed menu the command still runs, just unrecorded.
    if (TUndoMenu* Undo = TUndoMenu::Of(Form))
        Undo->RunAsStep(Id, Command);
    else
        Command();
}

} // namespace tessarin
