// Undo, Redo and the History window, driven as a user drives them.
#include "WindowHarness.h"
#include "app/tools/undo/HistoryWindow.h"
#include "app/tools/undo/UndoMenu.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace tessarin;
using namespace tessarin::testing;

namespace {

class UndoWindow : public WindowTest {
protected:
    TUndoHistory& History() { return TUndoMenu::Of(*Form)->History(); }
    // FCurrent row by row with every digit (21 tell all 64 bits apart):
    // "1 2 / 3 4". Unlike the grid it shows what the calculator holds.
    std::string Current() {
        const TMatrix& M = Form->Calculator().Current();
        std::string Text;
        for (int r = 0; r < M.FRows; ++r)
            for (int c = 0; c < M.FCols; ++c) {
                char Element[40];
                std::snprintf(Element, sizeof Element, "%.21Lg", M.FData[c][r]);
                Text += (c > 0 ? " " : r > 0 ? " / " : "") + std::string(Element);
            }
        return Text;
    }

    // Cols and Rows through the spin edits, then the cells row by row.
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

TEST_F(UndoWindow, UndoAndRedoHeadTheEditMenu) {
    const QList<QAction*> Items = Form->Edit1->actions();
    ASSERT_GE(Items.size(), 4);
    EXPECT_EQ(Items[0]->text(), "&Undo");
    EXPECT_EQ(Items[0]->shortcut(), QKeySequence("Ctrl+Z"));
    EXPECT_EQ(Items[1]->text(), "&Redo");
    EXPECT_EQ(Items[1]->shortcuts(),
              QList<QKeySequence>({QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}));
    EXPECT_TRUE(Items[2]->isSeparator());
    EXPECT_EQ(Items[3], Form->Copy1);
    EXPECT_FALSE(Items[0]->isEnabled()); // nothing to undo yet
}

TEST_F(UndoWindow, CtrlZTakesBackTypedCellsAndCtrlYBringsThemBack) {
    ClickCell(0, 0);
    Type("7");
    Key(Qt::Key_Return); // the editor closes; the grid has not been read
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Form->MatrixGrid->OpenEditor(0, 0); }));
    EXPECT_TRUE(Form->findChild<QAction*>("UndoMI")->isEnabled());
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Shown(), "0");
    EXPECT_EQ(Current(), "0");
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Shown(), "7");
    EXPECT_EQ(Current(), "7");

    // Also from a spin edit, which would otherwise undo its own text.
    TypeIntoSpin(Form->ColsEdit, "3");
    Click(Form->ZeroBtn);
    ASSERT_EQ(Shown(), "0 0 0");
    Click(Form->RowsEdit);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Shown(), "7 0 0");
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Shown(), "7");
    EXPECT_EQ(Form->ColsEdit->text(), "1");
    Key(Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(Shown(), "7 0 0");
    EXPECT_EQ(Form->ColsEdit->text(), "3");
}

TEST_F(UndoWindow, CtrlZInAnOpenCellEditorUndoesOnlyItsTyping) {
    ClickCell(0, 0);
    Type("12");
    QLineEdit* Editor = Form->MatrixGrid->OpenEditor(0, 0);
    ASSERT_NE(Editor, nullptr);
    const std::size_t Count = History().Count();
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Form->MatrixGrid->OpenEditor(0, 0), Editor);
    EXPECT_NE(Editor->text(), "12");
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Editor->text(), "12");
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); // nothing more to redo
    EXPECT_EQ(Editor->text(), "12");
    EXPECT_EQ(History().Count(), Count); // the calculator's history untouched

    // Once the editor is left the same key undoes the whole typing.
    Click(Form->UnitBtn);
    ASSERT_EQ(Shown(), "1");
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Shown(), "12");
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Shown(), "0");
}

TEST_F(UndoWindow, CtrlZAfterInvBringsBackTheMatrix) {
    EnterMatrix(2, 2, {"1", "2", "3", "4"});
    Click(Form->InvertBtn);
    ASSERT_EQ(Shown(), "-2 1 / 1.5 -0.5");
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Shown(), "1 2 / 3 4");
    EXPECT_EQ(Current(), "1 2 / 3 4");

    // A failed inverse leaves the determinant behind a grid that still shows
    // the matrix; Undo brings the matrix back into the calculator too.
    ClickCell(1, 1);
    Type("6");
    {
        TModalCloser Closer;
        Click(Form->InvertBtn);
        ASSERT_EQ(Closer.Seen.size(), 1u);
        EXPECT_EQ(Closer.Seen[0].Text, "Floating point division by zero.");
    }
    Reactivate();
    ASSERT_EQ(Current(), "0");
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Shown(), "1 2 / 3 6");
    EXPECT_EQ(Current(), "1 2 / 3 6");
}

TEST_F(UndoWindow, ChoosingALineInTheHistoryGoesToThatState) {
    Click(Form->UnitBtn);
    Click(Form->NegateBtn);
    Click(Form->MAddBtn);
    Key(Qt::Key_H, Qt::ControlModifier);
    THistoryWindow* Window = TUndoMenu::Of(*Form)->HistoryWindow();
    ASSERT_NE(Window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window));
    EXPECT_FALSE(Window->isModal());
    QTreeWidget* List = Window->StepList;
    ASSERT_EQ(List->topLevelItemCount(), 4);
    auto Line = [&](int Index) {
        QStringList Texts;
        for (int Column = 0; Column < List->columnCount(); ++Column)
            Texts << List->topLevelItem(Index)->text(Column);
        return Texts.join('|');
    };
    // The header says what the column says, in its words.
    QStringList Header;
    for (int Column = 0; Column < List->columnCount(); ++Column)
        Header << List->headerItem()->text(Column);
    EXPECT_EQ(Header.join('|'), "Step|Command|Size|Value");
    EXPECT_EQ(Line(0), "0|Start|1 row x 1 column|0");
    EXPECT_EQ(Line(2), "2|+/-|1 row x 1 column|-1");
    EXPECT_EQ(Line(3), "▶ 3|Add|1 row x 1 column|-1");

    auto Choose = [&](int Index) {
        const QRect Place = List->visualItemRect(List->topLevelItem(Index));
        // A double-click as the system delivers it: press, release, double-click.
        QTest::mouseClick(List->viewport(), Qt::LeftButton, Qt::NoModifier, Place.center());
        QTest::mouseDClick(List->viewport(), Qt::LeftButton, Qt::NoModifier, Place.center());
    };
    Choose(1);
    EXPECT_EQ(Shown(), "1");
    EXPECT_EQ(Status(), "");
    EXPECT_EQ(Line(1), "▶ 1|Unity|1 row x 1 column|1");
    EXPECT_TRUE(Form->findChild<QAction*>("RedoMI")->isEnabled());
    Choose(3);
    EXPECT_EQ(Shown(), "-1");
    EXPECT_EQ(Status(), "Matrix add");
    // The keys work in the History window too.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Status(), "");
    EXPECT_EQ(Line(2), "▶ 2|+/-|1 row x 1 column|-1");
}

// Every line as the user and a screen reader meet it: texts, bold, colour
// and the accessible text of the step number.
QStringList Lines(const QTreeWidget* List) {
    QStringList Result;
    for (int i = 0; i < List->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* Item = List->topLevelItem(i);
        QStringList Parts;
        for (int Column = 0; Column < List->columnCount(); ++Column)
            Parts << Item->text(Column) << (Item->font(Column).bold() ? "bold" : "")
                  << Item->data(Column, Qt::ForegroundRole).value<QBrush>().color().name();
        Parts << Item->data(0, Qt::AccessibleTextRole).toString();
        Result << Parts.join('|');
    }
    return Result;
}

// The window keeps its lines between steps (rebuilding a thousand of them at
// each step made every step slow); what it shows must be what a new window
// shows, after new steps, Undo, a step that replaces undone ones, and steps
// dropped at the limit.
TEST_F(UndoWindow, TheHistoryKeepsItsLinesAndShowsWhatANewWindowShows) {
    TUndoMenu& Menu = *TUndoMenu::Of(*Form);
    Click(Form->UnitBtn);
    Click(Form->NegateBtn);
    Menu.ShowHistory();
    QTreeWidget* List = Menu.HistoryWindow()->StepList;
    auto ShownByANewWindow = [&] {
        THistoryWindow Fresh(Menu.History(), {}, Form.get());
        Fresh.Refresh();
        return Lines(Fresh.StepList);
    };
    auto Items = [&] {
        std::vector<QTreeWidgetItem*> Result;
        for (int i = 0; i < List->topLevelItemCount(); ++i)
            Result.push_back(List->topLevelItem(i));
        return Result;
    };

    std::vector<QTreeWidgetItem*> Before = Items(); // Start, Unity, +/-
    Click(Form->MAddBtn);
    const std::vector<QTreeWidgetItem*> After = Items();
    ASSERT_EQ(After.size(), 4U);
    EXPECT_EQ(Before, std::vector(After.begin(), After.begin() + 3));
    EXPECT_EQ(Lines(List), ShownByANewWindow());

    Before = Items();
    Key(Qt::Key_Z, Qt::ControlModifier);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Items(), Before); // Undo only moves the mark
    EXPECT_EQ(Lines(List), ShownByANewWindow());
    Click(Form->ZeroBtn); // replaces the undone +/- and Add
    ASSERT_EQ(List->topLevelItemCount(), 3);
    EXPECT_EQ(Items()[1], Before[1]);
    EXPECT_EQ(List->topLevelItem(2)->text(1), "Zero");
    EXPECT_EQ(Lines(List), ShownByANewWindow());

    // Up to the limit with the window hidden, then one step more with it open:
    // the oldest line goes from the front and the others stay.
    Menu.HistoryWindow()->hide();
    Click(Form->UnitBtn);
    const std::size_t Limit = TUndoLimits{}.MaxSteps;
    while (History().Count() <= Limit)
        History().Record("+/-", [&] { Form->NegateBtn->click(); });
    Menu.ShowHistory();
    ASSERT_EQ(History().Dropped(), 0U);
    Before = Items();
    Click(Form->NegateBtn);
    ASSERT_EQ(History().Dropped(), 1U);
    ASSERT_EQ(List->topLevelItemCount(), static_cast<int>(Limit) + 1);
    EXPECT_EQ(List->topLevelItem(0), Before[1]);
    EXPECT_EQ(List->topLevelItem(0)->text(0), "1");
    EXPECT_EQ(List->topLevelItem(static_cast<int>(Limit))->text(0), QString("▶ %1").arg(Limit + 1));
    EXPECT_EQ(Lines(List), ShownByANewWindow());
    // The columns are as wide as the header's ResizeToContents makes them.
    Key(Qt::Key_Z, Qt::ControlModifier);
    const QAbstractItemView* View = List; // where sizeHintForColumn is public
    for (int Column = 0; Column + 1 < List->columnCount(); ++Column)
        EXPECT_EQ(
            List->header()->sectionSize(Column),
            std::max(View->sizeHintForColumn(Column), List->header()->sectionSizeHint(Column)))
            << "column " << Column;
}

TEST_F(UndoWindow, SaveHistoryWritesMarkdownForAnMdName) {
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    Click(Form->UnitBtn);
    TUndoMenu::Of(*Form)->ShowHistory();
    THistoryWindow* Window = TUndoMenu::Of(*Form)->HistoryWindow();
    TModalCloser Closer;
    Closer.OnDialog = [&](QWidget* Modal) {
        auto* Dialog = qobject_cast<QFileDialog*>(Modal);
        if (!Dialog) return;
        EXPECT_EQ(Dialog->windowTitle(), "Save History");
        ChooseFile(Dialog, Dir.filePath("steps.md"));
        QMetaObject::invokeMethod(Dialog, "accept");
    };
    Click(Window->SaveBtn);
    QFile Written(Dir.filePath("steps.md"));
    ASSERT_TRUE(Written.open(QIODevice::ReadOnly));
    const QByteArray Text = Written.readAll();
    EXPECT_TRUE(Text.startsWith("# Tessarin history\n")) << Text.toStdString();
    EXPECT_TRUE(Text.contains("## > 1. Unity: 1 row x 1 column = 1 (present state)\n"))
        << Text.toStdString();
}

} // namespace
