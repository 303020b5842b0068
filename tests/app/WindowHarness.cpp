#include "WindowHarness.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace tessarin::testing {

namespace {

// Fails the running test on a modal window that stays open too long, and
// closes it: the modal's own event loop keeps this timer running while the
// test waits in exec().
class TModalGuard : public QObject {
public:
    // A box or dialog no closer answers closes at once (QTimer::singleShot)
    // or not at all; a closer's dialog and a long work's progress dialog
    // stay while the work they stand for runs.
    static constexpr qint64 UnexpectedMs = 5'000;
    static constexpr qint64 AnsweredMs = 60'000;

    TModalGuard() {
        connect(&FTimer, &QTimer::timeout, this, &TModalGuard::Poll);
        FTimer.start(50);
    }

private:
    void Poll() {
        QWidget* Modal = QApplication::activeModalWidget();
        if (!Modal || !Modal->isVisible()) {
            FWatched = nullptr;
            return;
        }
        if (Modal != FWatched) {
            FWatched = Modal;
            FSince.start();
            return;
        }
        const bool Answered = TModalCloser::Live() > 0 || qobject_cast<QProgressDialog*>(Modal);
        const qint64 Limit = Answered ? AnsweredMs : UnexpectedMs;
        if (FSince.elapsed() < Limit) return;
        std::string Text;
        if (auto* Box = qobject_cast<QMessageBox*>(Modal)) Text = ": " + Box->text().toStdString();
        ADD_FAILURE() << "The modal window \"" << Modal->windowTitle().toStdString() << "\"" << Text
                      << " stayed open " << Limit / 1000 << " s"
                      << (Answered ? " after the test answered it" : ", and no test expected it");
        FWatched = nullptr;
        if (auto* Dialog = qobject_cast<QDialog*>(Modal))
            Dialog->reject();
        else
            Modal->close();
    }

    QTimer FTimer;
    QPointer<QWidget> FWatched;
    QElapsedTimer FSince;
};

} // namespace

TApplication& App() {
    static int Argc = 1;
    static char Name[] = "window_tests";
    static char* Argv[] = {Name, nullptr};
    // The program's own settings go to a test folder, not the user's, and
    // one of this test program's own: test programs run side by side.
    QStandardPaths::setTestModeEnabled(true);
    static QTemporaryDir* Config = new QTemporaryDir;
    qputenv("TESSARIN_CONFIG_HOME", QFile::encodeName(Config->path()));
    static TApplication* Application = new TApplication(Argc, Argv);
    static TModalGuard* Guard = new TModalGuard;
    (void)Guard;
    return *Application;
}

TModalCloser::TModalCloser() {
    ++FLive;
    connect(&FTimer, &QTimer::timeout, this, &TModalCloser::Poll);
    FTimer.start(10);
}

TModalCloser::~TModalCloser() {
    --FLive;
}

void TModalCloser::Poll() {
    QWidget* Modal = QApplication::activeModalWidget();
    if (!Modal || !Modal->isVisible()) return;
    if (auto* Box = qobject_cast<QMessageBox*>(Modal)) {
        Seen.push_back({Box->windowTitle(), Box->text(), Box->icon()});
        if (!OnBox || !OnBox(Box)) QTest::keyClick(Box, Qt::Key(CloseKey));
    } else if (OnDialog) {
        if (Modal == FHandled) return;
        FHandled = Modal;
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
    // Not qWaitForWindowActive: it holds at once while a tool window of the
    // form (the Analyse window, its transient child) has the activation.
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return QGuiApplication::focusWindow() == Form->windowHandle(); }));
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
