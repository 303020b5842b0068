// The registers, the pending operation and the operation buttons, driven as a
// user's session drives them.
#include "Fakes.h"
#include "matrix/TestUtil.h"
#include "text/NumberText.h"

#include <gtest/gtest.h>

#include <limits>

namespace tessarin::test {
namespace {

// GoogleTest builds a new fixture for each test, so S starts fresh there. The tests that loop over
// a table make a further TSession per case, so that registers, status and shown messages do not
// carry over from one case to the next.
class CalculatorTest : public ::testing::Test {
protected:
    // The separator is set outside the session and outlives it; the texts here, such as "2.50",
    // are written with a point.
    void SetUp() override { SetDecimalSeparator('.'); }

    // S has to stay declared before Calc, which is bound to a member of it when the fixture is
    // built.
    TSession S;
    TCalculator& Calc = S.Calc;

    // Everything the user can see or the calculator holds, in one check.
    void ExpectState(const TMatrix& Current, const TMatrix& Accumulator, TPendingOperation Op,
                     const std::string& Status, const TCells& Grid) {
        EXPECT_TRUE(SameMatrix(Calc.Current(), Current));
        EXPECT_TRUE(SameMatrix(Calc.Accumulator(), Accumulator));
        EXPECT_EQ(Calc.Operation(), Op);
        EXPECT_EQ(S.Status.Text, Status);
        EXPECT_EQ(S.Grid.Shows(), Grid);
        // Grid needs at least one row, since at(0) throws on an empty one. The size edits are
        // checked against the grid shown, not against the current matrix.
        EXPECT_EQ(S.ColsEdit.Text, std::to_string(Grid.at(0).size()));
        EXPECT_EQ(S.RowsEdit.Text, std::to_string(Grid.size()));
    }
};

TEST_F(CalculatorTest, WindowCreationGivesZeroRegistersAndLimitsTheSpinEdits) {
    S.ColsEdit.Text = "7"; // not clamped again when the limit is set
    S.Calc.FormCreate();
    // The 7 typed before gives way to 1, the width of the zero matrix shown.
    ExpectState(FromRows({{0}}), FromRows({{0}}), opNone, "", {{"0"}});
    // ExpectState does not look at the memory, so it is checked apart.
    EXPECT_TRUE(SameMatrix(Calc.Memory(), FromRows({{0}})));
    EXPECT_EQ(S.ColsEdit.MaxValue, MaxSize);
    EXPECT_EQ(S.RowsEdit.MaxValue, MaxSize);
}

// One session runs through the numbered steps, and each step starts from the registers, grid and
// pending operation the one before it left.
TEST_F(CalculatorTest, WorkedSequence) {
    // 1: Cols 2, Rows 2.
    S.SetCols("2");
    S.SetRows("2");
    // Changing the size resizes the current matrix alone; the accumulator stays a single 0.
    ExpectState(FromRows({{0, 0}, {0, 0}}), FromRows({{0}}), opNone, "", {{"0", "0"}, {"0", "0"}});
    // 2: 1 2 / 3 4, Add.
    S.Enter({{"1", "2"}, {"3", "4"}});
    Calc.MAddBtnClick(S.AddBtn);
    // With nothing pending, Add copies the current matrix into the accumulator and leaves it in
    // the grid, to be typed over with the second operand.
    ExpectState(FromRows({{1, 2}, {3, 4}}), FromRows({{1, 2}, {3, 4}}), opAdd, "Matrix add",
                {{"1", "2"}, {"3", "4"}});
    // 3: 5 6 / 7 8, Total.
    S.Enter({{"5", "6"}, {"7", "8"}});
    Calc.TotalBtnClick();
    // Total puts the sum into both registers, so the next operation can go on from it: 1 + 5 = 6
    // up to 4 + 8 = 12.
    ExpectState(FromRows({{6, 8}, {10, 12}}), FromRows({{6, 8}, {10, 12}}), opNone, "",
                {{"6", "8"}, {"10", "12"}});
    // 4: scalar Mult; the focus was on Total, so the grid is not read.
    Calc.SMultBtnClick(S.SMultBtn);
    // The matrix waits in the accumulator while the current matrix shrinks to a single 0, ready
    // for the scalar to be typed.
    ExpectState(FromRows({{0}}), FromRows({{6, 8}, {10, 12}}), opScalarMultiply, "Scalar multiply",
                {{"0"}});
    // 5: 0.5, Total.
    S.Enter({{"0.5"}});
    Calc.TotalBtnClick();
    ExpectState(FromRows({{3, 4}, {5, 6}}), FromRows({{3, 4}, {5, 6}}), opNone, "",
                {{"3", "4"}, {"5", "6"}});
    // 6: matrix Mult.
    Calc.MMultBtnClick(S.MultBtn);
    ExpectState(FromRows({{3, 4}, {5, 6}}), FromRows({{3, 4}, {5, 6}}), opMultiply,
                "Matrix multiply", {{"3", "4"}, {"5", "6"}});
    // 7: Cols 3 (a zero column), 1 0 0 / 0 1 0, Total.
    S.SetCols("3");
    EXPECT_EQ(S.Grid.Shows(), (TCells{{"3", "4", "0"}, {"5", "6", "0"}}));
    S.Enter({{"1", "0", "0"}, {"0", "1", "0"}});
    Calc.TotalBtnClick();
    // A 2 x 2 accumulator times the 2 x 3 operand gives 2 x 3; the operand picks out the two
    // columns and adds a zero column.
    const TMatrix Product = FromRows({{3, 4, 0}, {5, 6, 0}});
    ExpectState(Product, Product, opNone, "", {{"3", "4", "0"}, {"5", "6", "0"}});
    // 8: Add.
    Calc.MAddBtnClick(S.AddBtn);
    ExpectState(Product, Product, opAdd, "Matrix add", {{"3", "4", "0"}, {"5", "6", "0"}});
    // 9: Cols 1, Total: refused, nothing else changes.
    S.SetCols("1");
    Calc.TotalBtnClick();
    // The resize to one column had already cut the current matrix to 3 / 5 before Total was
    // refused. The refusal itself leaves that matrix, the 2 x 3 accumulator and the pending
    // addition alone.
    ExpectState(FromRows({{3}, {5}}), Product, opAdd, "Matrix add", {{"3"}, {"5"}});
    // Shown gathers the messages of the whole session, so a single entry also proves that steps 1
    // to 8 showed none.
    EXPECT_EQ(
        S.Forms.Shown,
        (std::vector<TShown>{{TShown::Message, "Matrices must be identical sizes for addition"}}));
    // The user puts it right and the same addition is applied.
    S.SetCols("3");
    S.Enter({{"1", "1", "1"}, {"1", "1", "1"}});
    Calc.TotalBtnClick();
    // The accumulator still held 3 4 0 / 5 6 0, and one is added to each element.
    ExpectState(FromRows({{4, 5, 1}, {6, 7, 1}}), FromRows({{4, 5, 1}, {6, 7, 1}}), opNone, "",
                {{"4", "5", "1"}, {"6", "7", "1"}});
}

TEST_F(CalculatorTest, AAddBSubCTotalGivesAPlusBMinusC) {
    S.Enter({{"1", "2"}, {"3", "4"}});
    Calc.MAddBtnClick(S.AddBtn);
    S.Enter({{"10", "20"}, {"30", "40"}});
    Calc.MSubBtnClick(S.SubBtn);
    // Sub applied the addition; the subtraction waits.
    EXPECT_TRUE(SameMatrix(Calc.Accumulator(), FromRows({{11, 22}, {33, 44}})));
    // The grid keeps showing the second operand, 10 20 / 30 40, while the sum 11 22 / 33 44 is
    // held in the accumulator. Total then gives 11 - 100 = -89 in the first cell.
    ExpectState(FromRows({{10, 20}, {30, 40}}), FromRows({{11, 22}, {33, 44}}), opSubtract,
                "Matrix subtract", {{"10", "20"}, {"30", "40"}});
    S.Enter({{"100", "200"}, {"300", "400"}});
    Calc.TotalBtnClick();
    ExpectState(FromRows({{-89, -178}, {-267, -356}}), FromRows({{-89, -178}, {-267, -356}}),
                opNone, "", {{"-89", "-178"}, {"-267", "-356"}});
}

TEST_F(CalculatorTest, MultiplicationIsAccumulatorTimesCurrent) {
    S.Enter({{"1", "2"}, {"3", "4"}});
    Calc.MMultBtnClick(S.MultBtn);
    S.Enter({{"0", "1"}, {"1", "0"}});
    Calc.TotalBtnClick();
    // Multiplying by 0 1 / 1 0 from the right swaps the columns. The other order would swap the
    // rows and show 3 4 / 1 2, so the result tells the two apart.
    EXPECT_EQ(S.Grid.Shows(), (TCells{{"2", "1"}, {"4", "3"}}));
}

TEST_F(CalculatorTest, ScalarDivideExample) {
    S.Enter({{"2", "4"}, {"6", "8"}});
    Calc.SDivBtnClick(S.SDivBtn);
    // The single 0 left in the grid would be refused as a divisor, so the 2 has to be typed before
    // Total.
    ExpectState(FromRows({{0}}), FromRows({{2, 4}, {6, 8}}), opScalarDivide, "Scalar divide",
                {{"0"}});
    S.Enter({{"2"}});
    Calc.TotalBtnClick();
    ExpectState(FromRows({{1, 2}, {3, 4}}), FromRows({{1, 2}, {3, 4}}), opNone, "",
                {{"1", "2"}, {"3", "4"}});
}

// A failed binary command or Total shows the message unchanged and leaves the
// pending operation, status text, current matrix, grid and (for a size error)
// accumulator as they were; the corrected operand then goes through.
TEST_F(CalculatorTest, FailedOperationChangesNothing) {
    // Accumulated is the left operand and Op the operation started on it. Wrong is refused with
    // Message; Right is then typed in its place and has to give Result.
    struct TCase {
        const char* Name;
        TCells Accumulated;
        TPendingOperation Op;
        TCells Wrong;
        const char* Message;
        TCells Right;
        TMatrix Result;
    };
    // The sizes are wrong in different ways: the multiplication meets 2 x 3 times 2 x 3, where 3
    // columns face 2 rows, and the scalar cases get two elements, once as a row and once as a
    // column. The last case has a proper 1 x 1 operand and fails in the division itself.
    const TCase Cases[] = {
        {"add",
         {{"1", "2"}},
         opAdd,
         {{"1"}, {"2"}},
         "Matrices must be identical sizes for addition",
         {{"1", "1"}},
         FromRows({{2, 3}})},
        {"subtract",
         {{"1", "2"}},
         opSubtract,
         {{"1", "2", "3"}},
         "Matrices must be identical sizes for subtraction",
         {{"1", "1"}},
         FromRows({{0, 1}})},
        {"multiply",
         {{"1", "2", "3"}, {"4", "5", "6"}},
         opMultiply,
         {{"1", "2", "3"}, {"4", "5", "6"}},
         "Matrices must be conformable for multiplication",
         {{"1"}, {"0"}, {"0"}},
         FromRows({{1}, {4}})},
        {"scalar multiply",
         {{"1", "2"}},
         opScalarMultiply,
         {{"2", "0"}},
         "You must provide a scalar (1 element) value for scalar multiplication",
         {{"3"}},
         FromRows({{3, 6}})},
        {"scalar divide",
         {{"2", "4"}},
         opScalarDivide,
         {{"2"}, {"0"}},
         "You must provide a scalar (1 element) value for scalar division",
         {{"2"}},
         FromRows({{1, 2}})},
        {"divide by zero",
         {{"2", "4"}},
         opScalarDivide,
         {{"0"}},
         "Floating point division by zero",
         {{"2"}},
         FromRows({{1, 2}})},
    };
    // Indexed by TPendingOperation, like Commands below, so both lists must keep the order of its
    // values. The null entries hold the place of opNone, which no case uses; a case with it would
    // dereference null.
    const TFakeSender* Senders[] = {nullptr,    &S.AddBtn,   &S.SubBtn,
                                    &S.MultBtn, &S.SMultBtn, &S.SDivBtn};
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TSession Fresh;
        Fresh.Enter(C.Accumulated);
        // Pointers to members, so that the same table can drive the new session of each case.
        void (TCalculator::*Commands[])(const ISender&) = {nullptr,
                                                           &TCalculator::MAddBtnClick,
                                                           &TCalculator::MSubBtnClick,
                                                           &TCalculator::MMultBtnClick,
                                                           &TCalculator::SMultBtnClick,
                                                           &TCalculator::SDivBtnClick};
        (Fresh.Calc.*Commands[C.Op])(*Senders[C.Op]);
        Fresh.Enter(C.Wrong);
        // These copies are taken after the wrong operand has been entered, so they show what the
        // refused commands found, not the state before the typing.
        const TMatrix Accumulator = Fresh.Calc.Accumulator();
        const TMatrix Current = Fresh.Calc.Current();
        const TCells Grid = Fresh.Grid.Shows();
        const std::string Status = Fresh.Status.Text;

        // Both a further binary command and Total are refused alike.
        Fresh.Calc.MAddBtnClick(Fresh.AddBtn);
        Fresh.Calc.TotalBtnClick();
        EXPECT_EQ(Fresh.Forms.Shown, (std::vector<TShown>{{TShown::Message, C.Message},
                                                          {TShown::Message, C.Message}}));
        // The refused Add must not put itself in place of the waiting operation; the cases other
        // than "add" would show that here.
        EXPECT_EQ(Fresh.Calc.Operation(), C.Op);
        EXPECT_EQ(Fresh.Status.Text, Status);
        EXPECT_TRUE(SameMatrix(Fresh.Calc.Current(), Current));
        EXPECT_TRUE(SameMatrix(Fresh.Calc.Accumulator(), Accumulator));
        EXPECT_EQ(Fresh.Grid.Shows(), Grid);

        // Neither the left operand nor the operation is entered again: the result can come out
        // right only if both survived the two refusals. For multiply, the column 1 / 0 / 0 picks
        // the first column of the accumulator, 1 / 4.
        Fresh.Enter(C.Right);
        Fresh.Calc.TotalBtnClick();
        EXPECT_TRUE(SameMatrix(Fresh.Calc.Current(), C.Result));
        EXPECT_EQ(Fresh.Calc.Operation(), opNone);
        EXPECT_EQ(Fresh.Status.Text, "");
    }
}

TEST_F(CalculatorTest, OverflowInAnOperationIsShownInThePlainMessageBox) {
    // The largest finite value, as text the grid can take; adding it to itself goes out of range.
    const std::string Big = FormatElement(std::numeric_limits<Element>::max(), 0);
    S.Enter({{Big}});
    Calc.MAddBtnClick(S.AddBtn);
    // The grid still holds the value that Add put in the accumulator, so Total adds it to itself.
    Calc.TotalBtnClick();
    EXPECT_EQ(S.Forms.Shown, (std::vector<TShown>{{TShown::Message, "Floating point overflow"}}));
    EXPECT_EQ(Calc.Operation(), opAdd);
    EXPECT_EQ(S.Status.Text, "Matrix add");
    EXPECT_EQ(S.Grid.Shows(), (TCells{{Big}}));
}

TEST_F(CalculatorTest, TotalWithNothingPendingKeepsTheMatrix) {
    S.Enter({{"1", "2"}});
    // Written by hand, as no operation is pending that could have set it; Total has to clear it
    // all the same.
    S.Status.Text = "left over";
    Calc.TotalBtnClick();
    // With nothing pending, Total copies the current matrix into the accumulator without
    // calculating.
    ExpectState(FromRows({{1, 2}}), FromRows({{1, 2}}), opNone, "", {{"1", "2"}});
}

TEST_F(CalculatorTest, ClearAfterAddKeepsTheStatusTextButNothingIsPending) {
    S.Enter({{"5"}});
    // Stored before Clear, so that the last check can show that Clear leaves the memory alone.
    Calc.MemoryBtnClick();
    S.Enter({{"1", "2"}, {"3", "4"}});
    Calc.MAddBtnClick(S.AddBtn);
    Calc.ClearBtnClick();
    // Clear zeroes the current matrix but keeps its 2 x 2 size, while the accumulator goes back to
    // a single 0.
    ExpectState(FromRows({{0, 0}, {0, 0}}), FromRows({{0}}), opNone, "Matrix add",
                {{"0", "0"}, {"0", "0"}});
    S.Enter({{"7", "8"}, {"9", "1"}});
    // The old status text still says "Matrix add", yet the typed matrix comes through as it is,
    // since no addition waits.
    Calc.TotalBtnClick();
    ExpectState(FromRows({{7, 8}, {9, 1}}), FromRows({{7, 8}, {9, 1}}), opNone, "",
                {{"7", "8"}, {"9", "1"}});
    EXPECT_TRUE(SameMatrix(Calc.Memory(), FromRows({{5}})));
}

TEST_F(CalculatorTest, ZeroAndUnityDoNotReadTheGrid) {
    S.SetCols("3");
    S.SetRows("2");
    S.Grid.Type({{"9", "9", "9"}, {"9", "9", "9"}}); // typed, grid not left
    Calc.ZeroBtnClick();
    // The nines were not read, but the 2 x 3 size set before is kept.
    EXPECT_EQ(S.Grid.Shows(), (TCells{{"0", "0", "0"}, {"0", "0", "0"}}));
    Calc.UnitBtnClick();
    // The unit matrix has to be square, so 2 x 3 becomes 3 x 3 and the row edit follows.
    EXPECT_TRUE(SameMatrix(Calc.Current(), FromRows({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}})));
    EXPECT_EQ(S.RowsEdit.Text, "3");
}

TEST_F(CalculatorTest, UnaryCommandsReadTheGridFirst) {
    struct TCase {
        void (TCalculator::*Command)();
        TCells Typed;
        TCells Shown;
    };
    // Negating 0.0 must show "0", not "-0". The determinant of 1 2 / 3 4 is 1 * 4 - 2 * 3 = -2 and
    // is shown as a 1 x 1 matrix; the inverse is the adjoint 4 -2 / -3 1 divided by it.
    const TCase Cases[] = {
        {&TCalculator::NegateBtnClick, {{"1", "0"}, {"-2.50", "0.0"}}, {{"-1", "0"}, {"2.5", "0"}}},
        {&TCalculator::TransposeBtnClick, {{"1", "2", "3"}}, {{"1"}, {"2"}, {"3"}}},
        {&TCalculator::DeterminantBtnClick, {{"1", "2"}, {"3", "4"}}, {{"-2"}}},
        {&TCalculator::DeterminantBtnClick, {{"5"}}, {{"5"}}},
        {&TCalculator::AdjBtnClick, {{"1", "2"}, {"3", "4"}}, {{"4", "-2"}, {"-3", "1"}}},
        {&TCalculator::InvertBtnClick, {{"1", "2"}, {"3", "4"}}, {{"-2", "1"}, {"1.5", "-0.5"}}},
    };
    for (const TCase& C : Cases) {
        // C refers into the array, so the difference of the addresses is the index of the case.
        SCOPED_TRACE(testing::Message() << "case " << (&C - Cases));
        TSession Fresh;
        Fresh.Grid.Type(C.Typed); // still being edited: no focus loss yet
        // The typed cells have not reached the current matrix yet, so the expected result comes
        // out only if the command reads the grid itself.
        Fresh.Run([&] { (Fresh.Calc.*C.Command)(); });
        EXPECT_EQ(Fresh.Grid.Shows(), C.Shown);
        EXPECT_TRUE(Fresh.Forms.Shown.empty());
    }
}

TEST_F(CalculatorTest, NonSquareMatrixReachesTheErrorReportAndStaysAsRead) {
    struct TCase {
        void (TCalculator::*Command)();
        const char* Report;
    };
    const TCase Cases[] = {
        {&TCalculator::DeterminantBtnClick, "Matrix must be square to calculate determinant."},
        {&TCalculator::AdjBtnClick, "Matrix must be square to calculate adjoint."},
        {&TCalculator::InvertBtnClick, "Matrix must be square to calculate inverse."},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Report);
        TSession Fresh;
        // Leaves an addition pending, so the checks below can show that a failed unary command
        // does not touch it.
        Fresh.Calc.MAddBtnClick(Fresh.AddBtn);
        Fresh.Grid.Type({{"1", "2.50", "3"}, {"4", "5", "6"}});
        Fresh.Run([&] { (Fresh.Calc.*C.Command)(); });
        // These failures reach the user as an error report, unlike the plain messages of the
        // binary operations and Total.
        EXPECT_EQ(Fresh.Forms.Shown, (std::vector<TShown>{{TShown::ErrorReport, C.Report}}));
        // The grid was read before the command failed, so the typed values are in the current
        // matrix, and the grid shows "2.50" as "2.5".
        EXPECT_TRUE(SameMatrix(Fresh.Calc.Current(), FromRows({{1, 2.5, 3}, {4, 5, 6}})));
        EXPECT_EQ(Fresh.Grid.Shows(), (TCells{{"1", "2.5", "3"}, {"4", "5", "6"}}));
        EXPECT_EQ(Fresh.Calc.Operation(), opAdd);
        EXPECT_EQ(Fresh.Status.Text, "Matrix add");
    }
}

TEST_F(CalculatorTest, FailedInverseLeavesTheDeterminantBehindTheGrid) {
    // The second row is twice the first, so the determinant is 1 * 4 - 2 * 2 = 0 and the inverse
    // would divide by it.
    S.Grid.Type({{"1", "2"}, {"2", "4"}});
    S.Run([&] { Calc.InvertBtnClick(); });
    EXPECT_EQ(S.Forms.Shown,
              (std::vector<TShown>{{TShown::ErrorReport, "Floating point division by zero."}}));
    EXPECT_EQ(S.Grid.Shows(), (TCells{{"1", "2"}, {"2", "4"}}));
    EXPECT_EQ(S.ColsEdit.Text, "2");
    // The current matrix now holds the 1 x 1 determinant while the grid still shows the 2 x 2
    // matrix. What happens next depends on whether the grid is read again, as the two parts below
    // show.
    EXPECT_TRUE(SameMatrix(Calc.Current(), FromRows({{0}})));

    // Leaving the grid again brings the square matrix back...
    TSession Other;
    Other.Grid.Type({{"1", "2"}, {"2", "4"}});
    Other.Run([&] { Other.Calc.InvertBtnClick(); });
    Other.Calc.MatrixGridExit();
    EXPECT_TRUE(SameMatrix(Other.Calc.Current(), FromRows({{1, 2}, {2, 4}})));

    // ...while Add, with the focus on Inv, takes the 1 x 1 determinant.
    Calc.MAddBtnClick(S.AddBtn);
    EXPECT_TRUE(SameMatrix(Calc.Accumulator(), FromRows({{0}})));
    // Add redraws the grid from the register, so the 2 x 2 matrix that was still on show
    // disappears.
    EXPECT_EQ(S.Grid.Shows(), (TCells{{"0"}}));
    EXPECT_EQ(S.RowsEdit.Text, "1");
}

TEST_F(CalculatorTest, MemoryStoresTheNormalisedGridAndRecalls) {
    Calc.MemRecBtnClick(); // right after start: a single 0
    EXPECT_EQ(S.Grid.Shows(), (TCells{{"0"}}));

    S.Grid.Type({{"2.50", "abc"}});
    Calc.MemoryBtnClick();
    EXPECT_EQ(S.Grid.Shows(), (TCells{{"2.5", "abc"}})); // marked, read as 0
    // A different size as well as a different value, so the recall has to bring back the 1 x 2
    // shape too.
    S.Enter({{"9"}});
    Calc.MemRecBtnClick();
    EXPECT_TRUE(SameMatrix(Calc.Current(), FromRows({{2.5, 0}})));
    // The memory keeps numbers, not cell texts, so "abc" comes back as the 0 it was read as.
    EXPECT_EQ(S.Grid.Shows(), (TCells{{"2.5", "0"}}));
    EXPECT_EQ(Calc.Operation(), opNone);
}

TEST_F(CalculatorTest, TotalShowsFifteenDigitsAndTheNextReadRoundsToThem) {
    S.Enter({{"2"}});
    Calc.SDivBtnClick(S.SDivBtn);
    S.Enter({{"3"}});
    Calc.TotalBtnClick();
    EXPECT_EQ(S.Grid.Shows(), (TCells{{"0.666666666666667"}}));
    // The register keeps the full quotient after Total; the rounding to 15 digits is in the grid's
    // text. The comparison is by bits because the two values differ by less than the grid can
    // show.
    EXPECT_TRUE(SameBits(Calc.Current().FData[0][0], 2.0L / 3.0L));
    // Leaving the grid reads the shown text back, and the digits beyond the fifteenth are lost
    // from the register.
    Calc.MatrixGridExit();
    EXPECT_TRUE(SameBits(Calc.Current().FData[0][0], TextToElement("0.666666666666667")));
}

} // namespace
} // namespace tessarin::test
