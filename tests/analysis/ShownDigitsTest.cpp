// The main window's warning about the digits Det, Adj and Inv show: due for
// an exactly singular matrix and for few correct digits, never for results
// that hold.
#include "analysis/ShownDigits.h"
#include "MatrixRows.h"
#include "exact/ExactText.h"
#include "text/NumberText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tessarin;

namespace {

using namespace tessarin::testing_rows;
using TCommand = TAnalysis::TCommand;

// The Hilbert matrix of order N as the grid shows it (15 digits).
TRows Hilbert(int N) {
    TRows Rows(static_cast<size_t>(N));
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c)
            Rows[size_t(r)].push_back(FormatElement(1.0L / Element(r + c + 1), 0));
    return Rows;
}

// What the calculator shows after Command on M.
TMatrix Run(TCommand Command, const TMatrix& M) {
    TMatrix Shown = M;
    switch (Command) {
    case TCommand::Det: {
        const Element D = Shown.Determinant();
        Shown.SetSize(1, 1, true);
        Shown.FData[0][0] = D;
        break;
    }
    case TCommand::Adj:
        Shown.Adjoint();
        break;
    case TCommand::Inv:
        Shown.Invert();
        break;
    }
    return Shown;
}

std::string Warning(TCommand Command, const TRows& Rows) {
    const TMatrix M = FromRows(Rows);
    return ShownDigitsWarning(Command, M, CellTexts(M), Run(Command, M), {}).value_or("(none)");
}

const std::string Singular =
    "The matrix is singular: its exact determinant is 0. The result shown comes from rounding.";

TEST(ShownDigits, WarnsWhereTheShownDigitsDoNotHold) {
    // The last row is the sum of the others: exactly singular, yet the
    // binary Det is not 0 and Inv completes.
    const TRows Decimals = {
        {"-0.9", "-0.8", "0.4"}, {"-0.1", "-1.9", "0.3"}, {"-1.0", "-2.7", "0.7"}};
    const struct {
        TCommand Command;
        TRows Rows;
        std::string Want;
    } Cases[] = {
        {TCommand::Det, Decimals, Singular},
        {TCommand::Inv, Decimals, Singular},
        // The adjoint of a singular matrix exists and comes out close.
        {TCommand::Adj, Decimals, "(none)"},
        {TCommand::Inv, {{"1", "2"}, {"3", "4"}}, "(none)"},
        {TCommand::Det, {{"1", "2"}, {"3", "4"}}, "(none)"},
        {TCommand::Det, {{"1", "2"}, {"2", "4"}}, "(none)"}, // exactly 0 shown
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(int(C.Command));
        EXPECT_EQ(Warning(C.Command, C.Rows), C.Want);
    }
}

TEST(ShownDigits, TheHilbertInverseNamesItsDigitsAndCondition) {
    // The cofactor expansion loses every digit here.
    EXPECT_EQ(Warning(TCommand::Inv, Hilbert(10)),
              "Inv: none of the 15 digits shown is correct (condition number 3.5E13).");
    // Order 6: some digits hold, not enough.
    const std::string Text = Warning(TCommand::Inv, Hilbert(6));
    EXPECT_EQ(Text.rfind("Inv: only ", 0), 0u) << Text;
    EXPECT_NE(Text.find(" of the 15 digits shown are correct (condition number 2.9E7)."),
              std::string::npos)
        << Text;
}

// The exact matrix of Rows' texts, fractions allowed.
TExactMatrix Exact(const TRows& Rows) {
    std::vector<std::string> Texts;
    for (const auto& Row : Rows)
        Texts.insert(Texts.end(), Row.begin(), Row.end());
    return ExactMatrixOfTexts(int(Rows.size()), int(Rows[0].size()), Texts);
}

// The check against a carried Result for the calculator's answer on Input.
std::string CarriedWarning(TCommand Command, const TRows& Input, const TRows& Result) {
    const TMatrix Shown = Run(Command, FromRows(Input));
    return ShownDigitsWarning(Command, Exact(Input), Exact(Result), Shown, {}).value_or("(none)");
}

TEST(ShownDigits, CountsTheDigitsAgainstTheCarriedAnswer) {
    const TRows Decimals = {
        {"-0.9", "-0.8", "0.4"}, {"-0.1", "-1.9", "0.3"}, {"-1.0", "-2.7", "0.7"}};
    const TRows Small = {{"1", "2"}, {"3", "4"}};
    const struct {
        TCommand Command;
        TRows Result;
        TRows Input;
        std::string Want;
    } Cases[] = {
        {TCommand::Inv, {{"-2", "1"}, {"3/2", "-1/2"}}, Small, "(none)"},
        // The digits are counted against the answer carried, whatever it is:
        // nothing is computed again (the condition number comes from it too).
        {TCommand::Inv,
         {{"-2", "1"}, {"3/2", "-1/4"}},
         Small,
         "Inv: none of the 15 digits shown is correct (condition number 21)."},
        {TCommand::Det,
         {{"-2.0000001"}},
         Small,
         "Det: only 7 of the 15 digits shown are correct (condition number 21)."},
        {TCommand::Det, {{"0"}}, Decimals, Singular},
        {TCommand::Det, {{"0"}}, {{"1", "2"}, {"2", "4"}}, "(none)"}, // exactly 0 shown
        // A singular matrix's adjoint: no condition number to give.
        {TCommand::Adj,
         {{"1", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}},
         Decimals,
         "Adj: none of the 15 digits shown is correct."},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Want);
        EXPECT_EQ(CarriedWarning(C.Command, C.Input, C.Result), C.Want);
    }
}

TEST(ShownDigits, NoWarningAgainstAnswersThatAreNotRational) {
    // The calculator computes on the elements nearest to sqrt(2) (and on 0
    // for 3+4i, said by the cells' note): its digits are not measured
    // against radical or complex answers, never against zeros.
    const struct {
        TRows Input;
        TRows Read;
    } Cases[] = {
        {{{"sqrt(2)", "1"}, {"1", "1"}}, {{"1.4142135623731", "1"}, {"1", "1"}}},
        {{{"1/3", "3+4i"}, {"2", "1"}}, {{"0.333333333333333", "0"}, {"2", "1"}}},
    };
    for (const auto& C : Cases) {
        const TExactMatrix Input = Exact(C.Input);
        for (const TCommand Command : {TCommand::Inv, TCommand::Adj}) {
            const TMatrix Shown = ::Run(Command, FromRows(C.Read));
            const TExactMatrix Result =
                Command == TCommand::Inv ? *Input.Inverse() : Input.Adjoint();
            EXPECT_EQ(ShownDigitsWarning(Command, Input, Result, Shown, {}), std::nullopt)
                << C.Input[0][0] << " " << C.Input[0][1];
        }
    }
    // Exactly singular with real radicals: the nearest elements' Det is not
    // 0, and that is worth the warning as for fractions.
    const TRows Radicals = {{"1", "sqrt(2)"}, {"sqrt(2)", "2"}};
    const TMatrix Shown =
        ::Run(TCommand::Det, FromRows({{"1", "1.4142135623731"}, {"1.4142135623731", "2"}}));
    ASSERT_NE(Shown.FData[0][0], 0);
    EXPECT_EQ(ShownDigitsWarning(TCommand::Det, Exact(Radicals), Exact({{"0"}}), Shown, {}),
              Singular);
}

TEST(ShownDigits, TheCarriedHilbertInverseGivesTheSameWarning) {
    // The exact fractions 1/(r + c + 1) against the calculator's answer for
    // their 15-digit decimals: the warning reads as when computed again.
    TRows Fractions(10);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c)
            Fractions[size_t(r)].push_back("1/" + std::to_string(r + c + 1));
    const TExactMatrix Input = Exact(Fractions);
    const TMatrix Shown = ::Run(TCommand::Inv, FromRows(Hilbert(10)));
    EXPECT_EQ(ShownDigitsWarning(TCommand::Inv, Input, *Input.Inverse(), Shown, {}),
              "Inv: none of the 15 digits shown is correct (condition number 3.5E13).");
}

} // namespace
