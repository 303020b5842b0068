// The grid and the two size spin edits against the current matrix.
#include "Fakes.h"
#include "matrix/TestUtil.h"
#include "text/NumberText.h"

#include <gtest/gtest.h>

namespace tessarin::test {
namespace {

class GridBindingTest : public ::testing::Test {
protected:
    // The separator is shared by the whole process, so each test sets its own starting point
    // instead of relying on the test before it.
    void SetUp() override { SetDecimalSeparator('.'); }
    TSession S;
};

TEST_F(GridBindingTest, LeavingTheGridNormalisesEveryCell) {
    struct TCase {
        const char* Typed;
        const char* Shown;
        Element Value;
    };
    // With '.' as separator, "1,5" is no number and reads as 0. "1E99999" is a well-formed number
    // but too large, and also ends as 0 instead of raising an error.
    const TCase Cases[] = {
        {"1e3", "1000", 1000}, {"2.50", "2.5", 2.5}, {" 7 ", "7", 7}, {"abc", "0", 0},
        {"1,5", "0", 0},       {"-", "0", 0},        {"", "0", 0},    {"1E99999", "0", 0},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Typed);
        S.Enter({{C.Typed}});
        EXPECT_EQ(S.Grid.Shows(), (TCells{{C.Shown}}));
        EXPECT_TRUE(SameBits(S.Calc.Current().FData[0][0], C.Value));
    }
}

TEST_F(GridBindingTest, ReadingUsesTheDecimalSeparator) {
    SetDecimalSeparator(',');
    S.Enter({{"1,5", "1.5"}});
    // The matrix holds numbers, not texts, so putting the separator back cannot change what was
    // read. Under ',' the cell "1.5" was no number and became 0.
    SetDecimalSeparator('.');
    EXPECT_TRUE(SameMatrix(S.Calc.Current(), FromRows({{1.5, 0}})));
}

TEST_F(GridBindingTest, SpinEditTextIsClampedToOneToTwenty) {
    struct TCase {
        const char* Typed;
        int Count;
    };
    // "0" and "-3" are integers and are raised to 1; "-", "" and "x" are none, so the spin edit
    // itself already gives 1. "25" is lowered to 20.
    const TCase Cases[] = {{"7", 7},  {"20", 20}, {"25", 20}, {"0", 1},
                           {"-3", 1}, {"-", 1},   {"", 1},    {"x", 1}};
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Typed);
        S.SetCols(C.Typed);
        S.SetRows(C.Typed);
        EXPECT_EQ(S.Calc.Current().FCols, C.Count);
        EXPECT_EQ(S.Calc.Current().FRows, C.Count);
        EXPECT_EQ(S.Grid.ColCount(), C.Count);
        EXPECT_EQ(S.Grid.RowCount(), C.Count);
        // The spin edit is written back as well: after "25" is typed it must show "20", the count
        // really in use.
        EXPECT_EQ(S.ColsEdit.Text, std::to_string(C.Count));
        EXPECT_EQ(S.RowsEdit.Text, std::to_string(C.Count));
    }
}

TEST_F(GridBindingTest, ResizingKeepsWhatRemainsAndBringsBackZeros) {
    S.SetCols("3");
    S.Enter({{"1", "2", "3"}});
    // The fake grid keeps the text "3" of the column that goes out of view. The "0" expected after
    // widening therefore proves that the calculator writes the returning cells itself.
    S.SetCols("2");
    S.SetCols("3");
    EXPECT_EQ(S.Grid.Shows(), (TCells{{"1", "2", "0"}}));
    S.SetRows("2");
    EXPECT_EQ(S.Grid.Shows(), (TCells{{"1", "2", "0"}, {"0", "0", "0"}}));
    EXPECT_TRUE(SameMatrix(S.Calc.Current(), FromRows({{1, 2, 0}, {0, 0, 0}})));
}

TEST_F(GridBindingTest, SpinEditAloneChangesNothingUntilItIsLeft) {
    S.Enter({{"1", "2"}});
    // Setting the text alone calls no exit handler, so the matrix still has its one row.
    S.RowsEdit.Text = "3"; // arrows clicked, focus still there
    EXPECT_EQ(S.Calc.Current().FRows, 1);
    S.RowsEdit.Text = "1";
    S.Calc.RowsEditExit();
    EXPECT_TRUE(SameMatrix(S.Calc.Current(), FromRows({{1, 2}})));
}

TEST_F(GridBindingTest, GridCountsBeyondTheLimitAreBroughtIntoRange) {
    S.Grid.SetColCount(25);
    S.Grid.SetRowCount(21);
    // Cells are given as column, row: row 20 is the first one cut off by the limit, while (19, 19)
    // is the last cell kept and must arrive as FData[19][19].
    S.Grid.SetCell(19, 20, "5");
    S.Grid.SetCell(19, 19, "4");
    S.Calc.MatrixGridExit();
    EXPECT_EQ(S.Grid.ColCount(), MaxSize);
    EXPECT_EQ(S.Grid.RowCount(), MaxSize);
    EXPECT_EQ(S.Calc.Current().FCols, MaxSize);
    EXPECT_EQ(S.Calc.Current().FRows, MaxSize);
    EXPECT_TRUE(SameBits(S.Calc.Current().FData[19][19], 4));
    EXPECT_EQ(S.ColsEdit.Text, "20");
}

TEST_F(GridBindingTest, MatrixWithoutRowsShowsOneCellUntilTheGridIsRead) {
    S.Enter({{"1", "2"}, {"3", "4"}});
    S.Clipboard.Text = "no numbers here";
    S.AutoSize.Ticked = true;
    S.Calc.Paste1Click();
    // The text holds no numbers, so with Auto Size the matrix gets one column and no rows. A grid
    // cannot have fewer than one row, so it still shows the old "1" in its single cell. Leaving
    // the grid then reads that cell, and the matrix becomes 1 x 1.
    EXPECT_EQ(S.Calc.Current().FCols, 1);
    EXPECT_EQ(S.Calc.Current().FRows, 0);
    EXPECT_EQ(S.Grid.Shows(), (TCells{{"1"}}));
    EXPECT_EQ(S.RowsEdit.Text, "1");
    S.Calc.MatrixGridExit();
    EXPECT_TRUE(SameMatrix(S.Calc.Current(), FromRows({{1}})));
}

} // namespace
} // namespace tessarin::test
