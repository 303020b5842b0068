// The main window for users of screen readers and of the keyboard alone.
//
// - Every control has an accessible name that says what it does ("Matrix
//   multiply", "Scalar multiply", "Determinant", ...); captions stay short
//   and hints stay the descriptions. Menus are named after their titles.
// - The grid is a table of cells named by place with their text as value
//   (AccessibleGrid.h); the status panel is a status bar whose text and name
//   are the pending operation (AccessibleStatus.h). Every change of either is
//   sent to assistive technology (Announcer.h).
// - A cell editor is named after its cell: "Row 2, column 3".
// - Ctrl+Tab and Ctrl+Shift+Tab move to the next and previous control of the
//   tab order from anywhere, the grid included (FocusCycle.h).
#pragma once

#include <QString>

class QAccessibleInterface;
class QObject;

namespace tessarin {

class TMainForm;

// Installs all of the above on Form. Called once per window.
void InstallAccessibility(TMainForm& Form);

// The accessible objects of the grid and of the status panel; nullptr for
// any other object. Installed with QAccessible::installFactory.
QAccessibleInterface* TessarinAccessibleFactory(const QString& ClassName, QObject* Object);

} // namespace tessarin
