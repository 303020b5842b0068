// The Analyse window: opened from the Tools menu, following the grid through
// commands, superseding a running job, and its Copy buttons.
#include "WindowHarness.h"

#include "app/tools/analyse/AnalyseWindow.h"
#include "app/tools/analyse/FullTextView.h"
#include "app/tools/analyse/PlanePicture.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using namespace tessarin;
using namespace tessarin::testing;

namespace {

class AnalyseWindow : public WindowTest {
protected:
    // Ctrl+E with the focus in the main window.
    TAnalyseWindow* Open() {
        Key(Qt::Key_E, Qt::ControlModifier);
        auto* Window = Form->findChild<TAnalyseWindow*>(QStringLiteral("AnalyseWindow"));
        if (Window) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(Window));
        }
        return Window;
    }

    // Types [1 2 / 3 4] into the grid.
    void TypeOneTwoThreeFour() {
        TypeIntoSpin(Form->ColsEdit, "2");
        TypeIntoSpin(Form->RowsEdit, "2");
        ClickCell(0, 0);
        for (const char* Digit : {"1", "2", "3", "4"}) {
            Type(Digit);
            Key(Qt::Key_Tab);
        }
        Key(Qt::Key_Escape);
    }
};

TEST_F(AnalyseWindow, OpensFromTheToolsMenuAndFollowsEveryCommand) {
    const QAction* Item = Form->findChild<QAction*>(QStringLiteral("AnalyseMI"));
    ASSERT_NE(Item, nullptr);
    EXPECT_EQ(Item->text(), "&Analyse...");
    EXPECT_EQ(Item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));

    TypeOneTwoThreeFour();
    TAnalyseWindow* Window = Open();
    ASSERT_NE(Window, nullptr);
    EXPECT_TRUE(Window->isVisible());
    QTRY_COMPARE(Window->StatusText(), QStringLiteral("2 rows x 2 columns"));
    EXPECT_EQ(Window->SectionText("Inverse"), " -2     1\n3/2  -1/2");

    Click(Form->TransposeBtn); // the grid is read, then changed: [1 3 / 2 4]
    ASSERT_EQ(Shown(), "1 3 / 2 4");
    QTRY_COMPARE(Window->SectionText("Inverse"), QStringLiteral("-2   3/2\n 1  -1/2"));
    EXPECT_TRUE(Window->SectionText("Determinant").startsWith("-2\n"));
    EXPECT_EQ(Window->SectionText("Eigenvalues"), "-0.372281323269014\n5.37228132326901");
    EXPECT_EQ(Window->SectionText("Digits").section('\n', 0, 0), "Det: 15 of 15 digits correct");
    // The window reads the grid; it never changes it.
    EXPECT_EQ(Shown(), "1 3 / 2 4");

    Click(Form->DeterminantBtn);
    QTRY_COMPARE(Window->StatusText(), QStringLiteral("1 row x 1 column"));
    EXPECT_TRUE(Window->SectionText("Determinant").startsWith("-2\n"));
    EXPECT_EQ(Window->SectionText("Inverse"), "-1/2");
}

// After Inv the window analyses the exact inverse the calculator carries,
// not the 15-digit decimals the grid shows.
TEST_F(AnalyseWindow, AnalysesTheExactValueTheCalculatorCarries) {
    TypeIntoSpin(Form->ColsEdit, "2");
    TypeIntoSpin(Form->RowsEdit, "2");
    ClickCell(0, 0);
    for (const char* Digit : {"2", "1", "1", "2"}) {
        Type(Digit);
        Key(Qt::Key_Tab);
    }
    Key(Qt::Key_Escape);
    Click(Form->InvertBtn);
    ASSERT_EQ(Shown(),
              "0.666666666666667 -0.333333333333333 / -0.333333333333333 0.666666666666667");
    TAnalyseWindow* Window = Open();
    ASSERT_NE(Window, nullptr);
    QTRY_VERIFY(Window->SectionText("Determinant").startsWith("1/3\n"));
    EXPECT_TRUE(Window->SectionText("Input").contains("2/3"));
    // A cell the user edits takes its text's value: the decimals shown then.
    ClickCell(0, 0);
    Type("0.5");
    Key(Qt::Key_Tab);
    Key(Qt::Key_Escape);
    Click(Form->MemoryBtn);
    QTRY_VERIFY(Window->SectionText("Input").startsWith(" 1/2"));
}

TEST_F(AnalyseWindow, CtrlEOpensItFromAnOpenCellEditorToo) {
    ClickCell(0, 0);
    Type("5");
    TAnalyseWindow* Window = Open();
    ASSERT_NE(Window, nullptr);
    EXPECT_TRUE(Window->isVisible());
}

TEST_F(AnalyseWindow, ANewerMatrixSupersedesARunningJobWhoseResultIsNeverShown) {
    TAnalyseWindow* Window = Open();
    ASSERT_NE(Window, nullptr);
    QTRY_COMPARE(Window->ShownResults(), 1);
    QSignalSpy Shown(Window, &TAnalyseWindow::ResultShown);

    // Hold the next job on the worker until the test lets it go.
    std::atomic<bool> Release{false};
    std::atomic<uint64_t> Held{0};
    Window->SetJobGate([&](uint64_t Job) {
        if (Held == 0) {
            Held = Job;
            while (!Release)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    Reactivate();
    Click(Form->UnitBtn); // job A: [1], held
    QTRY_VERIFY(Held != 0);
    EXPECT_EQ(Window->StatusText(), "1 row x 1 column");
    QTRY_COMPARE_WITH_TIMEOUT(Window->StatusText(), QStringLiteral("Working..."), 2000);

    TypeIntoSpin(Form->ColsEdit, "2"); // job B supersedes A
    Click(Form->UnitBtn);
    QTRY_VERIFY(Window->LatestJob() > Held);
    Release = true;
    QTRY_COMPARE(Window->StatusText(), QStringLiteral("2 rows x 2 columns"));
    QTest::qWait(100);
    Window->SetJobGate({});
    for (const QList<QVariant>& Signal : Shown)
        EXPECT_EQ(Signal.at(0).toULongLong(), Window->LatestJob());
    EXPECT_EQ(Window->SectionText("Eigenvalues"), "1\n1");
}

// Holds the first job that starts until Release; shared with the worker's
// thread, which may outlive the test's window.
struct THeldJob {
    std::atomic<bool> Release{false};
    std::atomic<uint64_t> Held{0};

    static std::function<void(uint64_t)> Gate(const std::shared_ptr<THeldJob>& H) {
        return [H](uint64_t Job) {
            uint64_t None = 0;
            if (!H->Held.compare_exchange_strong(None, Job)) return;
            while (!H->Release)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        };
    }
};

TEST_F(AnalyseWindow, ClosingNeverWaitsForARunningJob) {
    TAnalyseWindow* Window = Open();
    ASSERT_NE(Window, nullptr);
    QTRY_COMPARE(Window->ShownResults(), 1);
    auto Job = std::make_shared<THeldJob>();
    Window->SetJobGate(THeldJob::Gate(Job));
    Reactivate();
    Click(Form->UnitBtn);
    QTRY_VERIFY(Job->Held != 0);
    // The job is still running: the window goes at once (a window that
    // waited for its worker would never get past this line).
    delete Window;
    EXPECT_FALSE(Job->Release);
    Job->Release = true;
}

TEST_F(AnalyseWindow, HidingTheWindowStopsItsJob) {
    TAnalyseWindow* Window = Open();
    ASSERT_NE(Window, nullptr);
    QTRY_COMPARE(Window->ShownResults(), 1);
    auto Job = std::make_shared<THeldJob>();
    Window->SetJobGate(THeldJob::Gate(Job));
    Reactivate();
    Click(Form->UnitBtn);
    QTRY_VERIFY(Job->Held != 0);
    Window->hide();
    Job->Release = true;
    QTest::qWait(200);
    EXPECT_EQ(Window->ShownResults(), 1); // the stopped job shows nothing
    Window->show();
    QTRY_COMPARE(Window->ShownResults(), 2);
    EXPECT_EQ(Window->StatusText(), "1 row x 1 column");
}

TEST_F(AnalyseWindow, EachPageIsComputedWhenShown) {
    // [2 1 3 / 1 3 5]: 2x + y = 3, x + 3y = 5 as [A | b].
    TypeIntoSpin(Form->ColsEdit, "3");
    TypeIntoSpin(Form->RowsEdit, "2");
    ClickCell(0, 0);
    for (const char* Number : {"2", "1", "3", "1", "3", "5"}) {
        Type(Number);
        Key(Qt::Key_Tab);
    }
    Key(Qt::Key_Escape);
    TAnalyseWindow* Window = Open();
    ASSERT_NE(Window, nullptr);
    QTRY_COMPARE(Window->ShownResults(), 1);
    const struct {
        const char* Page;
        const char* Section;
        QString Want;
    } Cases[] = {
        {"Solve", "SolveX", "4/5\n7/5"},
        {"Spaces", "NullSpace", "A basis: the columns below.\n-4/5\n-7/5\n   1"},
        {"Factorizations", "PluU", "2    1    3\n0  5/2  7/2"},
        // The pivot in brackets, the changed row marked.
        {"Steps", "Step1", "\u25B8  [1]  1/2  3/2\n     1    3    5"},
    };
    int Shown = 1;
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Page);
        Window->ShowPage(C.Page);
        ++Shown; // (QTRY_COMPARE evaluates its arguments again and again)
        QTRY_COMPARE(Window->ShownResults(), Shown);
        EXPECT_EQ(Window->SectionText(C.Section), C.Want);
    }
    // A page shown again for the same matrix is not computed again.
    Window->ShowPage("Solve");
    QTest::qWait(50);
    EXPECT_EQ(Window->ShownResults(), Shown);
}

TEST_F(AnalyseWindow, TheEigenPageDrawsTheEigenvaluesAndGershgorinDiscs) {
    TypeOneTwoThreeFour();
    TAnalyseWindow* Window = Open();
    ASSERT_NE(Window, nullptr);
    QTRY_COMPARE(Window->ShownResults(), 1);
    Window->ShowPage("Eigen");
    QTRY_COMPARE(Window->ShownResults(), 2);
    EXPECT_EQ(Window->SectionText("Eigenvalues"), "-0.372281323269014\n5.37228132326901");
    auto* Picture = Window->findChild<TPlaneView*>("EigenPicture");
    ASSERT_NE(Picture, nullptr);
    EXPECT_TRUE(Picture->isVisible());
    EXPECT_EQ(Picture->accessibleDescription(), "2 eigenvalues as points and 2 Gershgorin discs");
    // The picture is drawn: the eigenvalue at 5.37 is a red point.
    const QImage Image = Picture->Image();
    bool Red = false;
    for (int y = 0; y < Image.height() && !Red; ++y)
        for (int x = 0; x < Image.width() && !Red; ++x)
            Red = Image.pixelColor(x, y) == QColor(0xc0, 0x20, 0x20);
    EXPECT_TRUE(Red);
    QTest::mouseClick(Window->findChild<QPushButton*>("EigenPictureCopy"), Qt::LeftButton);
    EXPECT_FALSE(QApplication::clipboard()->image().isNull());
}

TEST_F(AnalyseWindow, CopyPutsFractionsAndLatexOnTheClipboard) {
    TypeOneTwoThreeFour();
    TAnalyseWindow* Window = Open();
    ASSERT_NE(Window, nullptr);
    QTRY_VERIFY(Window->SectionText("Inverse").contains("3/2"));
    QClipboard* Clipboard = QApplication::clipboard();

    QTest::mouseClick(Window->findChild<QPushButton*>("InverseCopy"), Qt::LeftButton);
    EXPECT_EQ(Clipboard->text(), "-2 1\n3/2 -1/2\n");
    QTest::mouseClick(Window->findChild<QPushButton*>("InverseCopyLatex"), Qt::LeftButton);
    EXPECT_EQ(Clipboard->text(),
              "\\begin{bmatrix}\n-2 & 1 \\\\\n\\frac{3}{2} & -\\frac{1}{2}\n\\end{bmatrix}\n");
    QTest::mouseClick(Window->findChild<QPushButton*>("DeterminantCopy"), Qt::LeftButton);
    EXPECT_EQ(Clipboard->text(), "-2");
}

TEST_F(AnalyseWindow, LongFractionsAreAbbreviatedUntilShownInFull) {
    TypeIntoSpin(Form->ColsEdit, "2");
    TypeIntoSpin(Form->RowsEdit, "2");
    ClickCell(0, 0);
    for (const char* Number : {"1.23456789012345E-40", "7", "3", "1"}) {
        Type(Number);
        Key(Qt::Key_Tab);
    }
    Key(Qt::Key_Escape);
    TAnalyseWindow* Window = Open();
    ASSERT_NE(Window, nullptr);
    QTRY_VERIFY(Window->SectionText("Inverse").contains("digits)"));
    const QString Short = Window->SectionText("Inverse");
    auto* Full = Window->findChild<QPushButton*>("InverseFull");
    ASSERT_NE(Full, nullptr);
    QTest::mouseClick(Full, Qt::LeftButton);
    auto* View = Window->findChild<TFullTextView*>("FullTextView");
    ASSERT_NE(View, nullptr);
    EXPECT_FALSE(View->Text().contains("digits)"));
    EXPECT_GT(View->Text().size(), Short.size() + 40);
    // The box itself stays short.
    EXPECT_EQ(Window->SectionText("Inverse"), Short);
}

} // namespace
