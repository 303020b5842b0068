// Undo, redo and the session's history, driven as the window drives them:
// every command and focus loss runs through the history, and errors that
// leave a command reach the default error report.
#include "calculator/UndoHistory.h"
#include "Fakes.h"
#include "StateDifference.h"
#include "TempFolder.h"
#include "calculator/HistoryText.h"
#include "matrix/TestUtil.h"
#include "text/NumberText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>

namespace tessarin::test {
namespace {

// Runs commands through the undo history and compares whole calculator states before and after
// undo and redo. Step records a command by name, inside S.Run so that errors become reports, while
// Enter and SetCols act as the user leaving the grid or the size box. The history's first entry is
// the state in which it was made, and each recorded step adds the state after it. SetUp has
// therefore already added several steps, and tests count from the present entry. Some tests attach
// a second history with tighter limits to the same calculator.
class UndoHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetDecimalSeparator('.');
        // Something in every register, and an operation pending.
        Enter({{"1", "2"}, {"3", "4"}});
        // From here the memory holds 1 2 / 3 4; the add puts the same matrix into the accumulator,
        // and the second Enter leaves 5 6 / 7 8 in the grid.
        Step("Store", [&] { S.Calc.MemoryBtnClick(); });
        Step("Add", [&] { S.Calc.MAddBtnClick(S.AddBtn); });
        Enter({{"5", "6"}, {"7", "8"}});
        // Tests compare the full list of messages, so it has to start empty.
        S.Forms.Shown.clear();
    }

    // A command as the window runs it: through the history, errors to the report.
    void Step(const std::string& Name, const std::function<void()>& Command) {
        // Record sits inside Run, so an error passes through the history before it is reported. A
        // command that fails after changing something is thus still a step.
        S.Run([&] { History.Record(Name, Command); });
    }
    // The user types a matrix into the grid and leaves it.
    void Enter(const TCells& Rows) {
        S.Grid.Type(Rows);
        History.RecordGridExit([&] { S.Calc.MatrixGridExit(); });
    }
    void SetCols(const std::string& Text) {
        S.ColsEdit.Text = Text;
        Step("Cols", [&] { S.Calc.ColsEditExit(); });
    }
    // Step names from the oldest kept entry to the newest, including any that have been undone.
    std::vector<std::string> Names() const {
        std::vector<std::string> Result;
        for (std::size_t i = 0; i < History.Count(); ++i)
            Result.push_back(History.Entry(i).Name);
        return Result;
    }

    TSession S;
    // Must stay below S, because its initializer takes the calculator from it.
    TUndoHistory History{S.Calc};
    TTempFolder Dir;
};

// Each command changes the state; Undo gives back the state before it and
// Redo the state after it, bit for bit, with no message and no handler run.
TEST_F(UndoHistoryTest, EveryKindOfCommandIsUndoneAndRedoneBitForBit) {
    struct Case {
        const char* Name;
        std::function<void()> Prepare; // not recorded: set the scene
        std::function<void()> Command;
        std::vector<TShown> Messages; // what the command itself shows
    };
    TCalculator& C = S.Calc;
    // Text of 22 lines with 22 numbers each, over the limit of 20 in both directions.
    const std::string Wide = [] {
        std::string Line, Text;
        for (int i = 1; i <= 22; ++i)
            Line += std::to_string(i) + " ";
        for (int i = 0; i < 22; ++i)
            Text += Line + "\n";
        return Text;
    }();
    // The cases run on one session, so each starts from what the one before left behind, and
    // reordering them changes their starting states.
    const Case Cases[] = {
        {"Total", {}, [&] { C.TotalBtnClick(); }, {}},
        // A failing Total: [1 big] + [1 big] adds the first elements, then
        // overflows; the accumulator keeps what it reached.
        {"Total",
         [&] {
             // The second number is just below the largest extended value, about 1.19E4932. It can
             // be typed, but its double overflows.
             Enter({{"1", "1.18E4932"}});
             Step("Add", [&] { C.MAddBtnClick(S.AddBtn); });
         },
         [&] { C.TotalBtnClick(); },
         {{TShown::Message, "Floating point overflow"}}},
        {"Inv",
         [&] {
             // The determinant is 1 * 4 - 2 * 2 = 0, so there is no inverse.
             Enter({{"1", "2"}, {"2", "4"}});
         },
         [&] { C.InvertBtnClick(); },
         {{TShown::ErrorReport, "Floating point division by zero."}}},
        {"Det", {}, [&] { C.DeterminantBtnClick(); }, {}},
        {"Adj", {}, [&] { C.AdjBtnClick(); }, {}},
        {"+/-", [&] { Step("Zero", [&] { C.ZeroBtnClick(); }); }, [&] { C.NegateBtnClick(); }, {}},
        {"Trans", [&] { SetCols("3"); }, [&] { C.TransposeBtnClick(); }, {}},
        {"Unity", {}, [&] { C.UnitBtnClick(); }, {}},
        {"Mult",
         [&] { Step("Clear", [&] { C.ClearBtnClick(); }); },
         [&] { C.SMultBtnClick(S.SMultBtn); },
         {}},
        {"Div",
         [&] {
             Step("Clear", [&] { C.ClearBtnClick(); });
             Enter({{"6"}});
         },
         [&] { C.SDivBtnClick(S.SDivBtn); },
         {}},
        {"Clear", {}, [&] { C.ClearBtnClick(); }, {}},
        {"Store", [&] { Enter({{"9"}}); }, [&] { C.MemoryBtnClick(); }, {}},
        {"Recall",
         [&] { Step("Zero", [&] { C.ZeroBtnClick(); }); },
         [&] { C.MemRecBtnClick(); },
         {}},
        {"Cols", {}, [&] { SetCols("25"); }, {}},
        {"Paste",
         [&] {
             // The box stays ticked for the cases that follow until one of them clears it.
             S.AutoSize.Ticked = true;
             S.Clipboard.Text = Wide;
         },
         [&] { C.Paste1Click(); },
         {{TShown::Warning, "Number of columns is limited to 20"},
          {TShown::Warning, "Number of rows is limited to 20"}}},
        // No numbers: 1 column, 0 rows; the cell shows what the store held.
        {"Paste",
         [&] {
             S.AutoSize.Ticked = true;
             S.Clipboard.Text = "none";
         },
         [&] { C.Paste1Click(); },
         {}},
        {"Import",
         [&] {
             WriteFile(Dir.Path("in.txt"), "7 8 9\r\n");
             S.OpenDialog.Name = Dir.Path("in.txt");
             // Cleared again because the paste cases left it ticked.
             S.AutoSize.Ticked = false;
         },
         [&] { C.ImportText1Click(); },
         {}},
    };
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Name);
        // Preparations that use Enter or Step add entries of their own, so the messages, the state
        // and the count are taken only after them.
        if (K.Prepare) K.Prepare();
        S.Forms.Shown.clear();
        const TCalculatorState Before = S.Calc.SaveState();
        const std::size_t Count = History.Count();
        Step(K.Name, K.Command);
        EXPECT_EQ(S.Forms.Shown, K.Messages);
        const TCalculatorState After = S.Calc.SaveState();
        // Stops the test if the command was not exactly one step, since the undo below would then
        // go back to some other state.
        ASSERT_EQ(History.Count(), Count + 1);
        EXPECT_EQ(History.Entry(History.Present()).Name, K.Name);

        History.Undo();
        EXPECT_SAME_STATE(S.Calc.SaveState(), Before);
        History.Redo();
        EXPECT_SAME_STATE(S.Calc.SaveState(), After);
        // If redo ran the command again instead of restoring the state, its messages would appear
        // a second time.
        EXPECT_EQ(S.Forms.Shown, K.Messages); // nothing more shown
    }
}

TEST_F(UndoHistoryTest, ASequenceUndoneStepByStepGivesBackEveryStateBeforeIt) {
    TCalculator& C = S.Calc;
    // Holds the state before the sequence first, so that element i belongs to history entry First
    // + i.
    std::vector<TCalculatorState> States{C.SaveState()};
    const std::size_t First = History.Present();
    const std::function<void()> Sequence[] = {
        [&] { Step("Total", [&] { C.TotalBtnClick(); }); },
        [&] { Step("Div", [&] { C.SDivBtnClick(S.SDivBtn); }); },
        [&] { Enter({{"3"}}); },
        [&] { Step("Total", [&] { C.TotalBtnClick(); }); }, // full digits of 6 / 3 ...
        [&] { Step("+/-", [&] { C.NegateBtnClick(); }); },  // ... are read here
        [&] { Step("Recall", [&] { C.MemRecBtnClick(); }); },
        [&] { SetCols("1"); },
        [&] { Step("Clear", [&] { C.ClearBtnClick(); }); },
    };
    for (const auto& Run : Sequence) {
        Run();
        States.push_back(C.SaveState());
        // Checks after every command that it was one step; a command that made two or none would
        // shift all later comparisons.
        ASSERT_EQ(History.Present(), First + States.size() - 1);
    }
    // The index is unsigned, so it is tested before it is lowered. With nine states it starts at
    // 8, and the body sees 7 down to 0.
    for (std::size_t i = States.size() - 1; i-- > 0;) {
        History.Undo();
        EXPECT_SAME_STATE(C.SaveState(), States[i]) << "after undo to " << i;
    }
    for (std::size_t i = 1; i < States.size(); ++i) {
        History.Redo();
        EXPECT_SAME_STATE(C.SaveState(), States[i]) << "after redo to " << i;
    }
    // Choosing a line is that many steps at once.
    History.GoTo(First + 2);
    // From the last state this goes six steps back; the next jump goes three forward again.
    EXPECT_SAME_STATE(C.SaveState(), States[2]);
    History.GoTo(First + 5);
    EXPECT_SAME_STATE(C.SaveState(), States[5]);
}

TEST_F(UndoHistoryTest, AStepThatChangesNothingIsNotRecorded) {
    const std::size_t Count = History.Count();
    // With the dialog cancelled, the export does no more than read the grid.
    S.SaveDialog.Ok = false;
    Step("Copy", [&] { S.Calc.Copy1Click(); });
    Step("Export Text", [&] { S.Calc.ExportTextMIClick(); });
    // The size box is left with the width the matrix already has.
    SetCols("2");
    // 5.0 differs from the shown 5 as text but reads as the same number, so it is no step.
    S.Grid.SetCell(0, 0, "5.0"); // typed, the same number
    History.RecordGridExit([&] { S.Calc.MatrixGridExit(); });
    EXPECT_EQ(History.Count(), Count);

    // With three columns the current matrix no longer fits the two-column accumulator, and the
    // pending add has to refuse.
    SetCols("3");
    Step("Total", [&] { S.Calc.TotalBtnClick(); }); // fails before changing anything
    EXPECT_EQ(
        S.Forms.Shown,
        (std::vector<TShown>{{TShown::Message, "Matrices must be identical sizes for addition"}}));
    // The one new entry is the change of width; the refused Total left the state as it was.
    EXPECT_EQ(History.Count(), Count + 1);
    EXPECT_EQ(History.Entry(History.Present()).Name, "Cols");
}

TEST_F(UndoHistoryTest, TypedCellsAreAStepOfTheirOwnBeforeTheCommandThatReadsThem) {
    const TCalculatorState BeforeTyping = S.Calc.SaveState();
    // Replaces the 8. Pasting overwrites every cell, so unless the typing became an entry first,
    // no undo could bring the 9 back.
    S.Grid.SetCell(1, 1, "9"); // typed, grid not left: Ctrl+V from the open cell
    S.Clipboard.Text = "1 1\n1 1";
    Step("Paste", [&] { S.Calc.Paste1Click(); });
    ASSERT_EQ(Names().back(), "Paste");
    // The entry just before the last one.
    EXPECT_EQ(Names()[History.Count() - 2], "Cell edits");

    History.Undo();
    // The first undo takes back the paste only, in the stored matrix as well as in the grid.
    EXPECT_TRUE(SameMatrix(S.Calc.Current(), FromRows({{5, 6}, {7, 9}})));
    EXPECT_EQ(S.Grid.Shows(), (TCells{{"5", "6"}, {"7", "9"}}));
    History.Undo();
    EXPECT_SAME_STATE(S.Calc.SaveState(), BeforeTyping);
}

TEST_F(UndoHistoryTest, UndoReadsTypedCellsFirstSoThatRedoBringsThemBack) {
    const TCalculatorState BeforeTyping = S.Calc.SaveState();
    const std::size_t Count = History.Count();
    S.Grid.SetCell(0, 0, "-1");
    EXPECT_TRUE(History.GridEdited());
    History.Undo();
    // Undo first recorded the typed -1 as a step and then went back over it, so the count grows
    // although the state is the old one.
    EXPECT_EQ(History.Count(), Count + 1);
    EXPECT_SAME_STATE(S.Calc.SaveState(), BeforeTyping);
    EXPECT_FALSE(History.GridEdited());
    History.Redo();
    EXPECT_EQ(S.Grid.Shows(), (TCells{{"-1", "6"}, {"7", "8"}}));

    // Typing after Undo is a new step: Redo has nothing left to bring back.
    History.Undo();
    // The first of these undoes the -1, the second the matrix entered last in SetUp, which brings
    // 1 2 / 3 4 back into the grid.
    History.Undo();
    S.Grid.SetCell(0, 0, "4");
    // Redo also reads typed cells first. That makes a new step, which drops the undone ones, and
    // nothing is left to redo.
    History.Redo();
    EXPECT_FALSE(History.CanRedo());
    EXPECT_EQ(S.Grid.Shows(), (TCells{{"4", "2"}, {"3", "4"}}));
}

TEST_F(UndoHistoryTest, ReadingWithoutTypingIsNoCellEdit) {
    // Total leaves the full digits of 2 / 3 in FCurrent; the next reading
    // keeps only what the cell shows.
    Step("Clear", [&] { S.Calc.ClearBtnClick(); });
    Enter({{"2"}});
    Step("Div", [&] { S.Calc.SDivBtnClick(S.SDivBtn); });
    Enter({{"3"}});
    // The result 2 / 3 has no finite decimal form, so the stored value has more digits than its
    // cell shows.
    Step("Total", [&] { S.Calc.TotalBtnClick(); });
    Step("+/-", [&] { S.Calc.NegateBtnClick(); }); // reads, rounds, negates: one step
    EXPECT_EQ(Names().back(), "+/-");
    // Total comes directly before the sign change, so the rounding got no entry of its own.
    EXPECT_EQ(Names()[History.Count() - 2], "Total");
    History.RecordGridExit([&] { S.Calc.MatrixGridExit(); }); // rounded already: no step
    EXPECT_EQ(Names().back(), "+/-");

    History.Undo();
    // Undo has restored the full digits, and leaving the grid now rounds them. This does change
    // the state, but nothing was typed, so the entry is not called "Cell edits".
    History.RecordGridExit([&] { S.Calc.MatrixGridExit(); });
    EXPECT_EQ(Names().back(), "Read grid");
}

// The window runs every command by its id: the history takes the step's name
// and kind from the command table, and the calculator the handler.
TEST_F(UndoHistoryTest, ACommandRunByItsIdIsTheStepItsTableNames) {
    const auto ById = [&](TCommandId Id, const ISender* Sender = nullptr) {
        S.Run([&] { History.Record(Id, [&] { S.Calc.Run(Id, Sender); }); });
    };
    ById(TCommandId::ScalarMultiply, &S.SMultBtn);
    EXPECT_EQ(Names().back(), "Scalar Mult");
    EXPECT_EQ(S.Status.Caption(), "Scalar multiply");
    EXPECT_EQ(S.Calc.Operation(), opScalarMultiply);

    S.Grid.SetCell(0, 0, "3");
    ById(TCommandId::GridExit);
    EXPECT_EQ(Names().back(), "Cell edits");
    ById(TCommandId::Negate);
    EXPECT_EQ(Names().back(), "+/-");
    EXPECT_EQ(S.Grid.Shows(), (TCells{{"-3"}}));

    // A command that makes no step is only run, even where it changes what
    // the history holds.
    const std::size_t Count = History.Count();
    History.Record(TCommandId::HelpTopics, [&] { S.Calc.ZeroBtnClick(); });
    EXPECT_EQ(History.Count(), Count);
    EXPECT_TRUE(History.GridEdited());
}

TEST_F(UndoHistoryTest, ANewStepAfterUndoDropsTheStepsAfterIt) {
    Step("Zero", [&] { S.Calc.ZeroBtnClick(); });
    Step("Unity", [&] { S.Calc.UnitBtnClick(); });
    History.Undo();
    History.Undo();
    ASSERT_TRUE(History.CanRedo());
    // Recorded with two undone steps ahead of it; both go, and the new step becomes the last
    // entry.
    Step("Trans", [&] { S.Calc.TransposeBtnClick(); });
    EXPECT_FALSE(History.CanRedo());
    EXPECT_EQ(Names().back(), "Trans");
    EXPECT_EQ(History.Present(), History.Count() - 1);
    History.Redo(); // nothing to redo
    // The transpose of 5 6 / 7 8, which also shows that the idle Redo left the state alone.
    EXPECT_EQ(S.Grid.Shows(), (TCells{{"5", "7"}, {"6", "8"}}));
}

TEST_F(UndoHistoryTest, KeepsAtMost1000StepsDroppingTheOldest) {
    // A second history on the same calculator, whose first entry is the state SetUp left.
    TUndoHistory Long(S.Calc);
    for (int i = 0; i < 1005; ++i)
        Long.Record(i % 2 ? "+/-" : "Trans",
                    [&] { i % 2 ? S.Calc.NegateBtnClick() : S.Calc.TransposeBtnClick(); });
    // One more than the limit, because the state before the oldest kept step is needed to undo it.
    // Of 1006 states five were dropped.
    EXPECT_EQ(Long.Count(), 1001u);
    EXPECT_EQ(Long.Present(), 1000u);
    EXPECT_EQ(Long.Entry(0).Name, "Trans"); // the fifth step's state
    for (int i = 0; i < 1000; ++i)
        Long.Undo();
    EXPECT_FALSE(Long.CanUndo());
    // The first five steps were three transposes and two sign changes. The signs cancel out, and
    // one transpose remains.
    EXPECT_EQ(S.Grid.Shows(), (TCells{{"5", "7"}, {"6", "8"}}));
}

TEST_F(UndoHistoryTest, KeepsWithinItsMemoryLimitDroppingTheOldest) {
    const std::size_t OneState = History.Entry(0).Bytes;
    // Room for three and a half states: three fit, while a fourth would go over.
    TUndoHistory Small(S.Calc, TUndoLimits{1000, 3 * OneState + OneState / 2});
    for (int i = 0; i < 6; ++i)
        Small.Record("+/-", [&] { S.Calc.NegateBtnClick(); });
    // Six steps make seven states with the starting one, of which the newest three stay.
    EXPECT_EQ(Small.Count(), 3u);
    EXPECT_LE(Small.Bytes(), 3 * OneState + OneState / 2);
    EXPECT_EQ(Small.Present(), 2u);
}

TEST_F(UndoHistoryTest, ChoosingAnEntryFindsItAfterTypedCellsPushedOutTheOldest) {
    // Three steps at most, so four entries; the three sign changes fill it exactly.
    TUndoHistory Short(S.Calc, TUndoLimits{3});
    for (int i = 0; i < 3; ++i)
        Short.Record("+/-", [&] { S.Calc.NegateBtnClick(); });
    // Copied now, because this entry will have moved when the states are compared.
    const TCalculatorState Second = Short.Entry(1).State;
    S.Grid.SetCell(0, 0, "1"); // read as a step first: the oldest entry goes
    // The typed cell becomes a fifth entry before the jump, which pushes out entry 0. The chosen
    // state moves from index 1 to index 0, and the jump must follow the state, not the number.
    Short.GoTo(1);
    EXPECT_SAME_STATE(S.Calc.SaveState(), Second);
    EXPECT_EQ(Short.Present(), 0u);
}

TEST_F(UndoHistoryTest, HistoryTextListsEveryStepWithItsMatrix) {
    TSession Fresh;
    TUndoHistory H(Fresh.Calc);
    Fresh.Grid.Type({{"1", "2"}, {"-3.5", "4"}});
    H.RecordGridExit([&] { Fresh.Calc.MatrixGridExit(); });
    H.Record("Det", [&] { Fresh.Calc.DeterminantBtnClick(); });
    H.Undo();
    EXPECT_EQ(HistoryText(H, THistoryFormat::PlainText),
              "Tessarin history: 2 steps. Each matrix is the current "
              "matrix after the step; > marks the present state.\n"
              "\n"
              "  0. Start: 1 row x 1 column = 0\n"
              "    0\n"
              "\n"
              "> 1. Cell edits: 2 rows x 2 columns\n"
              "       1  2\n"
              "    -3.5  4\n"
              "\n"
              "  2. Det: 1 row x 1 column = 11\n"
              "    11\n");
    EXPECT_EQ(
        HistoryText(H, THistoryFormat::Markdown),
        "# Tessarin history\n"
        "\n"
        "2 steps. Each matrix is the current matrix after the "
        "step; > marks the present state.\n"
        "\n"
        "## 0. Start: 1 row x 1 column = 0\n\n```\n0\n```\n"
        "\n"
        "## > 1. Cell edits: 2 rows x 2 columns (present state)\n\n```\n   1  2\n-3.5  4\n```\n"
        "\n"
        "## 2. Det: 1 row x 1 column = 11\n\n```\n11\n```\n");
}

TEST_F(UndoHistoryTest, StepsKeepTheirNumbersOnceTheOldestAreDropped) {
    TSession Fresh;
    // Two steps at most, with 64 MiB of room, so that here the number of steps is the limit that
    // applies.
    TUndoHistory H(Fresh.Calc, TUndoLimits{2, std::size_t{64} << 20});
    H.Record("Unity", [&] { Fresh.Calc.UnitBtnClick(); });
    // Three sign changes turn the 1 into -1, which gives the last Unity something to change.
    for (int i = 0; i < 3; ++i)
        H.Record("+/-", [&] { Fresh.Calc.NegateBtnClick(); });
    H.Record("Unity", [&] { Fresh.Calc.UnitBtnClick(); });
    // Five steps; the last two are kept, after the state before them.
    ASSERT_EQ(H.Count(), 3u);
    // Five steps make six states; Start, the first Unity and the first sign change are gone.
    EXPECT_EQ(H.Dropped(), 3u);
    const std::string Text = HistoryText(H, THistoryFormat::PlainText);
    // The total still includes the dropped steps, and the numbering goes on from it: the entry at
    // index 0 is listed as step 3.
    EXPECT_NE(Text.find("Tessarin history: 5 steps."), std::string::npos) << Text;
    EXPECT_NE(Text.find("Steps 0 to 2 are no longer kept; the history begins at step 3.\n"),
              std::string::npos)
        << Text;
    EXPECT_NE(Text.find("  3. +/-: 1 row x 1 column"), std::string::npos) << Text;
    EXPECT_NE(Text.find("> 5. Unity: 1 row x 1 column = 1"), std::string::npos) << Text;
    // No line may be numbered 0 once the start has been dropped.
    EXPECT_EQ(Text.find(" 0. "), std::string::npos) << Text;
}

} // namespace
} // namespace tessarin::test
