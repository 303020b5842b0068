// The default error report: where every error that leaves a command ends up.
#pragma once

#include "calculator/Interfaces.h"
#include "matrix/Stop.h"

#include <exception>
#include <string>

namespace tessarin {

// The report's text: the message, with "." appended when it is not empty and
// its last character's code is above 46 ('.'), taking characters as unsigned.
//   "Floating point overflow" -> "Floating point overflow."
//   "Done." -> "Done.";  "Oops!" -> "Oops!";  "(x)" -> "(x)";  "" -> ""
std::string ErrorReportText(const std::string& Message);

// Shows Error's message with the full-stop rule in Forms' error report.
void DefaultErrorReport(IMessageForms& Forms, const std::exception& Error);

// Runs Command; any error that leaves it reaches DefaultErrorReport and goes
// no further, so no command ends the program. An error that is no
// std::exception is reported as "Unknown error." A command the user
// cancelled (ECancelled) is no error: nothing is shown.
template <typename Command> void GuardCommand(IMessageForms& Forms, Command&& Run) {
    try {
        Run();
    } catch (const ECancelled&) {
    } catch (const std::exception& Error) {
        DefaultErrorReport(Forms, Error);
    } catch (...) {
        Forms.ShowErrorReport("Unknown error.");
    }
}

} // namespace tessarin
