// Tessarin: a matrix calculator.
#include "app/form/MainForm.h"
#include "app/shell/About.h"
#include "app/shell/Application.h"
#include "app/shell/CommandLine.h"
#include "app/shell/LocaleWatcher.h"
#include "app/shell/ProgramIcon.h"
#include "app/tools/undo/UndoMenu.h"
#include "calculator/ErrorReport.h"

#include <QApplication>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Arguments(int argc, char* argv[]) {
    return {argv + (argc > 0 ? 1 : 0), argv + argc};
}

// Prints what --help or --version ask for, or a bad argument's message;
// returns the exit status, or -1 to go on.
int Answer(const tessarin::TCommandLine& Line) {
    using TAction = tessarin::TCommandLine::TAction;
    switch (Line.Action) {
    case TAction::Help:
        std::fputs(tessarin::UsageText().c_str(), stdout);
        return 0;
    case TAction::Version:
        std::fputs(tessarin::VersionText().c_str(), stdout);
        return 0;
    case TAction::Error:
        std::fprintf(stderr, "tessarin: %s\nTry 'tessarin --help' for more information.\n",
                     Line.Message.c_str());
        return 2;
    case TAction::Run:
        return -1;
    }
    return -1;
}

} // namespace

int main(int argc, char* argv[]) {
    // --help and --version need no display: answer them before Qt starts.
    const tessarin::TCommandLine Early = tessarin::ParseCommandLine(Arguments(argc, argv));
    if (Early.Action == tessarin::TCommandLine::TAction::Help ||
        Early.Action == tessarin::TCommandLine::TAction::Version)
        return Answer(Early);

    // The application object names itself "Tessarin", the caption of the
    // message boxes. It takes Qt's own options out of argv.
    tessarin::TApplication Application(argc, argv);
    const tessarin::TCommandLine Line = tessarin::ParseCommandLine(Arguments(argc, argv));
    if (const int Status = Answer(Line); Status >= 0) return Status;

    QApplication::setWindowIcon(tessarin::ProgramIcon());
    // The decimal separator comes from the user's locale before any number
    // is shown, and follows it while the program runs.
    tessarin::TLocaleWatcher LocaleWatcher(Application);
    // The first window made is the main window; the About box follows, hidden,
    // as its child, to be found by the About command.
    tessarin::TMainForm MainForm;
    tessarin::TAboutDlg AboutDlg(&MainForm);
    MainForm.show();
    // A file named on the command line opens as the window appears; a failure
    // is reported as Import Text reports it, and the calculator goes on.
    if (!Line.File.empty())
        tessarin::GuardCommand(Application.MessageForms(), [&] {
            tessarin::RunAsStep(MainForm, tessarin::TCommandId::Open,
                                [&] { MainForm.Calculator().OpenFile(Line.File); });
        });
    return QApplication::exec();
    // Leaving: AboutDlg goes first, then MainForm, whose destructor runs FormDestroy.
}
