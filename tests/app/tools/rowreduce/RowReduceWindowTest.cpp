// The Row Reduce window as a student uses it, keyboard only: opened with
// Ctrl+R beside the main window from the grid's matrix, an operation typed
// and applied, the next matrix written and checked (right, wrong, and two
// operations at once), undo, the hint, the bar, and the transcript copied.
#include "WindowHarness.h"

#include "app/tools/analyse/FullTextView.h"
#include "app/tools/rowreduce/RowReduceWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

using namespace tessarin;
using namespace tessarin::testing;

namespace {

class RowReduceWindow : public WindowTest {
protected:
    // Types Rows x Cols Cells into the grid, row by row.
    void TypeMatrix(int Cols, int Rows, const std::vector<const char*>& Cells) {
        TypeIntoSpin(Form->ColsEdit, QString::number(Cols));
        TypeIntoSpin(Form->RowsEdit, QString::number(Rows));
        ClickCell(0, 0);
        for (const char* Cell : Cells) {
            Type(Cell);
            Key(Qt::Key_Tab);
        }
        Key(Qt::Key_Escape);
    }

    TRowReduceWindow* Open() {
        Key(Qt::Key_R, Qt::ControlModifier);
        auto* Window = Form->findChild<TRowReduceWindow*>(QStringLiteral("RowReduceWindow"));
        if (Window) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(Window));
        }
        return Window;
    }

    // Cell (Row, Col) of the window's next-matrix grid as the student leaves
    // it after typing Text.
    static void WriteNext(TRowReduceWindow* W, int Row, int Col, const char* Text) {
        W->NextGrid->item(Row, Col)->setText(QString::fromUtf8(Text));
    }

    static QString Cells(const QTableWidget* Grid) {
        QString Text;
        for (int r = 0; r < Grid->rowCount(); ++r)
            for (int c = 0; c < Grid->columnCount(); ++c)
                Text += (r == 0 && c == 0 ? "" : c == 0 ? " / " : " ") + Grid->item(r, c)->text();
        return Text;
    }
};

TEST_F(RowReduceWindow, AStudentReducesAMatrixStepByStep) {
    const QAction* Item = Form->findChild<QAction*>(QStringLiteral("RowReduceMI"));
    ASSERT_NE(Item, nullptr);
    EXPECT_EQ(Item->text(), "&Row Reduce...");

    TypeMatrix(3, 2, {"1", "2", "3", "3", "4", "5"});
    TRowReduceWindow* W = Open();
    ASSERT_NE(W, nullptr);
    EXPECT_EQ(Cells(W->MatrixView).toStdString(), "1 2 3 / 3 4 5");
    EXPECT_EQ(W->FormText().toStdString(),
              "Not reduced; pivots in row 1, column 1; row 2, column 2");
    EXPECT_EQ(W->focusWidget(), W->OperationEdit);

    // An operation typed and applied with Enter.
    QTest::keyClicks(W->OperationEdit, "R2 - 3R1");
    QTest::keyClick(W->OperationEdit, Qt::Key_Return);
    EXPECT_EQ(W->Message().toStdString(), "R\u2082 \u2190 R\u2082 \u2212 3\u00B7R\u2081: applied");
    EXPECT_EQ(Cells(W->MatrixView).toStdString(), "1 2 3 / 0 -2 -4");
    EXPECT_EQ(W->FormText().toStdString(),
              "Row echelon form; pivots in row 1, column 1; row 2, column 2");
    EXPECT_EQ(W->StepList->count(), 2);
    EXPECT_EQ(W->StepList->item(1)->data(Qt::AccessibleTextRole).toString().toStdString(),
              "Step 1: subtract 3 times row 1 from row 2");
    EXPECT_TRUE(W->MatrixView->item(1, 1)->font().bold());
    EXPECT_EQ(W->MatrixView->item(1, 1)->data(Qt::AccessibleTextRole).toString().toStdString(),
              "-2, pivot");

    // A bad operation is named and nothing changes.
    QTest::keyClicks(W->OperationEdit, "R3 <-> R1");
    QTest::keyClick(W->OperationEdit, Qt::Key_Return);
    EXPECT_EQ(W->Message().toStdString(), "There is no row R3: the matrix has 2 rows");
    EXPECT_EQ(W->StepList->count(), 2);
    W->OperationEdit->clear();

    // The next matrix written by hand: a slip, then right, checked on Enter.
    WriteNext(W, 1, 1, "1");
    WriteNext(W, 1, 2, "3");
    QTest::keyClick(W->NextGrid, Qt::Key_Return);
    EXPECT_EQ(W->Message().toStdString(),
              "row 2, column 3 is 3; R\u2082 \u2190 \u22121/2\u00B7R\u2082 would give 2");
    EXPECT_EQ(W->StepList->count(), 2);
    WriteNext(W, 1, 2, "2");
    QTest::keyClick(W->NextGrid, Qt::Key_Return);
    EXPECT_EQ(W->Message().toStdString(), "R\u2082 \u2190 \u22121/2\u00B7R\u2082: correct");
    EXPECT_EQ(W->StepList->count(), 3);

    // Two operations in one step are taken, and said.
    WriteNext(W, 0, 1, "0");
    WriteNext(W, 0, 2, "-1/2");
    WriteNext(W, 0, 0, "1/2");
    QTest::keyClick(W->NextGrid, Qt::Key_Return);
    EXPECT_EQ(W->Message().toStdString(),
              "correct, but two row operations: R\u2081 \u2190 1/2\u00B7R\u2081, then R\u2081 "
              "\u2190 R\u2081 \u2212 R\u2082");
    EXPECT_EQ(Cells(W->MatrixView).toStdString(), "1/2 0 -1/2 / 0 1 2");

    // Undo, then the hint names the next goal.
    Click(W->UndoBtn);
    EXPECT_EQ(W->StepList->count(), 3);
    EXPECT_EQ(Cells(W->MatrixView).toStdString(), "1 2 3 / 0 1 2");
    Click(W->HintBtn);
    EXPECT_EQ(W->Message().toStdString(), "next: make the entry in row 1, column 2 zero");

    // An earlier step is shown when chosen.
    W->StepList->setCurrentRow(0);
    EXPECT_EQ(Cells(W->MatrixView).toStdString(), "1 2 3 / 3 4 5");

    // Copy as Text is a transcript check-steps reads.
    Click(W->CopyTextBtn);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
              "# start\n1 2 3\n3 4 5\n"
              "\n# R2 <- R2 - 3*R1\n1 2 3\n0 -2 -4\n"
              "\n# R2 <- -1/2*R2\n1 2 3\n0 1 2\n"
              "\n# row echelon form\n");
}

TEST_F(RowReduceWindow, CtrlROpensItFromAnOpenCellEditorToo) {
    ClickCell(0, 0);
    Type("5");
    TRowReduceWindow* W = Open();
    ASSERT_NE(W, nullptr);
    EXPECT_TRUE(W->isVisible());
}

TEST_F(RowReduceWindow, TheBarMakesTheRightHandSide) {
    TypeMatrix(3, 2, {"1", "2", "3", "0", "0", "1"});
    TRowReduceWindow* W = Open();
    ASSERT_NE(W, nullptr);
    Click(W->HintBtn);
    EXPECT_EQ(W->Message().toStdString(), "next: make the entry in row 1, column 3 zero");
    W->BarEdit->setValue(2); // [A | b], A of two columns
    Click(W->HintBtn);
    EXPECT_EQ(W->Message().toStdString(), "no next step: the left part is reduced");
    EXPECT_EQ(W->MatrixView->accessibleDescription().section('.', 0, 0).toStdString(),
              "2 rows, 3 columns, bar before column 3");
    // The worked solution from here on, of [A | b] as the bar says: no
    // solution.
    Click(W->SolutionBtn);
    auto* Solution = W->findChild<TFullTextView*>();
    ASSERT_NE(Solution, nullptr);
    EXPECT_EQ(Solution->Text().toStdString(), "start\n1 2 3\n0 0 1\n\nnone\n");
    Click(W->CopyMarkdownBtn);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
              "Start:\n\n```\n1  2  |  3\n0  0  |  1\n```\n"
              "\nThe last matrix is in row echelon form.\n");
}

} // namespace
