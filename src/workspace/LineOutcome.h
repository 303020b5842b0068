// What the Workspace window shows for one line, made on the worker thread:
// the result and all its texts, or the fault and its place.
#pragma once

#include "expr/Expression.h"
#include "workspace/Workspace.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tessarin {

struct TLineOutcome {
    std::optional<TLineResult> Result;
    std::vector<std::string> ExactText;   // rows
    std::vector<std::string> DecimalText; // rows, 15 digits
    std::vector<std::string> EngineText;  // rows, as the grid shows them
    std::optional<int> CorrectDigits;     // of the engine's answer
    std::string Error;                    // the fault, when there is no result
    TSpan ErrorSpan;
};

// Evaluates Line against W (EvaluateLine) and makes its texts. Never raises
// but what Poll raises.
[[nodiscard]] TLineOutcome EvaluateForShow(const TWorkspace& W, const std::string& Line,
                                           bool Engine, const std::function<void()>& Poll);

} // namespace tessarin
