// The Analyse window: opened from the Tools menu, following the grid through
// commands, superseding a running job, and its Copy buttons.
#include "WindowHarness.h"

#include "analysis/StepText.h"
#include "analysis/WorkedSteps.h"
#include "app/tools/analyse/AnalyseWindow.h"
#include "app/tools/analyse/FullTextView.h"
#include "app/tools/analyse/PlanePicture.h"
#include "app/tools/analyse/ResultSection.h"
#include "calculator/GridReading.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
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
        // The key goes to whatever has the focus, a cell editor included. The result is null when
        // no window of that name exists, so callers assert on it before use.
        Key(Qt::Key_E, Qt::ControlModifier);
        auto* Window = Form->findChild<TAnalyseWindow*>(QStringLiteral("AnalyseWindow"));
        if (Window) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(Window));
        }
        return Window;
    }

    // Pastes Rows (one line per row, numbers apart by blanks) into the grid,
    // sized to fit.
    void PasteMatrix(const QString& Rows) {
        Form->AutoSizeCB->setChecked(true);
        QGuiApplication::clipboard()->setText(Rows);
        Click(Form->ColsEdit);
        Key(Qt::Key_V, Qt::ControlModifier);
    }

    // Types [1 2 / 3 4] into the grid.
    void TypeOneTwoThreeFour() {
        // The size comes first, because the Tab order depends on it: with two columns, the Tab
        // after 2 moves on to the second row, where 3 and 4 go.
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
    TRY_COMPARE(Window->StatusText(), QStringLiteral("2 rows x 2 columns"));
    EXPECT_EQ(Window->SectionText("Inverse"), " -2     1\n3/2  -1/2");

    Click(Form->TransposeBtn); // the grid is read, then changed: [1 3 / 2 4]
    ASSERT_EQ(Shown(), "1 3 / 2 4");
    TRY_COMPARE(Window->SectionText("Inverse"), QStringLiteral("-2   3/2\n 1  -1/2"));
    EXPECT_TRUE(Window->SectionText("Determinant").startsWith("-2\n"));
    EXPECT_EQ(Window->SectionText("Eigenvalues"), "-0.372281323269014\n5.37228132326901");
    EXPECT_EQ(Window->SectionText("Digits").section('\n', 0, 0), "Det: 15 of 15 digits correct");
    // The window reads the grid; it never changes it.
    EXPECT_EQ(Shown(), "1 3 / 2 4");

    Click(Form->DeterminantBtn);
    TRY_COMPARE(Window->StatusText(), QStringLiteral("1 row x 1 column"));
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
    TRY_VERIFY(Window->SectionText("Determinant").startsWith("1/3\n"));
    EXPECT_TRUE(Window->SectionText("Input").contains("2/3"));
    // A cell the user edits takes its text's value: the decimals shown then.
    // (A click gives its window the activation only where a window system
    // does it; offscreen the Analyse window would keep the keys.)
    Reactivate();
    ClickCell(0, 0);
    Type("0.5");
    Key(Qt::Key_Tab);
    Key(Qt::Key_Escape);
    Click(Form->MemoryBtn);
    TRY_VERIFY(Window->SectionText("Input").startsWith(" 1/2"));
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
    TRY_COMPARE(Window->ShownResults(), 1);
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
    TRY_VERIFY(Held != 0);
    EXPECT_EQ(Window->StatusText(), "1 row x 1 column");
    TRY_COMPARE_WITH_TIMEOUT(Window->StatusText(), QStringLiteral("Working..."), 2000);

    TypeIntoSpin(Form->ColsEdit, "2"); // job B supersedes A
    Click(Form->UnitBtn);
    TRY_VERIFY(Window->LatestJob() > Held);
    Release = true;
    TRY_COMPARE(Window->StatusText(), QStringLiteral("2 rows x 2 columns"));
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

    // The returned callback owns a share of H, so both atomics stay valid for a worker that still
    // polls them after the test has returned.
    static std::function<void(uint64_t)> Gate(const std::shared_ptr<THeldJob>& H) {
        return [H](uint64_t Job) {
            uint64_t None = 0;
            // Test and set in one atomic step, so that just one job is held even if two start
            // together. If job 2 changed Held from 0 to 2, job 3 fails the exchange and returns at
            // once.
            if (!H->Held.compare_exchange_strong(None, Job)) return;
            while (!H->Release)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        };
    }
};

TEST_F(AnalyseWindow, ClosingNeverWaitsForARunningJob) {
    TAnalyseWindow* Window = Open();
    ASSERT_NE(Window, nullptr);
    TRY_COMPARE(Window->ShownResults(), 1);
    auto Job = std::make_shared<THeldJob>();
    Window->SetJobGate(THeldJob::Gate(Job));
    Reactivate();
    Click(Form->UnitBtn);
    TRY_VERIFY(Job->Held != 0);
    // The job is still running: the window goes at once (a window that
    // waited for its worker would never get past this line).
    delete Window;
    EXPECT_FALSE(Job->Release);
    Job->Release = true;
}

TEST_F(AnalyseWindow, HidingTheWindowStopsItsJob) {
    TAnalyseWindow* Window = Open();
    ASSERT_NE(Window, nullptr);
    TRY_COMPARE(Window->ShownResults(), 1);
    auto Job = std::make_shared<THeldJob>();
    Window->SetJobGate(THeldJob::Gate(Job));
    Reactivate();
    Click(Form->UnitBtn);
    TRY_VERIFY(Job->Held != 0);
    Window->hide();
    Job->Release = true;
    QTest::qWait(200);
    EXPECT_EQ(Window->ShownResults(), 1); // the stopped job shows nothing
    Window->show();
    TRY_COMPARE(Window->ShownResults(), 2);
    EXPECT_EQ(Window->StatusText(), "1 row x 1 column");
}

// A page already made and on its way to a window that is hidden meanwhile is
// dropped, not laid out for nobody.
TEST_F(AnalyseWindow, AResultOnItsWayIsNotShownOnceHidden) {
    TAnalyseWindow* Window = Open();
    ASSERT_NE(Window, nullptr);
    TRY_COMPARE(Window->ShownResults(), 1);
    auto Job = std::make_shared<THeldJob>();
    Window->SetJobGate(THeldJob::Gate(Job));
    Reactivate();
    Click(Form->UnitBtn);
    TRY_VERIFY(Job->Held != 0);
    Job->Release = true;
    // The job ends and queues its page while this thread takes no events.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Window->hide();
    QTest::qWait(100);
    EXPECT_EQ(Window->ShownResults(), 1);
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
    TRY_COMPARE(Window->ShownResults(), 1);
    const struct {
        const char* Page;
        const char* Section;
        QString Want;
    } Cases[] = {
        // The unknowns named beside the solution.
        {"Solve", "SolveX", "x\u2081 =  4/5\nx\u2082 =  7/5"},
        {"Spaces", "NullSpace", "A basis: the columns below.\n-4/5\n-7/5\n   1"},
        {"Factorizations", "PluU", "2    1    3\n0  5/2  7/2"},
        // The pivot in brackets, the changed row marked.
        {"Steps", "Step1", "\u25B8  [1]  1/2  3/2\n     1    3    5"},
    };
    int Shown = 1;
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Page);
        Window->ShowPage(C.Page);
        ++Shown; // (TRY_COMPARE evaluates its arguments again and again)
        TRY_COMPARE(Window->ShownResults(), Shown);
        EXPECT_EQ(Window->SectionText(C.Section), C.Want);
    }
    // A page shown again for the same matrix is not computed again.
    Window->ShowPage("Solve");
    QTest::qWait(50);
    EXPECT_EQ(Window->ShownResults(), Shown);
}

// The Steps page's forms are made when their Copy is pressed (Show in full
// makes the whole solution's text), and are the ones asked for.
TEST_F(AnalyseWindow, StepsMakeEachFormWhenAsked) {
    TypeOneTwoThreeFour();
    TAnalyseWindow* Window = Open();
    ASSERT_NE(Window, nullptr);
    TRY_COMPARE(Window->ShownResults(), 1);
    Window->ShowPage("Steps");
    TRY_COMPARE(Window->ShownResults(), 2);
    const TMatrix M = ReadGridNumbers(*Form->MatrixGrid);
    TAnalysis A(M, CellTexts(M), {});
    const TWorkedSolution S = WorkedSolution(A, TStepTask::Rref);
    const struct {
        const char* Button;
        std::string Want;
    } Cases[] = {
        {"StepStartCopy", StepText(S, -1)},
        {"StepStartCopyLatex", StepLatex(S, -1)},
        {"StepStartCopyMarkdown", StepMarkdown(S, -1)},
        {"Step1Copy", StepText(S, 0)},
        {"Step1CopyLatex", StepLatex(S, 0)},
    };
    for (const auto& C : Cases) {
        auto* Button = Window->findChild<QPushButton*>(C.Button);
        ASSERT_NE(Button, nullptr) << C.Button;
        QTest::mouseClick(Button, Qt::LeftButton);
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), C.Want) << C.Button;
    }
    EXPECT_EQ(Window->Section("StepStart")->FullText().toStdString(), WorkedText(S));
}

// A matrix too large for pdflatex to hold whole is not copied as LaTeX that
// would not compile: Copy LaTeX says so, and Copy still gives every digit.
TEST_F(AnalyseWindow, CopyLatexOfAMatrixTooLargeForTexSaysSo) {
    TReportItem Item;
    Item.Name = "Big";
    Item.Title = "Big";
    TFractionMatrix M;
    M.Rows = M.Cols = 20;
    M.Cells.assign(400, std::string(2000, '3') + "/" + std::string(4000, '7'));
    Item.Matrix = M;
    QWidget Parent;
    TResultSection Section(Item, &Parent);
    QApplication::clipboard()->setText("before");
    TModalCloser Closer;
    QTest::mouseClick(Section.findChild<QPushButton*>("BigCopyLatex"), Qt::LeftButton);
    ASSERT_EQ(Closer.Seen.size(), 1u);
    EXPECT_EQ(Closer.Seen[0].Text, TResultSection::LatexTooLargeMessage);
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    QTest::mouseClick(Section.findChild<QPushButton*>("BigCopy"), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), PlainText(M));
}

// A transpose is written with a superscript T, as in a course's notes.
TEST_F(AnalyseWindow, TransposesAreWrittenWithASuperscriptT) {
    // [2 1 / 1 3]: symmetric positive definite, so both factorizations exist.
    TypeIntoSpin(Form->ColsEdit, "2");
    TypeIntoSpin(Form->RowsEdit, "2");
    ClickCell(0, 0);
    for (const char* Number : {"2", "1", "1", "3"}) {
        Type(Number);
        Key(Qt::Key_Tab);
    }
    Key(Qt::Key_Escape);
    TAnalyseWindow* Window = Open();
    ASSERT_NE(Window, nullptr);
    TRY_COMPARE(Window->ShownResults(), 1);
    const struct {
        const char* Page;
        const char* Section;
        const char* Title;
    } Cases[] = {
        {"Factorizations", "LdlL", "A = L D L\u1D40: L"},
        {"Factorizations", "CholeskyL", "A = L L\u1D40 (Cholesky): L"},
        {"Spaces", "LeftNullSpace", "Left null space of A (the null space of A\u1D40)"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Section);
        Window->ShowPage(C.Page);
        TRY_VERIFY(Window->Section(C.Section) != nullptr);
        EXPECT_EQ(Window->Section(C.Section)->title().toStdString(), C.Title);
    }
}

// A system without a solution: the sentence that says so wraps within the
// window, and the least-squares answer is named as one.
TEST_F(AnalyseWindow, TheSolvePageNamesALeastSquaresSolution) {
    // x = 1, y = 1, x + y = 0 as [A | b]: rank A = 2, rank [A | b] = 3.
    PasteMatrix("1 0 1\r\n0 1 1\r\n1 1 0\r\n");
    TAnalyseWindow* Window = Open();
    ASSERT_NE(Window, nullptr);
    TRY_COMPARE(Window->ShownResults(), 1);
    Window->ShowPage("Solve");
    TRY_COMPARE(Window->ShownResults(), 2);
    TResultSection* Kind = Window->Section("SolveKind");
    ASSERT_NE(Kind, nullptr);
    EXPECT_TRUE(
        Window->SectionText("SolveKind").startsWith("No solution: rank A = 2, rank [A | B] = 3."));
    auto* Sentence = Kind->findChild<QLabel*>("SolveKindText");
    ASSERT_NE(Sentence, nullptr);
    EXPECT_TRUE(Sentence->wordWrap());
    EXPECT_LE(Sentence->geometry().right(), Kind->width());
    TResultSection* X = Window->Section("SolveX");
    ASSERT_NE(X, nullptr);
    EXPECT_EQ(X->title(), "Least-squares solution X\u0302");
    EXPECT_EQ(Window->SectionText("SolveX"), "x\u2081 =  1/3\nx\u2082 =  1/3");
    // Copy gives the numbers alone.
    QTest::mouseClick(X->findChild<QPushButton*>("SolveXCopy"), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), "1/3\n1/3\n");
}

TEST_F(AnalyseWindow, TheEigenPageDrawsTheEigenvaluesAndGershgorinDiscs) {
    TypeOneTwoThreeFour();
    TAnalyseWindow* Window = Open();
    ASSERT_NE(Window, nullptr);
    TRY_COMPARE(Window->ShownResults(), 1);
    Window->ShowPage("Eigen");
    TRY_COMPARE(Window->ShownResults(), 2);
    EXPECT_EQ(Window->SectionText("Eigenvalues"), "-0.372281323269014\n5.37228132326901");
    auto* Picture = Window->findChild<TPlaneView*>("EigenPicture");
    ASSERT_NE(Picture, nullptr);
    EXPECT_TRUE(Picture->isVisible());
    EXPECT_EQ(Picture->accessibleDescription(),
              "2 eigenvalues as red points and 2 Gershgorin discs in blue; the view fits the "
              "eigenvalues, the discs cut at its edges");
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

// The view fits the eigenvalues, not a disc twenty times wider than they
// lie apart; "Fit discs" zooms out to every disc.
TEST_F(AnalyseWindow, TheEigenPictureFitsTheEigenvaluesUnlessAskedForTheDiscs) {
    // Eigenvalues 1, 2 and 6; the first row's disc runs from -9 to 11.
    PasteMatrix("1 10 0\r\n0 2 0\r\n0 0 6\r\n");
    TAnalyseWindow* Window = Open();
    ASSERT_NE(Window, nullptr);
    TRY_COMPARE(Window->ShownResults(), 1);
    Window->ShowPage("Eigen");
    TRY_COMPARE(Window->ShownResults(), 2);
    auto* Picture = Window->findChild<TPlaneView*>("EigenPicture");
    ASSERT_NE(Picture, nullptr);
    const QRectF Area(0, 0, 400, 300);
    const QRectF Fitted = Picture->Shown(Area);
    EXPECT_LE(Fitted.left(), 1);
    EXPECT_GE(Fitted.right(), 6);
    EXPECT_GT(Fitted.left(), -2) << "a disc decides the view";
    EXPECT_LT(Fitted.right(), 9);
    auto* FitDiscs = Window->findChild<QCheckBox*>("EigenPictureFitDiscs");
    ASSERT_NE(FitDiscs, nullptr);
    FitDiscs->click();
    const QRectF Whole = Picture->Shown(Area);
    EXPECT_LE(Whole.left(), -9);
    EXPECT_GE(Whole.right(), 11);
    EXPECT_TRUE(Picture->accessibleDescription().endsWith("the view holds every disc"));
}

TEST_F(AnalyseWindow, CopyPutsFractionsAndLatexOnTheClipboard) {
    TypeOneTwoThreeFour();
    TAnalyseWindow* Window = Open();
    ASSERT_NE(Window, nullptr);
    TRY_VERIFY(Window->SectionText("Inverse").contains("3/2"));
    QClipboard* Clipboard = QApplication::clipboard();

    QTest::mouseClick(Window->findChild<QPushButton*>("InverseCopy"), Qt::LeftButton);
    EXPECT_EQ(Clipboard->text(), "-2 1\n3/2 -1/2\n");
    QTest::mouseClick(Window->findChild<QPushButton*>("InverseCopyLatex"), Qt::LeftButton);
    EXPECT_EQ(Clipboard->text(),
              "\\begin{bmatrix}\n-2 & 1 \\\\\n\\frac{3}{2} & -\\frac{1}{2}\n\\end{bmatrix}\n");
    QTest::mouseClick(Window->findChild<QPushButton*>("DeterminantCopy"), Qt::LeftButton);
    EXPECT_EQ(Clipboard->text(), "-2");
}

// Complex and radical entries: the rational pages say they do not take
// them, the Algebraic page answers in closed form and copies Calcium's LaTeX.
TEST_F(AnalyseWindow, TheAlgebraicPageAnswersForComplexAndRadicalEntries) {
    PasteMatrix(QStringLiteral("3+4i 1\n2 sqrt(2)"));
    ASSERT_EQ(Form->MatrixGrid->ColCount(), 2);
    TAnalyseWindow* Window = Open();
    ASSERT_NE(Window, nullptr);
    TRY_VERIFY(Window->SectionText("RationalOnly").contains("row 1, column 1 holds 3+4i"));
    Window->ShowPage("Algebraic");
    TRY_VERIFY(!Window->SectionText("Determinant").isEmpty());
    EXPECT_TRUE(Window->SectionText("Determinant").contains(QStringLiteral("\u221A2")))
        << Window->SectionText("Determinant").toStdString();
    EXPECT_EQ(Window->SectionText("Rank"), "2");
    QTest::mouseClick(Window->findChild<QPushButton*>("DeterminantCopyLatex"), Qt::LeftButton);
    EXPECT_TRUE(QApplication::clipboard()->text().contains("\\sqrt{2}"))
        << QApplication::clipboard()->text().toStdString();
}

// Cells holding a parameter: the other pages point to the Parameters page,
// which gives the cases read from the cells as typed.
TEST_F(AnalyseWindow, TheParametersPageAnswersCaseByCase) {
    TypeIntoSpin(Form->ColsEdit, "2");
    TypeIntoSpin(Form->RowsEdit, "2");
    ClickCell(0, 0);
    for (const char* Entry : {"k", "1", "1", "k"}) {
        Type(Entry);
        Key(Qt::Key_Tab);
    }
    Key(Qt::Key_Escape);
    TAnalyseWindow* Window = Open();
    ASSERT_NE(Window, nullptr);
    TRY_VERIFY(Window->SectionText("ParametersOnly").contains("row 1, column 1 holds k"));
    auto* Tabs = Window->findChild<QTabWidget*>(QStringLiteral("AnalysePages"));
    ASSERT_NE(Tabs, nullptr);
    const int ParametersTab = Tabs->count() - 1;
    EXPECT_TRUE(Tabs->isTabEnabled(ParametersTab));
    Window->ShowPage("Parameters");
    TRY_COMPARE(Window->SectionText("InverseCases"),
                QStringLiteral("A is invertible unless k = \u22121 or k = 1."));
    EXPECT_EQ(
        Window->SectionText("RankCases"),
        QStringLiteral("for k \u2260 \u22121 and k \u2260 1: rank 2; for k = \u22121: rank 1; "
                       "for k = 1: rank 1."));
    QTest::mouseClick(Window->findChild<QPushButton*>("InverseCasesCopy"), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), "A is invertible unless k = -1 or k = 1.");

    // Without parameters the page is disabled, once another is shown.
    Window->ShowPage("Overview");
    QTest::mouseClick(Form->ZeroBtn, Qt::LeftButton);
    TRY_VERIFY(!Tabs->isTabEnabled(ParametersTab));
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
    TRY_VERIFY(Window->SectionText("Inverse").contains("digits)"));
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

// Wide rows on the Steps page: each entry is shortened on its own, so every
// number shown is one of the matrix (whole, or its ends and digit counts),
// never a whole row read as one fraction.
TEST_F(AnalyseWindow, StepsShowEveryEntryOfAWideRowOnItsOwn) {
    const auto Row = [](const std::function<QString(int)>& Cell) {
        QStringList Cells;
        for (int c = 0; c < 10; ++c)
            Cells << Cell(c);
        return Cells.join(' ');
    };
    const QString Cases[] = {
        // 3 x 10 of twelve-digit integers.
        Row([](int c) { return QString::number(123456789012LL + 7919LL * c); }) + "\r\n" +
            Row([](int c) { return QString::number(-987654321098LL + 104729LL * c); }) + "\r\n" +
            Row([](int c) { return QString::number(555555555555LL - 31337LL * c * c); }) + "\r\n",
        // Fifteen-digit decimals with exponents: fractions of some 200 digits.
        Row([](int c) { return QString("-1.2345678901234%1E-%2").arg(c).arg(150 + 5 * c); }) +
            "\r\n" +
            Row([](int c) { return QString("9.8765432109876%1E+%2").arg(c).arg(120 + 7 * c); }) +
            "\r\n" + Row([](int c) { return QString("3.3333333333333%1E-7").arg(c); }) + "\r\n",
    };
    TAnalyseWindow* Window = Open();
    ASSERT_NE(Window, nullptr);
    Window->ShowPage("Steps");
    Form->AutoSizeCB->setChecked(true);
    for (const QString& Text : Cases) {
        SCOPED_TRACE(Text.toStdString());
        const int Before = Window->ShownResults();
        Reactivate();
        QGuiApplication::clipboard()->setText(Text);
        Click(Form->ColsEdit);
        Key(Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(Form->ColsEdit->text(), "10");
        TRY_VERIFY(Window->ShownResults() > Before && Window->SectionText("Step1") != "");

        // What the page shows against the exact worked solution.
        const TMatrix M = ReadGridNumbers(*Form->MatrixGrid);
        TAnalysis A(M, CellTexts(M), {});
        const TWorkedSolution S = WorkedSolution(A, TStepTask::Rref);
        for (const auto& [Section, Index] : {std::pair{"StepStart", -1}, {"Step1", 0}}) {
            const QStringList Lines = Window->SectionText(Section).split('\n');
            const TFractionMatrix& Want = S.MatrixAfter(Index);
            ASSERT_EQ(Lines.size(), Want.Rows) << Section;
            for (int r = 0; r < Want.Rows; ++r) {
                QString Line = Lines[r];
                Line.remove(QChar(0x25B8)).remove('[').remove(']');
                const QStringList Shown =
                    Line.trimmed().split(QRegularExpression("\\s{2,}"), Qt::SkipEmptyParts);
                QStringList Entries;
                for (int c = 0; c < Want.Cols; ++c)
                    Entries << QString::fromStdString(Abbreviated(Want.At(r, c), 16));
                EXPECT_EQ(Shown.join(" | ").toStdString(), Entries.join(" | ").toStdString())
                    << Section << " row " << r + 1;
            }
        }
    }
}

} // namespace

namespace {

class StepsPage : public AnalyseWindow {
protected:
    // Waits for the page to show a newer result than Before.
    static void Settle(TAnalyseWindow* Window, int Before) {
        TRY_VERIFY(Window->ShownResults() > Before);
        QTest::qWait(20);
    }
    // The Analyse window on the Steps page, its answers shown.
    TAnalyseWindow* OpenSteps() {
        TAnalyseWindow* Window = Open();
        if (!Window) return nullptr;
        [&] { TRY_VERIFY(Window->ShownResults() >= 1); }();
        const int Shown = Window->ShownResults();
        Window->ShowPage("Steps");
        Settle(Window, Shown);
        return Window;
    }
};

TEST_F(StepsPage, OpensOnTheTaskOfTheCommandTheUserCameFrom) {
    // Inv before the window exists: the steps of the matrix Inv was given.
    TypeOneTwoThreeFour();
    Click(Form->InvertBtn);
    TAnalyseWindow* Window = OpenSteps();
    ASSERT_NE(Window, nullptr);
    TRY_COMPARE(Window->StepTask(), QStringLiteral("inv"));
    TRY_VERIFY(Window->SectionText("StepStart").contains("1  2  |  1  0"));
    EXPECT_EQ(Window->Section("StepStart")->title(), "Start: the matrix Inv was given");
    // Det with the Steps page shown: at once, on the inverse the grid held.
    int Before = Window->ShownResults();
    Click(Form->DeterminantBtn);
    Settle(Window, Before);
    TRY_COMPARE(Window->StepTask(), QStringLiteral("det"));
    TRY_COMPARE(Window->Section("StepStart")->title(),
                QStringLiteral("Start: the matrix Det was given"));
    EXPECT_TRUE(Window->SectionText("StepStart").contains("3/2"))
        << Window->SectionText("StepStart").toStdString();
    // A later change of the grid: the steps are the grid's again.
    Before = Window->ShownResults();
    Click(Form->ZeroBtn);
    Settle(Window, Before);
    TRY_COMPARE(Window->Section("StepStart")->title(), QStringLiteral("Start"));
}

TEST_F(StepsPage, FromTheSolvePageItSolves) {
    TypeOneTwoThreeFour();
    TAnalyseWindow* Window = Open();
    ASSERT_NE(Window, nullptr);
    // The Overview first: a page asked for while it is on its way replaces it.
    TRY_VERIFY(Window->ShownResults() >= 1);
    Window->ShowPage("Solve");
    Settle(Window, 1);
    const int Before = Window->ShownResults();
    Window->ShowPage("Steps");
    Settle(Window, Before);
    EXPECT_EQ(Window->StepTask(), "solve");
    // Solve takes a right-hand side; the determinant does not.
    auto* Side = Window->findChild<QWidget*>("StepRightSide");
    ASSERT_NE(Side, nullptr);
    EXPECT_TRUE(Side->isVisible());
    auto* Task = Window->findChild<QComboBox*>("StepTask");
    Task->setCurrentIndex(Task->findData("det"));
    EXPECT_FALSE(Side->isVisible());
}

TEST_F(StepsPage, CofactorExpansionAlongTheChosenLineAndTheWholeCopy) {
    TypeOneTwoThreeFour();
    TAnalyseWindow* Window = OpenSteps();
    ASSERT_NE(Window, nullptr);
    // The Task box has an accelerator of its own: the tab holds Alt+T.
    auto* Task = Window->findChild<QComboBox*>("StepTask");
    QLabel* TaskLabel = nullptr;
    for (QLabel* Label : Window->findChildren<QLabel*>())
        if (Label->buddy() == Task) TaskLabel = Label;
    ASSERT_NE(TaskLabel, nullptr);
    EXPECT_EQ(TaskLabel->text(), "Tas&k:");
    auto* Along = Window->findChild<QComboBox*>("StepAlong");
    EXPECT_FALSE(Along->isVisible());

    int Before = Window->ShownResults();
    Task->setCurrentIndex(Task->findData("cofactor"));
    Settle(Window, Before);
    EXPECT_TRUE(Along->isVisible());
    EXPECT_EQ(Along->count(), 5) << "the best line, rows 1 and 2, columns 1 and 2";
    EXPECT_EQ(Window->Section("Step1")->title(), "det A along row 1:");
    EXPECT_EQ(Window->SectionText("Step1"), "+1\u00B7det A(1,1)\n\u22122\u00B7det A(1,2)");
    Before = Window->ShownResults();
    Along->setCurrentIndex(Along->findData("Column 2"));
    Settle(Window, Before);
    EXPECT_EQ(Window->Section("Step1")->title(), "det A along column 2:");
    EXPECT_EQ(Window->SectionText("StepEnd"), "det A = \u22122");

    auto* Copy = Window->findChild<QPushButton*>("StepCopyWhole");
    ASSERT_NE(Copy, nullptr);
    EXPECT_TRUE(Copy->isEnabled());
    EXPECT_FALSE(Copy->toolTip().isEmpty());
    Window->findChild<QAction*>("StepCopyWholeLatex")->trigger();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(
        "\\noindent Determinant by cofactor expansion.\n"));
    Window->findChild<QAction*>("StepCopyWholeMarkdown")->trigger();
    EXPECT_TRUE(
        QApplication::clipboard()->text().startsWith("**Determinant by cofactor expansion**\n"));
}

} // namespace

namespace {

// A Hermitian matrix typed with complex entries: the Algebraic page's
// unitary diagonalization copied in the number grammar and its eigenvalue
// picture, and the Steps
// page's cofactor expansion worked on the same entries.
TEST_F(StepsPage, ComplexEntriesGetTheirFormsAndTheirCofactorSteps) {
    PasteMatrix(QStringLiteral("2 i\n-i 2"));
    ASSERT_EQ(Form->MatrixGrid->ColCount(), 2);
    TAnalyseWindow* Window = Open();
    ASSERT_NE(Window, nullptr);
    TRY_VERIFY(Window->ShownResults() >= 1);
    int Before = Window->ShownResults();
    Window->ShowPage("Algebraic");
    Settle(Window, Before);
    TRY_VERIFY(Window->Section("OrthogonalD") != nullptr);
    EXPECT_EQ(Window->Section("OrthogonalQ")->title(), "A = Q D Q* (unitary diagonalization): Q");
    QTest::mouseClick(Window->findChild<QPushButton*>("OrthogonalDCopy"), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), "1 0\n0 3\n");
    EXPECT_NE(Window->Section("JordanJ"), nullptr);
    EXPECT_NE(Window->Section("GramSchmidt"), nullptr);
    // The eigenvalues drawn on this page too.
    auto* Picture = Window->findChild<QWidget*>("AlgebraicPage")->findChild<TPlaneView*>();
    ASSERT_NE(Picture, nullptr);
    EXPECT_TRUE(Picture->isVisible());
    EXPECT_TRUE(Picture->accessibleDescription().startsWith("2 eigenvalues as red points"));

    Before = Window->ShownResults();
    Window->ShowPage("Steps");
    Settle(Window, Before);
    auto* Task = Window->findChild<QComboBox*>("StepTask");
    Before = Window->ShownResults();
    Task->setCurrentIndex(Task->findData("cofactor"));
    Settle(Window, Before);
    EXPECT_EQ(Window->Section("RationalOnly"), nullptr);
    TRY_COMPARE(Window->SectionText("StepEnd"), QStringLiteral("det A = 3"));
    Before = Window->ShownResults();
    Task->setCurrentIndex(Task->findData("eigen"));
    Settle(Window, Before);
    EXPECT_TRUE(Window->SectionText("StepStart").contains("over the rationals only"))
        << Window->SectionText("StepStart").toStdString();
}

} // namespace
