// Undo and Redo: the Edit menu's first items, their keys, and the undo
// history of the session behind them (calculator/UndoHistory.h).
//
// "&Undo" (Ctrl+Z) and "&Redo" (Ctrl+Shift+Z and Ctrl+Y) head the Edit menu,
// above the designed items and a separator. Their keys work everywhere in the
// main window and the History window, also in the spin edits, except in an
// open cell editor: there they undo and redo the editor's own typing, the way
// every text field does (the window's key router sees to that: KeyRouter.h).
//
// Every command of the form reaches the calculator through RunCommand
// (Additions.h), which hands it to RunAsStep here: the commands, the focus
// losses of the grid and the spin edits, and the Edit menu's commands become
// steps of the history, named as CommandInfo names them
// (calculator/CommandId.h). A command added later becomes a step when it runs
// through RunAsStep with its id.
//
// The Tools menu's "&History" (Ctrl+H) opens the History window
// (HistoryWindow.h).
#pragma once

#include "calculator/CommandId.h"
#include "calculator/UndoHistory.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QAction;

namespace tessarin {

class TMainForm;
class THistoryWindow;

class TUndoMenu : public QObject {
    Q_OBJECT
public:
    // Adds the items to Form's menus and starts the history from the
    // calculator's present state. A child of Form; Form's calculator may go
    // before it.
    explicit TUndoMenu(TMainForm& Form);
    ~TUndoMenu() override;

    // The one installed on Form, or null.
    static TUndoMenu* Of(TMainForm& Form);

    TUndoHistory& History() { return FHistory; }
    QAction* UndoMI;
    QAction* RedoMI;
    QAction* HistoryMI;

    // Runs Command, the command Id, as the step it makes, if any; errors pass
    // through (TUndoHistory::Record).
    void RunAsStep(TCommandId Id, const std::function<void()>& Command);

    void Undo();
    void Redo();
    // Goes to the history's entry Index (TUndoHistory::GoTo).
    void GoTo(std::size_t Index);
    // Opens the History window, or brings it to the front.
    void ShowHistory();
    // The History window, once opened.
    THistoryWindow* HistoryWindow() const;

private:
    void UpdateItems();

    TMainForm& FForm;
    TUndoHistory FHistory;
    QPointer<THistoryWindow> FWindow;
};

// Installs Undo, Redo and History on Form. Called once by InstallAdditions.
void InstallUndo(TMainForm& Form);

// Runs Command, the command Id, as the undo step it makes in Form's history,
// or just runs it when none is installed. Errors pass through unchanged.
//   connect(PasteTableMI, &QAction::triggered, &Form, [&Form] {
//       RunAsStep(Form, TCommandId::PasteTable, [&Form] { ... });
//   });
void RunAsStep(TMainForm& Form, TCommandId Id, const std::function<void()>& Command);

} // namespace tessarin
