// The window's additions: menus and windows beyond the designed form.
//
// The designed form (MainForm.cpp) builds only what was designed. Everything
// added later (more Edit items, the Tools menu and its windows) installs
// itself here, once, at the end of the form's construction, so that the
// form's own wiring stays as designed.
#pragma once

#include "calculator/CommandId.h"

#include <functional>

class QMenu;

namespace tessarin {

class TMainForm;

// Installs every addition on Form. Called once by TMainForm's constructor,
// after the calculator has run FormCreate.
void InstallAdditions(TMainForm& Form);

// The "&Tools" menu, between Edit and Help, created on first use. Each
// window that the Tools menu opens adds its own item to it.
QMenu* ToolsMenu(TMainForm& Form);

// The "&View" menu, right after Edit, created on first use.
QMenu* ViewMenu(TMainForm& Form);

// Runs command Id (TMainForm::Run) as Form's controls do. They reach their
// commands through here, so that additions can work around the commands
// without changing them: the trust bar's warning goes first and the result of
// a checked command is checked (TrustBar.h), and the undo history records the
// step (UndoMenu.h).
void RunCommand(TMainForm& Form, TCommandId Id);
// The same for a command of an addition that needs more than its id (File >
// Open its file name, Save As its dialog): Command runs it.
//   RunCommand(Form, TCommandId::Open, [&Form, Name] { Form.Calculator().OpenFile(Name); });
void RunCommand(TMainForm& Form, TCommandId Id, const std::function<void()>& Command);

} // namespace tessarin
