// The window's additions: menus and windows beyond the designed form.
//
// The designed form (MainForm.cpp) builds only what was designed. Everything
// added later (more Edit items, the Tools menu and its windows) installs
// itself here, once, at the end of the form's construction, so that the
// form's own wiring stays as designed.
#pragma once

class QMenu;

namespace tessarin {

class TMainForm;

// Installs every addition on Form. Called once by TMainForm's constructor,
// after the calculator has run FormCreate.
void InstallAdditions(TMainForm& Form);

// The "&Tools" menu, between Edit and Help, created on first use. Each
// window that the Tools menu opens adds its own item to it.
QMenu* ToolsMenu(TMainForm& Form);

// Runs one of Form's event handlers. The form's controls reach their handlers
// through here, so that additions can work around the handlers without
// changing them: the undo history (UndoMenu.h) records each command as a step.
void RunHandler(TMainForm& Form, void (TMainForm::*Handler)());

} // namespace tessarin
