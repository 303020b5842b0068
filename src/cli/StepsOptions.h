// The operands of tessarin-cli's steps command, read from its arguments:
//
//   steps TASK [FILE] [BFILE] [--format text|latex|markdown] [--along row N|column N|best]
//
// The options may stand anywhere among the other operands; --format=F reads
// as --format F. A fault raises EUsage with the text after "tessarin-cli: ":
//   {"cofactor", "m.txt", "--along", "column", "2"} -> cofactor along column 2 (Index 1)
//   {"det", "--along", "row", "1"} -> "--along is for the task cofactor only"
//   {"cofactor", "--along", "row", "0"} -> "--along row needs a number from 1, not '0'"
#pragma once

#include "analysis/StepText.h"
#include "analysis/TaskText.h"

#include <string>
#include <vector>

namespace tessarin {

// A task is a row reduction of WorkedSteps.h or one of TaskSteps.h.
struct TStepsTaskName {
    const char* Name;
    bool Reduction;
    TStepTask Steps;
    TTask Task;
    bool TakesRightHandSide;
};

struct TStepsFormat {
    const char* Name;
    std::string (*Render)(const TWorkedSolution&);
    std::string (*RenderTask)(const TTaskSolution&);
};

struct TStepsOptions {
    const TStepsTaskName* Task = nullptr;
    TCofactorLine Along;
    bool AlongGiven = false;
    std::string File;              // empty or "-" for standard input
    std::string RightHandSideFile; // empty for the last column of FILE
    const TStepsFormat* Format = nullptr;
};

// The list the usage texts name: "rref, inv, ..., eigen or diag".
extern const char* const StepsTaskList;

[[nodiscard]] TStepsOptions ParseStepsOptions(const std::vector<std::string>& Operands);

// Operands that ParseStepsOptions reads back as Options, the options last.
[[nodiscard]] std::vector<std::string> StepsOptionsOperands(const TStepsOptions& Options);

} // namespace tessarin
