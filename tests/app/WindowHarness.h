// What the window tests share: the application, a shown main window, and
// helpers that act as a user does (click, type, press keys) on the offscreen
// platform.
#pragma once

#include "app/form/MainForm.h"
#include "app/shell/Application.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Polls Condition for up to TimeoutMs (events processed), then expects it.
// Qt's own QTRY_ macros report to QtTest, not GoogleTest: in these tests a
// failed QTRY_ ended the test silently as passed.
#define TRY_VERIFY_WITH_TIMEOUT(Condition, TimeoutMs)                                              \
    do {                                                                                           \
        (void)QTest::qWaitFor([&] { return bool(Condition); }, TimeoutMs);                         \
        EXPECT_TRUE(Condition);                                                                    \
    } while (false)
#define TRY_COMPARE_WITH_TIMEOUT(Actual, Expected, TimeoutMs)                                      \
    do {                                                                                           \
        (void)QTest::qWaitFor([&] { return (Actual) == (Expected); }, TimeoutMs);                  \
        EXPECT_EQ(Actual, Expected);                                                               \
    } while (false)
#define TRY_VERIFY(Condition) TRY_VERIFY_WITH_TIMEOUT(Condition, 5000)
#define TRY_COMPARE(Actual, Expected) TRY_COMPARE_WITH_TIMEOUT(Actual, Expected, 5000)

namespace tessarin::testing {

// The one application of the test program, created on first use.
TApplication& App();

// Text as the program puts it on the clipboard: lines end in CR LF on
// Windows, LF elsewhere.
//   ClipboardLines("1\t2\n") -> "1\t2\r\n" on Windows
inline QString ClipboardLines(QString Text) {
#ifdef _WIN32
    Text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
#endif
    return Text;
}

// A message box that a test closed.
struct TSeenBox {
    QString Title;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
};

// Closes every modal window that opens while it lives: message boxes with
// Esc (or Enter), recording what they showed, unless OnBox answers the box
// itself (returns true); any other modal window (a file dialog) is handed to
// OnDialog, or rejected when there is none. Each dialog is handed over once:
// a second answer queued while the first is still on its way could meet a
// box the dialog opens in between.
//
// Without a closer, a modal window is unexpected: every test program that
// uses App() fails the running test on one that stays open more than a few
// seconds, and closes it (a long work's progress dialog, or a window while a
// closer lives, gets a minute), so that a test never waits for a user who
// never comes.
class TModalCloser : public QObject {
public:
    TModalCloser();
    ~TModalCloser() override;
    TModalCloser(const TModalCloser&) = delete;
    TModalCloser& operator=(const TModalCloser&) = delete;

    std::vector<TSeenBox> Seen;
    std::function<void(QWidget*)> OnDialog;
    std::function<bool(QMessageBox*)> OnBox;
    int CloseKey = Qt::Key_Escape;

    // How many closers live now.
    [[nodiscard]] static int Live() { return FLive; }

private:
    void Poll();
    QTimer FTimer;
    QPointer<QWidget> FHandled;
    static inline int FLive = 0;
};

// Chooses Path (a full path) in a file dialog, as typing its name does.
void ChooseFile(QFileDialog* Dialog, const QString& Path);

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Gives the main window the activation again: after a modal box left no
    // window active, or from a tool window (offscreen a click does not).
    void Reactivate();
    void Click(QWidget* Control);
    void ClickCell(int ACol, int ARow);
    // Sends each character as a key press to whatever has the focus.
    void Type(const QString& Text);
    void Key(int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier);
    // Clicks into the spin edit, selects its text and types Text.
    void TypeIntoSpin(TSpinEdit* Edit, const QString& Text);
    // The grid's cells, rows separated by " / ": "1 2 / 3 4".
    std::string Shown() const;
    std::string Status() const;

    std::unique_ptr<TMainForm> Form;
};

} // namespace tessarin::testing
