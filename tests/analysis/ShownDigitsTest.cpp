// The main window's warning about the digits Det, Adj and Inv show: due for
// an exactly singular matrix and for few correct digits, never for results
// that hold.
#include "analysis/ShownDigits.h"
#include "MatrixRows.h"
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

} // namespace
