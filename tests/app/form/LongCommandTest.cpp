// Det, Adj and Inv that take long: a busy cursor and a progress dialog after
// a moment, the window still drawn, and Cancel leaving every register, the
// grid, the spin edits, the status text and the history as they were; a
// command left to end gives the engine's bits and error.
#include "WindowHarness.h"

#include "app/bridge/LongWork.h"
#include "app/tools/undo/UndoMenu.h"
#include "base/Errors.h"
#include "calculator/CalculatorState.h"
#include "calculator/GridReading.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <thread>

namespace tessarin::testing {
namespace {

// Counts the paint events of a widget.
class TPaintCounter : public QObject {
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* Event) override {
        if (Event->type() == QEvent::Paint) ++Paints;
        return false;
    }
};

// Watches for the long work's dialog while a command runs, and then does
// what the user does with it.
class TDialogWatch : public QObject {
public:
    enum class TAnswer { Wait, CancelButton, Escape };

    TDialogWatch(TMainForm& Form, TAnswer Answer) : FForm(Form), FAnswer(Answer) {
        Form.installEventFilter(&FPaints);
        connect(&FTimer, &QTimer::timeout, this, &TDialogWatch::Poll);
        FTimer.start(20);
    }

    bool Seen = false;
    bool BusyCursor = false;
    bool Repainted = false;

private:
    void Poll() {
        auto* Dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (!Dialog || !Dialog->isVisible() ||
            Dialog->objectName() != QLatin1String(TLongWork::DialogName))
            return;
        if (!Seen) {
            Seen = true;
            const QCursor* Cursor = QApplication::overrideCursor();
            BusyCursor = Cursor && Cursor->shape() == Qt::WaitCursor;
            FPaintsBefore = FPaints.Paints;
            FForm.update();
            return;
        }
        Repainted = Repainted || FPaints.Paints > FPaintsBefore;
        // A window that is never drawn again fails the test after 10 s
        // instead of leaving the endless work running.
        if (!Repainted && ++FPollsUnpainted < 500) return;
        if (FAnswer == TAnswer::CancelButton) {
            auto* Cancel = Dialog->findChild<QPushButton*>();
            ASSERT_NE(Cancel, nullptr);
            QTest::mouseClick(Cancel, Qt::LeftButton);
        } else if (FAnswer == TAnswer::Escape) {
            QTest::keyClick(Dialog, Qt::Key_Escape);
        }
    }

    TMainForm& FForm;
    TAnswer FAnswer;
    TPaintCounter FPaints;
    int FPaintsBefore = 0;
    int FPollsUnpainted = 0;
    QTimer FTimer;
};

// The window's own long work, but a work that has ended waits on until it is
// cancelled: every command is long, whatever the machine's speed. A work
// that ends in a fault waits too (the order-20 Inv of tiny numbers raises
// 0 / 0 within the dialog's patience on a fast machine): the fault would
// otherwise come before the dialog, as a message box.
class TEndlessWork : public ILongWork {
public:
    explicit TEndlessWork(QWidget* Owner) : FWindowWork(Owner) {}
    void Run(const std::string& Caption, const TWork& Work) override {
        FWindowWork.Run(Caption, [&Work](const TStop& Stop) {
            try {
                Work(Stop);
            } catch (const EError&) {
                // Cancelled below, as a work that ended well is.
            }
            for (;;) {
                Stop.Check();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }

private:
    TLongWork FWindowWork;
};

class LongCommand : public WindowTest {
protected:
    // Something in every register and an operation pending, then an order-N
    // matrix of random mantissas times 1E-300 in the grid, read.
    void Prepare(int N) {
        TCalculator& Calc = Form->Calculator();
        Calc.MemoryBtnClick();
        Calc.MAddBtnClick(*Form->MAddBtn);
        std::mt19937 R(N);
        std::uniform_int_distribution<int> Mantissa(-9999, 9999);
        IGrid& Grid = *Form->MatrixGrid;
        Grid.SetColCount(N);
        Grid.SetRowCount(N);
        for (int c = 0; c < N; ++c)
            for (int r = 0; r < N; ++r) {
                char Text[32];
                std::snprintf(Text, sizeof Text, "%.4fE-300", Mantissa(R) / 1000.0);
                Grid.SetCell(c, r, Text);
            }
        Calc.ReadGrid();
    }
};

TEST_F(LongCommand, CancelLeavesEverythingAsItWasAndRecordsNoStep) {
    TEndlessWork Endless(Form.get());
    Form->Calculator().SetLongWork(Endless);
    Prepare(20);
    TUndoHistory& History = TUndoMenu::Of(*Form)->History();
    struct TCase {
        QWidget* Button;
        TDialogWatch::TAnswer Answer;
    };
    const TCase Cases[] = {
        {Form->InvertBtn, TDialogWatch::TAnswer::CancelButton},
        {Form->AdjBtn, TDialogWatch::TAnswer::Escape},
        {Form->DeterminantBtn, TDialogWatch::TAnswer::CancelButton},
    };
    for (const TCase& Case : Cases) {
        const std::string Name = Case.Button->objectName().toStdString();
        const TCalculatorState Before = Form->Calculator().SaveState();
        const std::size_t Steps = History.Count();
        TDialogWatch Watch(*Form, Case.Answer);
        Click(Case.Button);
        EXPECT_TRUE(Watch.Seen) << Name;
        EXPECT_TRUE(Watch.BusyCursor) << Name;
        EXPECT_TRUE(Watch.Repainted) << Name;
        EXPECT_TRUE(SameState(Form->Calculator().SaveState(), Before)) << Name;
        EXPECT_EQ(History.Count(), Steps) << Name;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << Name;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << Name;
        EXPECT_TRUE(QTest::qWaitFor([&] { return Case.Button->hasFocus(); })) << Name;
    }
    Form.reset(); // before the work it was given
}

TEST_F(LongCommand, ALongInvLeftToEndGivesTheEnginesBitsAndError) {
    // About a second in the test build, so the dialog shows on the way. The
    // determinant underflows to 0 and so does the adjoint: 0 / 0 raises
    // "Invalid floating point operation", FCurrent then holds the
    // determinant, and the grid still shows the matrix as read.
    Prepare(20);
    const std::string Read = Shown();
    TMatrix Want = ReadGridNumbers(*Form->MatrixGrid);
    std::string Error;
    try {
        Want.Invert();
    } catch (const EError& E) {
        Error = std::string(E.what()) + ".";
    }
    ASSERT_FALSE(Error.empty());

    TModalCloser Closer;
    Closer.OnDialog = [](QWidget*) {}; // the progress dialog is left to run
    TDialogWatch Watch(*Form, TDialogWatch::TAnswer::Wait);
    Click(Form->InvertBtn);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Closer.Seen.empty(); }));
    EXPECT_EQ(Closer.Seen.front().Text.toStdString(), Error);
    const TMatrix& Got = Form->Calculator().Current();
    ASSERT_EQ(Got.FCols, Want.FCols);
    ASSERT_EQ(Got.FRows, Want.FRows);
    EXPECT_EQ(std::memcmp(&Got.FData[0][0], &Want.FData[0][0], 10), 0);
    EXPECT_EQ(Shown(), Read);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace tessarin::testing
