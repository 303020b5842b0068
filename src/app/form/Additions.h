// The window's additions: menus and windows beyond the designed form.
//
// The designed form (MainForm.cpp) builds only what was designed. Everything
// added later (more Edit items, the Tools menu and its windows) installs
// itself here, once, at the end of the form's construction, so that the
// form's own wiring stays as designed.
#pragma once

#include <functional>
#include <string>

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

// Runs one of Form's event handlers. The form's controls reach their handlers
// through here, so that additions can work around the handlers without
// changing them: the undo history (UndoMenu.h) records each command as a step.
void RunHandler(TMainForm& Form, void (TMainForm::*Handler)());
// Runs Command, a command of an addition (File > Open, ...), as the undo step
// Step, the way the form's handlers run: the trust bar's warning goes first,
// and the history records the step (UndoMenu.h).
//   RunHandler(Form, "Open", [&Form, Name] { Form.Calculator().OpenFile(Name); });
void RunHandler(TMainForm& Form, const std::string& Step, const std::function<void()>& Command);

} // namespace tessarin
