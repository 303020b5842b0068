// The command buttons of the main window: one row each, with everything the
// window and its additions say about the button (its place, caption and hint
// as designed, its handler, the name of its undo step, its help topic and the
// name a screen reader gives it).
#pragma once

#include <span>

namespace tessarin {

class TCommandButton;
class TMainForm;

struct TButtonCommand {
    TCommandButton* TMainForm::*Member;
    void (TMainForm::*Handler)();
    // A group box (1 to 3) or the control panel itself (0), and the place
    // relative to that parent.
    int Group;
    int Left, Top;
    const char* Caption;
    const char* Hint;
    const char* Name;
    const char* StepName;       // the undo history's name of its step
    const char* HelpTopic;      // a topic id of data/TESSARIN.HLP
    const char* AccessibleName; // what a screen reader calls it
};

// In tab order within each group.
[[nodiscard]] std::span<const TButtonCommand> ButtonCommands();

} // namespace tessarin
