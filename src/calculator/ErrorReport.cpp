/*
 * Completes an exception's message with a full stop where its last character calls for one, then
 * shows it through Forms.
 */
#include "calculator/ErrorReport.h"

namespace tessarin {

std::string ErrorReportText(const std::string& Message) {
    // Without the cast, bytes from 128 up could be negative and miss the full stop.
    if (!Message.empty() && static_cast<unsigned char>(Message.back()) > '.') return Message + ".";
    return Message;
}

void DefaultErrorReport(IMessageForms& Forms, const std::exception& Error) {
    Forms.ShowErrorReport(ErrorReportText(Error.what()));
}

} // namespace tessarin
