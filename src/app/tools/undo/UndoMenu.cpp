#include "app/tools/undo/UndoMenu.h"

#include "app/platform/ScreenFit.h"

#include "app/form/Additions.h"
#include "app/form/MainForm.h"
#include "app/form/MenuItems.h"
#include "app/tools/undo/HistoryWindow.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>

#include <algorithm>
#include <functional>

namespace tessarin {

namespace {

enum class TUndoKey { None, Undo, Redo };

TUndoKey UndoKeyOf(const QKeyEvent& Key) {
    const auto Mods = Key.modifiers() & ~Qt::KeypadModifier;
    if (Mods == Qt::ControlModifier && Key.key() == Qt::Key_Z) return TUndoKey::Undo;
    if (Mods == (Qt::ControlModifier | Qt::ShiftModifier) && Key.key() == Qt::Key_Z)
        return TUndoKey::Redo;
    if (Mods == Qt::ControlModifier && Key.key() == Qt::Key_Y) return TUndoKey::Redo;
    return TUndoKey::None;
}

} // namespace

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
    connect(Form.Edit1, &QMenu::aboutToShow, this, &TUndoMenu::UpdateItems);
    FHistory.SetOnChange([this] {
        UpdateItems();
        if (FWindow && FWindow->isVisible()) FWindow->Refresh();
    });
    UpdateItems();
    qApp->installEventFilter(this);
}

TUndoMenu::~TUndoMenu() {
    qApp->removeEventFilter(this);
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

void TUndoMenu::GoTo(std::size_t Index) {
    FHistory.GoTo(Index);
}

void TUndoMenu::ShowHistory() {
    if (!FWindow) {
        FWindow = new THistoryWindow(*this, &FForm);
        FWindow->addActions({UndoMI, RedoMI, HistoryMI});
        PlaceBeside(FWindow, &FForm);
    }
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

bool TUndoMenu::eventFilter(QObject* Watched, QEvent* Event) {
    const QEvent::Type Type = Event->type();
    if (Type != QEvent::ShortcutOverride && Type != QEvent::KeyPress) return false;
    const TUndoKey Key = UndoKeyOf(*static_cast<QKeyEvent*>(Event));
    if (Key == TUndoKey::None) return false;
    auto* Widget = qobject_cast<QWidget*>(Watched);
    if (!Widget || Widget->window() != &FForm) return false;

    TMatrixGrid* Grid = FForm.MatrixGrid;
    auto* Editor = qobject_cast<QLineEdit*>(Watched);
    const bool CellEditor =
        Editor && Grid->OpenEditor(Grid->currentColumn(), Grid->currentRow()) == Editor;
    if (Type == QEvent::ShortcutOverride) {
        // Accepted: the key goes to the cell editor. Swallowed without being
        // accepted: no other control (a spin edit) claims it, and the menu's
        // shortcut runs.
        if (CellEditor) Event->accept();
        return true;
    }
    if (!CellEditor) return false;
    // Done here, as Qt's line editor knows only the platform's own redo key.
    if (Key == TUndoKey::Undo)
        Editor->undo();
    else
        Editor->redo();
    return true;
}

void InstallUndo(TMainForm& Form) {
    new TUndoMenu(Form);
}

void RunAsStep(TMainForm& Form, TCommandId Id, const std::function<void()>& Command) {
    if (TUndoMenu* Undo = TUndoMenu::Of(Form))
        Undo->RunAsStep(Id, Command);
    else
        Command();
}

} // namespace tessarin
