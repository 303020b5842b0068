/*
 * Drives the real main window with synthetic mouse and key events and reads back what the grid and
 * the status text show. SetUp creates the application on first use, then gives each test a new
 * form and waits until it is active, because Type and Key send to whatever widget has the focus.
 * TModalCloser works beside this from a timer: while a modal box blocks the click that opened it,
 * the box's own event loop still delivers the polls that close it.
 */
#include "WindowHarness.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTest>

namespace tessarin::testing {

TApplication& App() {
    // Qt keeps using argc and argv as long as the application lives, so they are static like the
    // application itself.
    static int Argc = 1;
    static char Name[] = "window_tests";
    static char* Argv[] = {Name, nullptr};
    // The program's own settings go to a test folder, not the user's.
    QStandardPaths::setTestModeEnabled(true);
    static TApplication* Application = new TApplication(Argc, Argv);
    return *Application;
}

TModalCloser::TModalCloser() {
    connect(&FTimer, &QTimer::timeout, this, &TModalCloser::Poll);
    FTimer.start(10);
}

void TModalCloser::Poll() {
    QWidget* Modal = QApplication::activeModalWidget();
    if (!Modal || !Modal->isVisible()) return;
    if (auto* Box = qobject_cast<QMessageBox*>(Modal)) {
        Seen.push_back({Box->windowTitle(), Box->text(), Box->icon()});
        // Each poll records the box it finds, so an OnBox that returns true must have closed the
        // box, or the next poll records it again.
        if (!OnBox || !OnBox(Box)) QTest::keyClick(Box, Qt::Key(CloseKey));
    } else if (OnDialog) {
        // FHandled turns null when its dialog is destroyed, so a later dialog at the same address
        // still counts as new.
        if (Modal == FHandled) {
            // 6000 polls of 10 ms; testing for equality reports the failure once, not on every
            // later poll.
            if (++FHandledPolls == 6000) { // 60 s
                ADD_FAILURE() << "The dialog \"" << Modal->windowTitle().toStdString()
                              << "\" stayed open after the test answered it";
                if (auto* Dialog = qobject_cast<QDialog*>(Modal)) Dialog->reject();
            }
            return;
        }
        FHandled = Modal;
        FHandledPolls = 0;
        OnDialog(Modal);
    } else if (auto* Dialog = qobject_cast<QDialog*>(Modal)) {
        Dialog->reject();
    }
}

void ChooseFile(QFileDialog* Dialog, const QString& Path) {
    // selectFile moves to Path's folder but leaves the name box alone while
    // it has the focus, as it has once the dialog is active.
    Dialog->selectFile(Path);
    if (auto* Name = Dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        Name->setText(QFileInfo(Path).fileName());
}

void WindowTest::SetUp() {
    App();
    Form = std::make_unique<TMainForm>();
    Form->show();
    Reactivate();
}

void WindowTest::TearDown() {
    Form.reset();
}

void WindowTest::Reactivate() {
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
}

void WindowTest::Click(QWidget* Control) {
    QTest::mouseClick(Control, Qt::LeftButton, Qt::NoModifier, Control->rect().center());
}

void WindowTest::ClickCell(int ACol, int ARow) {
    TMatrixGrid* Grid = Form->MatrixGrid;
    // The model takes the row first. visualRect is in viewport coordinates, so the click goes to
    // the viewport.
    const QRect Cell = Grid->visualRect(Grid->model()->index(ARow, ACol));
    QTest::mouseClick(Grid->viewport(), Qt::LeftButton, Qt::NoModifier, Cell.center());
}

void WindowTest::Type(const QString& Text) {
    for (const QChar Char : Text) {
        // Looked up anew for each character: the first one typed into a grid cell opens an editor,
        // which takes the focus.
        QWidget* Target = QApplication::focusWidget();
        ASSERT_NE(Target, nullptr);
        QTest::keyClick(Target, Char.toLatin1());
    }
}

void WindowTest::Key(int Key, Qt::KeyboardModifiers Modifiers) {
    QWidget* Target = QApplication::focusWidget();
    ASSERT_NE(Target, nullptr);
    QTest::keyClick(Target, Qt::Key(Key), Modifiers);
}

void WindowTest::TypeIntoSpin(TSpinEdit* Edit, const QString& Text) {
    Click(Edit);
    ASSERT_TRUE(Edit->hasFocus());
    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_Delete);
    Type(Text);
}

std::string WindowTest::Shown() const {
    const TMatrixGrid& Grid = *Form->MatrixGrid;
    std::string Result;
    for (int Row = 0; Row < Grid.RowCount(); ++Row) {
        if (Row > 0) Result += " / ";
        for (int Col = 0; Col < Grid.ColCount(); ++Col) {
            if (Col > 0) Result += ' ';
            Result += Grid.Cell(Col, Row);
        }
    }
    return Result;
}

std::string WindowTest::Status() const {
    return Form->StatusBar->Caption();
}

} // namespace tessarin::testing
