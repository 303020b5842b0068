// The application object: the one place where an error that leaves an event
// handler is caught. It is shown in the default error report and the event
// loop goes on, so no error ever crosses Qt's event loop or ends the program.
#pragma once

#include "app/bridge/MessageForms.h"

#include <QApplication>

namespace tessarin {

class TApplication : public QApplication {
    Q_OBJECT
public:
    // Sets the application name "Tessarin", the title of the message boxes.
    TApplication(int& Argc, char** Argv);

    bool notify(QObject* Receiver, QEvent* Event) override;

    // Where the default error report is shown; tests may put a fake here.
    void SetMessageForms(IMessageForms* Forms) { FForms = Forms ? Forms : &FOwnForms; }
    IMessageForms& MessageForms() { return *FForms; }

private:
    TMessageForms FOwnForms;
    IMessageForms* FForms = &FOwnForms;
};

} // namespace tessarin
