// The Workspace window driven as a user drives it: keys, dialogs, the
// expression line, the grid and the History.
#include "app/tools/workspace/WorkspaceWindow.h"
#include "WindowHarness.h"
#include "app/tools/undo/UndoMenu.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace tessarin;
using namespace tessarin::testing;

namespace {

// The tests fill the main window's grid with EnterMatrix first and call Open afterwards, because
// StoreGrid gives a name to what the grid holds at that moment.
class WorkspaceWindowTest : public WindowTest {
protected:
    // Ctrl+W from the main window, as the user opens it.
    TWorkspaceWindow* Open() {
        Key(Qt::Key_W, Qt::ControlModifier);
        TWorkspaceWindow* W = WorkspaceWindowOf(*Form, false);
        // An ASSERT_ macro returns without a value and cannot stand in a function that returns a
        // pointer, so a null goes back to the caller, and the tests assert W before they use it.
        EXPECT_NE(W, nullptr);
        if (W) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(W));
        }
        return W;
    }

    // The grid typed in and stored under Name through the name dialog.
    void StoreGrid(TWorkspaceWindow* W, const QString& Name) {
        // The handler has to be in place before the click, since click() does not come back while
        // the modal name dialog waits for an answer.
        TModalCloser Closer;
        Closer.OnDialog = [Name](QWidget* D) {
            auto* Ask = qobject_cast<QInputDialog*>(D);
            // ASSERT_NE leaves the lambda here, not StoreGrid.
            ASSERT_NE(Ask, nullptr);
            Ask->setTextValue(Name);
            Ask->accept();
        };
        W->StoreBtn->click();
    }

    // A line typed into the expression line and Enter; waits for its answer.
    void Line(TWorkspaceWindow* W, const QString& Text) {
        W->ExpressionEdit->setFocus();
        // insert() puts the text at the cursor, so without this it would be mixed into the line
        // left by an earlier call.
        W->ExpressionEdit->clear();
        W->ExpressionEdit->insert(Text); // as typed; QTest types ASCII only
        QTest::keyClick(W->ExpressionEdit, Qt::Key_Return);
        // The answer may come after Return has been handled; reading the status or the result
        // while the window is still busy would see the previous line's.
        TRY_VERIFY_WITH_TIMEOUT(!W->Busy(), 10000);
    }

    // Columns come before rows, so EnterMatrix(2, 1, ...) makes one row of two cells. Cells run
    // row by row: Tab goes from the end of a row to the start of the next.
    void EnterMatrix(int ACols, int ARows, const QStringList& Cells) {
        TypeIntoSpin(Form->ColsEdit, QString::number(ACols));
        TypeIntoSpin(Form->RowsEdit, QString::number(ARows));
        ClickCell(0, 0);
        for (const QString& Cell : Cells) {
            Type(Cell);
            Key(Qt::Key_Tab);
        }
    }
};

TEST_F(WorkspaceWindowTest, StoreEvaluateAndBackToTheGridAsAStep) {
    EnterMatrix(2, 2, {"1", "2", "3", "4"});
    TWorkspaceWindow* W = Open();
    ASSERT_NE(W, nullptr);
    StoreGrid(W, QStringLiteral("A"));
    ASSERT_EQ(W->NameList->topLevelItemCount(), 1);
    // Text column 1 holds the size and text column 2 the first row, so the 3 and 4 do not appear.
    EXPECT_EQ(W->NameList->topLevelItem(0)->text(1), "2 x 2");
    EXPECT_EQ(W->NameList->topLevelItem(0)->text(2), "1 2");

    // Set before the line is evaluated, so that the answer also carries the block of the
    // calculator's engine.
    W->EngineCB->setChecked(true);
    // The inverse of 1 2 / 3 4 is -2 1 / 3/2 -1/2; adding 1/2 on the diagonal gives -3/2 1 / 3/2
    // 0.
    Line(W, QStringLiteral("X = A^-1 + 1/2 I"));
    EXPECT_EQ(W->StatusLabel->text(), "The result is in X and ans.");
    EXPECT_EQ(W->ResultView->toPlainText(),
              "X =\n  -3/2 1\n  3/2 0\n15 digits:\n  -1.5 1\n  1.5 0\n"
              "Calculator's engine (15 of 15 digits correct):\n  -1.5 1\n  1.5 0\n");
    // A line that assigns to X also sets ans, which makes two new names.
    ASSERT_EQ(W->NameList->topLevelItemCount(), 3); // A, X, ans

    // To Grid is a step of the History: Undo takes it back.
    W->NameList->setCurrentItem(W->NameList->findItems("X", Qt::MatchExactly).front());
    W->ToGridBtn->click();
    EXPECT_EQ(Shown(), "-1.5 1 / 1.5 0");
    TUndoHistory& History = TUndoMenu::Of(*Form)->History();
    EXPECT_EQ(History.Entry(History.Present()).Name, "To Grid");
    TUndoMenu::Of(*Form)->Undo();
    EXPECT_EQ(Shown(), "1 2 / 3 4");
}

// The Workspace is rational: a grid holding a complex or radical entry is
// not stored (as the zeros the calculator reads it as), and it says why.
TEST_F(WorkspaceWindowTest, AGridOfComplexOrRadicalEntriesIsNotStored) {
    EnterMatrix(2, 1, {"1", "3+4i"});
    TWorkspaceWindow* W = Open();
    ASSERT_NE(W, nullptr);
    W->StoreBtn->click(); // no name is asked for
    EXPECT_EQ(W->NameList->topLevelItemCount(), 0);
    EXPECT_EQ(W->StatusLabel->text(),
              "The grid holds complex or radical entries (row 1, column 2 holds 3+4i). The "
              "Workspace takes rational entries only, so the grid was not stored.");
}

TEST_F(WorkspaceWindowTest, FaultsMarkTheirPlaceAndUpBringsBackALine) {
    EnterMatrix(1, 1, {"5"});
    TWorkspaceWindow* W = Open();
    ASSERT_NE(W, nullptr);
    StoreGrid(W, QStringLiteral("B"));

    Line(W, QStringLiteral("(B+B"));
    // The message counts characters from 1 and the cursor from 0: "(B+B" has four characters, so
    // the missing bracket belongs at character 5, cursor position 4.
    EXPECT_EQ(W->StatusLabel->text(), "Expected ) at character 5");
    EXPECT_EQ(W->ExpressionEdit->cursorPosition(), 4);
    Line(W, QStringLiteral("B + Q"));
    EXPECT_EQ(W->StatusLabel->text(), "Unknown name Q");
    // An unknown name is selected, so that typing replaces it.
    EXPECT_EQ(W->ExpressionEdit->selectedText(), "Q");
    // The minus sign is U+2212, not the ASCII hyphen, and has to be read as a subtraction.
    Line(W, QStringLiteral("B − det(B)"));
    EXPECT_EQ(W->ResultView->toPlainText().left(8), "ans =\n  ");

    // Lines that ended in a fault are recalled like the one that gave a result, newest first.
    QTest::keyClick(W->ExpressionEdit, Qt::Key_Up);
    EXPECT_EQ(W->ExpressionEdit->text(), "B − det(B)");
    QTest::keyClick(W->ExpressionEdit, Qt::Key_Up);
    EXPECT_EQ(W->ExpressionEdit->text(), "B + Q");
    QTest::keyClick(W->ExpressionEdit, Qt::Key_Up);
    EXPECT_EQ(W->ExpressionEdit->text(), "(B+B");
    // Two Downs go from "(B+B" over "B + Q" to "B − det(B)"; the third steps past the newest entry
    // to the line held before the first Up, whose text is the same.
    QTest::keyClick(W->ExpressionEdit, Qt::Key_Down);
    QTest::keyClick(W->ExpressionEdit, Qt::Key_Down);
    QTest::keyClick(W->ExpressionEdit, Qt::Key_Down);
    EXPECT_EQ(W->ExpressionEdit->text(), "B − det(B)"); // the line as it was before Up
}

TEST_F(WorkspaceWindowTest, SavedWorkspaceOpensBackAndABadFileLoadsNothing) {
    EnterMatrix(2, 1, {"0.1", "2"});
    TWorkspaceWindow* W = Open();
    ASSERT_NE(W, nullptr);
    StoreGrid(W, QStringLiteral("C"));
    ASSERT_TRUE(W->Workspace().Modified());
    QTemporaryDir Dir;
    const QString Path = Dir.filePath(QStringLiteral("w.tws"));
    {
        TModalCloser Closer;
        Closer.OnDialog = [&Path](QWidget* D) {
            auto* Dialog = qobject_cast<QFileDialog*>(D);
            ChooseFile(Dialog, Path);
            // accept() is protected in QFileDialog, so it is called by name as a slot.
            QMetaObject::invokeMethod(Dialog, "accept");
        };
        ASSERT_TRUE(W->SaveWorkspace());
    }
    // Saving clears the mark that storing C had set.
    EXPECT_FALSE(W->Workspace().Modified());
    QFile Saved(Path);
    ASSERT_TRUE(Saved.open(QIODevice::ReadOnly));
    // After the header line come the name, the size as rows x columns, and the rows. The typed 0.1
    // is kept as the exact fraction 1/10.
    EXPECT_EQ(Saved.readAll(), "Tessarin workspace 1\nC\n1 x 2\n1/10 2\n");

    const QString Bad = Dir.filePath(QStringLiteral("bad.tws"));
    QFile Out(Bad);
    ASSERT_TRUE(Out.open(QIODevice::WriteOnly));
    // The size promises two rows and the file ends after one, which is its fourth line.
    Out.write("Tessarin workspace 1\nD\n2 x 2\n1 2\n");
    // Closing writes out the buffered bytes before the window reads the file.
    Out.close();
    {
        TModalCloser Closer;
        Closer.OnDialog = [&Bad](QWidget* D) {
            auto* Dialog = qobject_cast<QFileDialog*>(D);
            ChooseFile(Dialog, Bad);
            QMetaObject::invokeMethod(Dialog, "accept");
        };
        W->OpenWorkspace();
        // The file dialog handled by OnDialog is not among those seen; the one entry is the
        // message about the file. The size is asserted first because the next line indexes the
        // list.
        ASSERT_EQ(Closer.Seen.size(), 1u);
        EXPECT_TRUE(Closer.Seen[0].Text.startsWith("Line 4: the file ends inside D (1 of 2 rows)"));
    }
    ASSERT_EQ(W->NameList->topLevelItemCount(), 1); // C is still there
    {
        TModalCloser Closer;
        Closer.OnDialog = [&Path](QWidget* D) {
            auto* Dialog = qobject_cast<QFileDialog*>(D);
            ChooseFile(Dialog, Path);
            QMetaObject::invokeMethod(Dialog, "accept");
        };
        W->OpenWorkspace();
    }
    EXPECT_EQ(W->NameList->topLevelItem(0)->text(2), "1/10 2");
}

} // namespace
