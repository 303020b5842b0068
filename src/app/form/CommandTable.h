// The command buttons of the main window: one row each, with everything the
// window and its additions say about the button (its command, its place,
// caption and hint as designed, its help topic and the name a screen reader
// gives it). What the calculator's side knows of the command, such as the
// name of its undo step, is CommandInfo(Id) (calculator/CommandId.h).
#pragma once

#include "calculator/CommandId.h"

#include <span>

namespace tessarin {

class TCommandButton;
class TMainForm;

struct TButtonCommand {
    TCommandId Id;
    TCommandButton* TMainForm::*Member;
    // A group box (1 to 3) or the control panel itself (0), and the place
    // relative to that parent.
    int Group;
    int Left, Top;
    const char* Caption;
    const char* Hint;
    const char* Name;
    const char* HelpTopic;      // a topic id of data/TESSARIN.HLP
    const char* AccessibleName; // what a screen reader calls it
};

// In tab order within each group.
[[nodiscard]] std::span<const TButtonCommand> ButtonCommands();

} // namespace tessarin
