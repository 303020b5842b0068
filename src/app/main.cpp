// Tessarin: a matrix calculator.
#include "app/About.h"
#include "app/Application.h"
#include "app/LocaleWatcher.h"
#include "app/MainForm.h"
#include "app/ProgramIcon.h"

int main(int argc, char* argv[]) {
    // The application object names itself "Tessarin", the caption of the
    // message boxes.
    tessarin::TApplication Application(argc, argv);
    Application.setWindowIcon(tessarin::ProgramIcon());
    // The decimal separator comes from the user's locale before any number
    // is shown, and follows it while the program runs.
    tessarin::TLocaleWatcher LocaleWatcher(Application);
    // The first window made is the main window; the About box follows, hidden,
    // as its child, to be found by the About command.
    tessarin::TMainForm MainForm;
    tessarin::TAboutDlg AboutDlg(&MainForm);
    MainForm.show();
    return Application.exec();
    // Leaving: AboutDlg goes first, then MainForm, whose destructor runs FormDestroy.
}
