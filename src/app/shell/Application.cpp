/*
 * Passes events on inside GuardCommand, which gets the message forms set at that moment.
 */
#include "app/shell/Application.h"

#include "calculator/ErrorReport.h"

namespace tessarin {

TApplication::TApplication(int& Argc, char** Argv) : QApplication(Argc, Argv) {
    setApplicationName(QStringLiteral("Tessarin"));
}

bool TApplication::notify(QObject* Receiver, QEvent* Event) {
    // Still true when a handler throws before giving its answer.
    bool Handled = true;
    GuardCommand(*FForms, [&] { Handled = QApplication::notify(Receiver, Event); });
    return Handled;
}

} // namespace tessarin
