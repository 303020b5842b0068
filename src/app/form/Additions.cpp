/*
 * Hooks the added tools onto a built main form and wraps its commands. InstallAdditions calls the
 * installers in turn; ToolsMenu and ViewMenu give them a shared menu, found again by its object
 * name, so a second call makes no duplicate. RunCommand puts the trust bar and the undo step
 * around a command's call.
 */
#include "app/form/Additions.h"

#include "app/a11y/Accessibility.h"
#include "app/form/MainForm.h"
#include "app/input/ContextHelp.h"
#include "app/tools/analyse/AnalyseWindow.h"
#include "app/tools/files/FileMenu.h"
#include "app/tools/rowreduce/RowReduceWindow.h"
#include "app/tools/tables/TableMenu.h"
#include "app/tools/trust/TrustBar.h"
#include "app/tools/undo/UndoMenu.h"
#include "app/tools/view/ColumnFit.h"
#include "app/tools/view/ExactView.h"
#include "app/tools/view/WindowFit.h"
#include "app/tools/workspace/WorkspaceWindow.h"

#include <QMenu>
#include <QMenuBar>

namespace tessarin {

void InstallAdditions(TMainForm& Form) {
    // Each addition's installer goes here, one line each.
    InstallUndo(Form);
    InstallTableMenu(Form);
    InstallFileMenu(Form);
    InstallColumnFit(Form);
    InstallExactView(Form);
    InstallWindowFit(Form);
    InstallAnalyseWindow(Form);
    InstallRowReduceWindow(Form);
    InstallWorkspace(Form);
    InstallTrustBar(Form);
    InstallContextHelp(Form);
    InstallAccessibility(Form);
}

QMenu* ToolsMenu(TMainForm& Form) {
    if (auto* Existing = Form.MainMenu1->findChild<QMenu*>(QStringLiteral("ToolsMenu")))
        return Existing;
    auto* Tools = new QMenu(QStringLiteral("&Tools"), Form.MainMenu1);
    Tools->setObjectName(QStringLiteral("ToolsMenu"));
    Form.MainMenu1->insertMenu(Form.Help1->menuAction(), Tools);
    return Tools;
}

QMenu* ViewMenu(TMainForm& Form) {
    if (auto* Existing = Form.MainMenu1->findChild<QMenu*>(QStringLiteral("ViewMenu")))
        return Existing;
    auto* View = new QMenu(QStringLiteral("&View"), Form.MainMenu1);
    View->setObjectName(QStringLiteral("ViewMenu"));
    View->setFont(Form.font());
    // Before whatever follows Edit (Tools, or else Help).
    const QList<QAction*> Menus = Form.MainMenu1->actions();
    // With File, Edit, Help, Edit is at 1 and View goes before Help at 2. If nothing follows Edit,
    // value() yields null and insertMenu appends.
    const qsizetype Edit = Menus.indexOf(Form.Edit1->menuAction());
    Form.MainMenu1->insertMenu(Menus.value(Edit + 1), View);
    return View;
}

void RunCommand(TMainForm& Form, TCommandId Id) {
    RunCommand(Form, Id, [&Form, Id] { Form.Run(Id); });
}

void RunCommand(TMainForm& Form, TCommandId Id, const std::function<void()>& Command) {
    TTrustBar* Trust = TTrustBar::Of(Form);
    // Without a trust bar the command still runs, with its undo step alone.
    if (Trust) Trust->Before(Id);
    try {
        RunAsStep(Form, Id, Command);
    } catch (...) {
        if (Trust) Trust->Ended(); // a failed command gets no check
        throw;
    }
    // After lies outside the try, so Before is followed by either Ended or After, not by both, and
    // the caller still gets the command's exception.
    if (Trust) Trust->After(Id);
}

} // namespace tessarin
