// F1: Help Topics at the topic of the control that has the focus.
//
// F1 works anywhere in the main window, also while a cell is being edited.
// It names the same help file as Help Topics, "TESSARIN.HLP", and opens the
// help window at the topic of the focused control, or of the nearest of its
// parents that has one; with no such control, at the first topic.
#pragma once

#include <QString>

class QWidget;

namespace tessarin {

class TMainForm;

// The property by which a control names its help topic; any window added
// later sets it on its own controls.
inline constexpr char HelpTopicProperty[] = "tessarinHelpTopic";

// The topic of Control: its own HelpTopicProperty or that of the nearest
// parent with one; "" when none has one.
QString HelpTopicFor(const QWidget* Control);

// Gives the designed form's controls their topics and adds the F1 key.
void InstallContextHelp(TMainForm& Form);

} // namespace tessarin
