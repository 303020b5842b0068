// Tessarin: a matrix calculator.
#include "app/Application.h"
#include "app/MainForm.h"

int main(int argc, char* argv[]) {
    tessarin::TApplication Application(argc, argv);
    tessarin::TMainForm MainForm;
    MainForm.show();
    return Application.exec();
}
