// View > Fit Columns to Numbers and the double-click on a column's line, in
// the real window: no number of an inverse is cut while the item is checked,
// the columns follow the grid's contents, and the choice is kept.
#include "WindowHarness.h"
#include "app/platform/ScreenFit.h"
#include "app/tools/undo/UndoMenu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QToolTip>

#include <cmath>
#include <sstream>

using namespace tessarin;
using namespace tessarin::testing;

namespace {

using ColumnFit = WindowTest;

QAction* FitItem(TMainForm& Form) {
    return Form.findChild<QAction*>(QStringLiteral("FitColumnsMI"));
}

// The width a cell needs for Text: the text and the margins the style keeps
// on both sides, and the grid's line.
int NeededFor(const TMatrixGrid& Grid, const QString& Text) {
    const int Margin = Grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &Grid) + 1;
    return int(std::ceil(QFontMetricsF(Grid.font()).horizontalAdvance(Text))) + 2 * Margin + 1;
}

// The cells whose text does not fit their column: "row 1, column 2: 64 < 97".
std::string CutCells(const TMatrixGrid& Grid) {
    std::ostringstream Cut;
    for (int Row = 0; Row < Grid.rowCount(); ++Row)
        for (int Col = 0; Col < Grid.columnCount(); ++Col) {
            const int Needed = NeededFor(Grid, Grid.item(Row, Col)->text());
            if (Grid.columnWidth(Col) < Needed)
                Cut << "row " << Row + 1 << ", column " << Col + 1 << ": " << Grid.columnWidth(Col)
                    << " < " << Needed << "; ";
        }
    return Cut.str();
}

std::vector<int> Widths(const TMatrixGrid& Grid) {
    std::vector<int> List;
    List.reserve(std::size_t(Grid.columnCount()));
    for (int Col = 0; Col < Grid.columnCount(); ++Col)
        List.push_back(Grid.columnWidth(Col));
    return List;
}

TEST_F(ColumnFit, TheViewMenuFollowsEdit) {
    QStringList Menus;
    for (QAction* A : Form->MainMenu1->actions())
        Menus << A->text();
    EXPECT_EQ(Menus, QStringList({"&File", "&Edit", "&View", "&Tools", "&Help"}));
    ASSERT_NE(FitItem(*Form), nullptr);
    EXPECT_EQ(FitItem(*Form)->text(), "&Fit Columns to Numbers");
    EXPECT_TRUE(FitItem(*Form)->isCheckable());
}

TEST_F(ColumnFit, FittedColumnsShowEveryNumberWholeAndTheChoiceIsKept) {
    TMatrixGrid& Grid = *Form->MatrixGrid;
    FitItem(*Form)->setChecked(false); // as an earlier run may have left it
    // The inverse of [4 7 2 / 3 6 1 / 2 5 3] holds ninths: 15 digits each.
    QGuiApplication::clipboard()->setText("4\t7\t2\n3\t6\t1\n2\t5\t3\n");
    Form->AutoSizeCB->setChecked(true);
    Click(Form->ZeroBtn);
    Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    Click(Form->InvertBtn);
    ASSERT_EQ(Grid.Cell(0, 0), "1.44444444444444");
    EXPECT_NE(CutCells(Grid), "") << "the designed width cuts these numbers";
    EXPECT_EQ(Widths(Grid), std::vector<int>(3, TMatrixGrid::CellWidth));

    FitItem(*Form)->trigger();
    EXPECT_EQ(CutCells(Grid), "");
    // Qt's own measure of the column agrees.
    for (int Col = 0; Col < 3; ++Col)
        EXPECT_GE(Grid.columnWidth(Col),
                  static_cast<const QAbstractItemView&>(Grid).sizeHintForColumn(Col))
            << "column " << Col;

    // The columns follow the contents: narrow numbers, the designed width;
    // Undo brings the inverse back, fitted.
    Click(Form->UnitBtn);
    EXPECT_EQ(Widths(Grid), std::vector<int>(3, TMatrixGrid::CellWidth));
    TUndoMenu::Of(*Form)->Undo();
    ASSERT_EQ(Grid.Cell(0, 0), "1.44444444444444");
    EXPECT_EQ(CutCells(Grid), "");

    // Kept for the next window.
    {
        TMainForm Next;
        EXPECT_TRUE(FitItem(Next)->isChecked());
    }
    FitItem(*Form)->trigger();
    EXPECT_EQ(Widths(Grid), std::vector<int>(3, TMatrixGrid::CellWidth));
    TMainForm Next;
    EXPECT_FALSE(FitItem(Next)->isChecked());
}

TEST_F(ColumnFit, DoubleClickOnAColumnsLineFitsThatColumn) {
    TMatrixGrid& Grid = *Form->MatrixGrid;
    FitItem(*Form)->setChecked(false);
    QGuiApplication::clipboard()->setText("-0.666666666666667\t-0.666666666666667\n");
    Form->AutoSizeCB->setChecked(true);
    Click(Form->ZeroBtn);
    Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(Grid.Cell(1, 0), "-0.666666666666667");

    const int Y = Grid.rowViewportPosition(0) + TMatrixGrid::CellHeight / 2;
    const int Line = Grid.columnViewportPosition(0) + Grid.columnWidth(0) - 1;
    QTest::mouseDClick(Grid.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(Line, Y));
    EXPECT_EQ(Grid.columnWidth(0), NeededFor(Grid, "-0.666666666666667"));
    EXPECT_EQ(Grid.columnWidth(1), TMatrixGrid::CellWidth);
    EXPECT_EQ(Grid.OpenEditor(0, 0), nullptr);

    // Inside a cell the double-click still opens its editor.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const QPoint Inside = Grid.visualRect(Grid.model()->index(0, 1)).center();
    QTest::mouseClick(Grid.viewport(), Qt::LeftButton, Qt::NoModifier, Inside);
    QMouseEvent Second(QEvent::MouseButtonDblClick, Inside, Grid.viewport()->mapToGlobal(Inside),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Grid.viewport(), &Second);
    EXPECT_NE(Grid.OpenEditor(1, 0), nullptr);
}

// Rows of Cols numbers of 15 digits, Rows lines, as the clipboard holds them.
QString Numbers(int Cols, int Rows) {
    QStringList Lines;
    for (int r = 0; r < Rows; ++r) {
        QStringList Cells;
        for (int c = 0; c < Cols; ++c)
            Cells << QString("-0.%1").arg(666666666666667LL - r * 1000 - c);
        Lines << Cells.join(' ');
    }
    return Lines.join("\r\n") + "\r\n";
}

// View > Fit Window to Matrix (Ctrl+Shift+F, from a cell editor too) grows
// the window until every cell of the matrix is in view, its numbers whole;
// a matrix larger than the screen gets the screen's available area, no more,
// and one only wider than the screen still shows every row above the scroll
// bar across the grid.
TEST_F(ColumnFit, FitWindowToMatrixShowsTheWholeMatrixWithinTheScreen) {
    QAction* Item = Form->findChild<QAction*>(QStringLiteral("FitWindowMI"));
    ASSERT_NE(Item, nullptr);
    EXPECT_EQ(Item->text(), "Fit &Window to Matrix");
    const QRect Room = Form->screen()->availableGeometry();
    const QSize Designed = Form->size();
    // 8 rows need more height than the designed window has. 3 columns of
    // these numbers fit the offscreen screen's width in either style (204
    // pixels each on Windows); 10 do not, nor do 20 rows fit its height.
    struct TCase {
        int Cols, Rows;
        bool EveryColumn, EveryRow;
    };
    for (const TCase& C :
         {TCase{3, 8, true, true}, TCase{10, 8, false, true}, TCase{20, 20, false, false}}) {
        SCOPED_TRACE(std::to_string(C.Cols) + " x " + std::to_string(C.Rows));
        Form->AutoSizeCB->setChecked(true);
        QGuiApplication::clipboard()->setText(Numbers(C.Cols, C.Rows));
        Click(Form->ColsEdit);
        Key(Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(Form->RowsEdit->text(), QString::number(C.Rows));
        ClickCell(0, 0);
        Type("7"); // an open editor does not keep the key
        Key(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        QApplication::processEvents();
        EXPECT_EQ(CutCells(*Form->MatrixGrid), "");
        EXPECT_GE(Form->width(), Designed.width());
        EXPECT_GT(Form->height(), Designed.height());
        // Offscreen there is no window manager: the allowance stands for the frame.
        const QRect Outer = Form->frameGeometry() != Form->geometry()
                                ? Form->frameGeometry()
                                : Form->geometry().marginsAdded(FrameAllowance);
        EXPECT_TRUE(Room.contains(Outer));
        const TMatrixGrid& Grid = *Form->MatrixGrid;
        const QRect Shown = Grid.viewport()->rect();
        const auto Cell = [&](int Row, int Col) {
            return Grid.visualRect(Grid.model()->index(Row, Col));
        };
        EXPECT_EQ(Shown.contains(Cell(0, C.Cols - 1)), C.EveryColumn);
        if (C.EveryRow) {
            EXPECT_TRUE(Shown.contains(Cell(C.Rows - 1, 0)));
        }
        if (!C.EveryColumn) {
            EXPECT_EQ(Outer.width(), Room.width());
        }
    }
}

// A cell too narrow for its number shows it whole in its tooltip.
TEST_F(ColumnFit, ACutCellsTooltipShowsItsWholeNumber) {
    ClickCell(0, 0);
    Type("-0.666666666666667");
    Key(Qt::Key_Tab);
    QWidget* Viewport = Form->MatrixGrid->viewport();
    const QPoint At = Form->MatrixGrid->visualRect(Form->MatrixGrid->model()->index(0, 0)).center();
    QHelpEvent Help(QEvent::ToolTip, At, Viewport->mapToGlobal(At));
    QApplication::sendEvent(Viewport, &Help);
    EXPECT_EQ(QToolTip::text(), "Row 1, column 1: -0.666666666666667");
}

} // namespace
