// Det, Adj and Inv through the long work, as the window runs them: on a
// thread of their own, cancelled or not. A cancelled command leaves every
// register, the grid, the spin edits, the status text and the history as
// they were; one that ends gives the bits and the errors of the command run
// on the calculator's own thread.
#include "Fakes.h"
#include "StateDifference.h"
#include "calculator/CalculatorState.h"
#include "calculator/UndoHistory.h"
#include "calculator/WorkThread.h"
#include "matrix/FloatControl.h"
#include "text/NumberText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

namespace tessarin::test {
namespace {

// The work on a thread of its own, as the window runs it; the user cancels
// at once when Cancel is set. Stopped tells whether the engine itself gave
// up (rather than ending before it noticed).
class TThreadWork : public ILongWork {
public:
    bool Cancel = false;
    bool Stopped = false;
    int Runs = 0;

    void Run(const std::string&, const TWork& Work) override {
        ++Runs;
        const TWork Watched = [&](const TStop& Stop) {
            try {
                Work(Stop);
            } catch (const ECancelled&) {
                Stopped = true;
                throw;
            }
        };
        TWorkThread Thread(Watched);
        if (Cancel) Thread.Cancel();
        Thread.Finish();
    }
};

// Cell texts of an N x N matrix: random mantissas times 10^Exponent.
TCells RandomCells(int N, unsigned Seed, int Exponent) {
    std::mt19937 R(Seed);
    std::uniform_int_distribution<int> Mantissa(-9999, 9999);
    TCells Rows(N, std::vector<std::string>(N));
    for (auto& Row : Rows)
        for (std::string& Cell : Row) {
            char Text[32];
            std::snprintf(Text, sizeof Text, "%.4fE%d", Mantissa(R) / 1000.0, Exponent);
            Cell = Text;
        }
    return Rows;
}

struct TCommand {
    const char* Name;
    void (TCalculator::*Click)();
};
const TCommand Commands[] = {
    {"Det", &TCalculator::DeterminantBtnClick},
    {"Adj", &TCalculator::AdjBtnClick},
    {"Inv", &TCalculator::InvertBtnClick},
};

class LongCommandTest : public ::testing::Test {
protected:
    void SetUp() override { SetDecimalSeparator('.'); }

    // Something in every register, an operation pending, then Cells read
    // into the grid.
    static void Prepare(TSession& S, const TCells& Cells) {
        S.Enter({{"1", "2"}, {"3", "4"}});
        S.Calc.MemoryBtnClick();
        S.Calc.MAddBtnClick(S.AddBtn);
        S.Enter(Cells);
    }
};

TEST_F(LongCommandTest, CancelLeavesEverythingAsBeforeAndRecordsNoStep) {
    // Order 20 near 1E-300: the engine is well inside its expansion when it
    // notices. One cell holds typed text not yet read: it stays unread.
    TSession S;
    TThreadWork Work;
    Work.Cancel = true;
    S.Calc.SetLongWork(Work);
    Prepare(S, RandomCells(20, 1, -300));
    S.Grid.SetCell(3, 4, "7.50");
    TUndoHistory History(S.Calc);
    for (const TCommand& C : Commands) {
        const TCalculatorState Before = S.Calc.SaveState();
        Work.Stopped = false;
        S.Run([&] { History.Record(C.Name, [&] { (S.Calc.*C.Click)(); }); });
        EXPECT_EQ(Difference(S.Calc.SaveState(), Before), "") << C.Name;
        EXPECT_TRUE(Work.Stopped) << C.Name << ": the engine ran on after Cancel";
        EXPECT_EQ(History.Count(), 1u) << C.Name;
        EXPECT_TRUE(S.Forms.Shown.empty()) << C.Name;
        EXPECT_EQ(S.Grid.Cell(3, 4), "7.50");
    }
    EXPECT_EQ(Work.Runs, 3);
}

TEST_F(LongCommandTest, CancelOfAFastCommandStillChangesNothing) {
    // Order 2 has no group of minors to stop at: the work ends on its own,
    // yet the user's Cancel decides.
    TSession S;
    TThreadWork Work;
    Work.Cancel = true;
    S.Calc.SetLongWork(Work);
    Prepare(S, {{"1", "2"}, {"3", "5"}});
    const TCalculatorState Before = S.Calc.SaveState();
    S.Run([&] { S.Calc.InvertBtnClick(); });
    EXPECT_EQ(Difference(S.Calc.SaveState(), Before), "");
    EXPECT_TRUE(S.Forms.Shown.empty());
}

TEST_F(LongCommandTest, OnAThreadEveryCommandGivesTheBitsAndErrorsOfTheCallingThread) {
    struct TCase {
        const char* Name;
        TCells Cells;
    };
    const TCase Cases[] = {
        {"order 20", RandomCells(20, 2, 0)},
        {"order 11 near 1E-300", RandomCells(11, 3, -300)},
        // Inv: "Floating point division by zero", FCurrent the determinant
        // behind the grid as read.
        {"singular", {{"1", "2"}, {"2", "4"}}},
        {"overflow", {{"1E4000", "1"}, {"1", "1E4000"}}},
        {"not square", {{"1", "2", "3"}, {"4", "5", "6"}}},
    };
    for (const TCase& Case : Cases)
        for (const TCommand& C : Commands) {
            TSession Plain;
            Prepare(Plain, Case.Cells);
            Plain.Run([&] { (Plain.Calc.*C.Click)(); });

            TSession Threaded;
            TThreadWork Work;
            Threaded.Calc.SetLongWork(Work);
            Prepare(Threaded, Case.Cells);
            Threaded.Run([&] { (Threaded.Calc.*C.Click)(); });

            const std::string What = std::string(Case.Name) + ", " + C.Name;
            EXPECT_EQ(Work.Runs, 1) << What;
            EXPECT_EQ(Difference(Threaded.Calc.SaveState(), Plain.Calc.SaveState()), "") << What;
            EXPECT_EQ(Threaded.Forms.Shown, Plain.Forms.Shown) << What;
        }
}

TEST(WorkThread, CancelStopsABlockingWorkAndFinishRaisesCancelled) {
    // The work blocks until its stop raises: it ends only through Cancel.
    TWorkThread Thread([](const TStop& Stop) {
        for (;;) {
            Stop.Check();
            std::this_thread::yield();
        }
    });
    EXPECT_FALSE(Thread.WaitFor(std::chrono::milliseconds(0)));
    Thread.Cancel();
    EXPECT_THROW(Thread.Finish(), ECancelled);
    EXPECT_TRUE(Thread.Ended());
}

TEST(WorkThread, FinishRaisesTheWorksErrorOnTheCallingThread) {
    TWorkThread Thread([](const TStop&) { throw EZeroDivide(); });
    EXPECT_THROW(Thread.Finish(), EZeroDivide);
}

TEST(WorkThread, TheWorkRunsInTheStartingThreadsFloatingPointState) {
    const TFloatControl Saved = CurrentFloatControl();
    TFloatControl Narrow = Saved;
    Narrow.X87 = 0x027F; // 53-bit significands
    SetFloatControl(Narrow);
    TFloatControl Seen;
    {
        TWorkThread Thread([&Seen](const TStop&) { Seen = CurrentFloatControl(); });
        Thread.Finish();
    }
    SetFloatControl(Saved);
    EXPECT_TRUE(Seen == Narrow) << std::hex << Seen.X87 << " " << Seen.Sse;
}

} // namespace
} // namespace tessarin::test
