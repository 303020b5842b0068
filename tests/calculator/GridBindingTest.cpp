// The grid and the two size spin edits against the current matrix.
#include "Fakes.h"
#include "matrix/TestUtil.h"
#include "text/NumberText.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tessarin::test {
namespace {

// Plays the user against a calculator wired to fake window parts: texts go into the grid or a size
// edit, the matching exit handler runs, and the matrix, the cells shown, the edit texts and the
// notes are compared. Typing alone leaves the matrix as it was; Enter, SetCols and SetRows each
// type and then call the handler. Every test gets its own session, but the decimal separator lives
// outside it, so SetUp sets it each time.
class GridBindingTest : public ::testing::Test {
protected:
    void SetUp() override { SetDecimalSeparator('.'); }
    TSession S;
};

// Every number is rewritten in normal form; a cell that holds no number
// keeps its text, marked, reads as 0, and a note names it.
TEST_F(GridBindingTest, LeavingTheGridNormalisesEveryCell) {
    struct TCase {
        const char* Typed;
        const char* Shown;
        Element Value;
        bool Marked;
    };
    // A fraction is read whole, signs and outer blanks included: " -1.5/-4 " is 1.5/4 = 0.375.
    // "1,5" is no number here because the separator is '.'.
    const TCase Cases[] = {
        {"1e3", "1000", 1000, false},
        {"2.50", "2.5", 2.5, false},
        {" 7 ", "7", 7, false},
        {"", "0", 0, false},
        {"1/4", "0.25", 0.25L, false},
        {" -1.5/-4 ", "0.375", 0.375L, false},
        {"abc", "abc", 0, true},
        {"1,5", "1,5", 0, true},
        {"-", "-", 0, true},
        {"1E99999", "1E99999", 0, true},
        {"1/0", "1/0", 0, true},
        {"1//2", "1//2", 0, true},
        {"1E5000/1", "1E5000/1", 0, true},
        // Expressions: a real value is its nearest element; no other is a number.
        {"(1+sqrt(5))/2", "1.61803398874989", 1.61803398874989484821L, false},
        {"2^-2", "0.25", 0.25L, false},
        {"3+4i", "3+4i", 0, true},
        {"2^(1/3)", "2^(1/3)", 0, true},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Typed);
        // One session serves all the cases, so old notes must go or the count below would add up.
        // Marks need no clearing: typing a cell drops its mark.
        S.Forms.Shown.clear();
        S.Enter({{C.Typed}});
        EXPECT_EQ(S.Grid.Shows(), (TCells{{C.Shown}}));
        // Compared bit for bit, since the grid shows only 15 digits: (1+sqrt(5))/2 must give the
        // element nearest the full value, not that of 1.61803398874989.
        EXPECT_TRUE(SameBits(S.Calc.Current().FData[0][0], C.Value));
        using TPlaces = std::vector<std::pair<int, int>>;
        EXPECT_EQ(S.Grid.Marked, (C.Marked ? TPlaces{{0, 0}} : TPlaces{}));
        EXPECT_EQ(S.Forms.Shown.size(), C.Marked ? 1U : 0U);
    }
}

TEST_F(GridBindingTest, TheNoteCountsTheCellsThatAreNotNumbersAndNamesTheFirst) {
    S.Enter({{"1", "2", "k"}, {"pi", "5", "6"}});
    // First means row by row: "k" in row 1, column 3 comes before "pi" in row 2, column 1, which a
    // walk down the columns would meet first.
    EXPECT_EQ(S.Forms.Shown,
              (std::vector<TShown>{{TShown::Note, "2 cells are not numbers and were read as 0: "
                                                  "row 1, column 3 \"k\"..."}}));
    EXPECT_TRUE(SameMatrix(S.Calc.Current(), FromRows({{1, 2, 0}, {0, 5, 6}})));
    S.Forms.Shown.clear();
    S.Enter({{"sqrt(-2)"}});
    EXPECT_EQ(S.Forms.Shown,
              (std::vector<TShown>{{TShown::Note, "1 cell is not a number and was read as 0: "
                                                  "row 1, column 1 \"sqrt(-2)\""}}));
    // A command that shows the matrix writes the cell again: no mark.
    S.Calc.NegateBtnClick();
    EXPECT_EQ(S.Grid.Shows(), (TCells{{"0"}}));
    // The fake grid drops a mark only when its cell is written, so a count of 0 shows that the
    // cell was written after it was last marked.
    EXPECT_EQ(std::count(S.Grid.Marked.begin(), S.Grid.Marked.end(), std::pair(0, 0)), 0);
}

TEST_F(GridBindingTest, ReadingUsesTheDecimalSeparator) {
    SetDecimalSeparator(',');
    S.Enter({{"1,5", "1.5"}});
    // Enter has already read the cells, so the separator can go back before the comparison.
    SetDecimalSeparator('.');
    EXPECT_TRUE(SameMatrix(S.Calc.Current(), FromRows({{1.5, 0}})));
}

TEST_F(GridBindingTest, SpinEditTextIsClampedToOneToTwenty) {
    struct TCase {
        const char* Typed;
        int Count;
    };
    // Text that holds no integer reads as 1 from the edit; integers out of range go to the nearer
    // end, 25 to 20 and -3 to 1.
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
        // The edits are rewritten too, so "25" does not stay beside a grid of 20 columns.
        EXPECT_EQ(S.ColsEdit.Text, std::to_string(C.Count));
        EXPECT_EQ(S.RowsEdit.Text, std::to_string(C.Count));
    }
}

TEST_F(GridBindingTest, ResizingKeepsWhatRemainsAndBringsBackZeros) {
    S.SetCols("3");
    S.Enter({{"1", "2", "3"}});
    S.SetCols("2");
    S.SetCols("3");
    // The fake grid keeps the text of a hidden column, so the "3" would reappear here unless the
    // calculator wrote the zero itself.
    EXPECT_EQ(S.Grid.Shows(), (TCells{{"1", "2", "0"}}));
    S.SetRows("2");
    EXPECT_EQ(S.Grid.Shows(), (TCells{{"1", "2", "0"}, {"0", "0", "0"}}));
    EXPECT_TRUE(SameMatrix(S.Calc.Current(), FromRows({{1, 2, 0}, {0, 0, 0}})));
}

TEST_F(GridBindingTest, SpinEditAloneChangesNothingUntilItIsLeft) {
    S.Enter({{"1", "2"}});
    S.RowsEdit.Text = "3"; // arrows clicked, focus still there
    EXPECT_EQ(S.Calc.Current().FRows, 1);
    S.RowsEdit.Text = "1";
    // The count is again the matrix's own, so leaving the edit must keep the values.
    S.Calc.RowsEditExit();
    EXPECT_TRUE(SameMatrix(S.Calc.Current(), FromRows({{1, 2}})));
}

TEST_F(GridBindingTest, GridCountsBeyondTheLimitAreBroughtIntoRange) {
    S.Grid.SetColCount(25);
    S.Grid.SetRowCount(21);
    // Column and row count from 0: this cell is in row 21 and is cut off, while the "4" below sits
    // in the last cell that remains.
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
    // Pasting text without numbers leaves one column and no rows, a size the grid cannot take, as
    // it keeps at least one row. The cell still in view shows the "1" entered before.
    EXPECT_EQ(S.Calc.Current().FCols, 1);
    EXPECT_EQ(S.Calc.Current().FRows, 0);
    EXPECT_EQ(S.Grid.Shows(), (TCells{{"1"}}));
    EXPECT_EQ(S.RowsEdit.Text, "1");
    S.Calc.MatrixGridExit();
    // Leaving the grid reads that one visible cell, so the matrix becomes 1 x 1 and holds the old
    // 1.
    EXPECT_TRUE(SameMatrix(S.Calc.Current(), FromRows({{1}})));
}

} // namespace
} // namespace tessarin::test
