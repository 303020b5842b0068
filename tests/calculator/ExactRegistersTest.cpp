// The exact values the registers carry: every command computes the 80-bit
// result the engine gives (bit for bit) and beside it the exact value.
#include "Fakes.h"
#include "calculator/CalculatorState.h"
#include "exact/ExactText.h"
#include "matrix/TestUtil.h"
#include "text/NumberText.h"

#include <gtest/gtest.h>

#include <functional>

namespace tessarin::test {
namespace {

const TCells A = {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "10"}};
const TCells B = {{"1/3", "0", "0"}, {"0", "2/5", "0"}, {"0", "0", "-1.5/4"}};
const TCells Singular = {{"1", "2"}, {"2", "4"}};
const TCells Scalar = {{"-2/3"}};

TExactMatrix ExactOf(const TCells& Rows) {
    std::vector<std::string> Texts;
    for (const auto& Row : Rows)
        Texts.insert(Texts.end(), Row.begin(), Row.end());
    return ExactMatrixOfTexts(int(Rows.size()), int(Rows[0].size()), Texts);
}

// The elements the grid gives for these cells (fractions to the nearest).
TMatrix ElementsOf(const TCells& Rows) {
    return ExactOf(Rows).NearestMatrix();
}

std::string Shown(const std::optional<TExactMatrix>& M) {
    if (!M) return "unknown";
    std::string S = "[";
    for (int r = 0; r < M->Rows(); ++r)
        for (int c = 0; c < M->Cols(); ++c)
            S += (r + c > 0 ? (c == 0 ? " / " : " ") : "") + M->Text(r, c);
    return S + "]";
}

struct TCase {
    const char* Name;
    std::function<void(TSession&)> Commands;
    std::function<TMatrix()> Engine;                    // FCurrent as the engine alone gives it
    std::function<std::optional<TExactMatrix>()> Exact; // and its exact value
};

// The elements a second grid read gives: those of the 15 digits shown.
TMatrix ReadAgain(const TCells& Rows) {
    TMatrix M = ElementsOf(Rows);
    for (int c = 0; c < M.FCols; ++c)
        for (int r = 0; r < M.FRows; ++r)
            M.FData[c][r] = TextToElement(FormatElement(M.FData[c][r], 0));
    return M;
}

// Entered, then read again by the command.
TMatrix Engine(const TCells& Rows, const std::function<void(TMatrix&)>& Operation) {
    TMatrix M = ReadAgain(Rows);
    Operation(M);
    return M;
}

TEST(ExactRegisters, EveryCommandGivesTheEnginesBitsAndTheExactValue) {
    const TExactMatrix EA = ExactOf(A), EB = ExactOf(B);
    const TMatrix MA = ElementsOf(A), MB = ElementsOf(B);
    const auto Binary = [](void (TCalculator::*Command)(const ISender&), const TCells& Left,
                           const TCells& Right) {
        return [=](TSession& S) {
            S.Enter(Left);
            (S.Calc.*Command)(S.AddBtn);
            S.Enter(Right);
            S.Calc.TotalBtnClick();
        };
    };
    const TCase Cases[] = {
        {"Zero",
         [](TSession& S) {
             S.Enter(A);
             S.Calc.ZeroBtnClick();
         },
         [] {
             return ElementsOf({{"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}});
         },
         [] { return TExactMatrix::Zero(3, 3); }},
        {"Unity",
         [](TSession& S) {
             S.Enter(A);
             S.Calc.UnitBtnClick();
         },
         [] { return Engine(A, [](TMatrix& M) { M.MakeUnit(3); }); },
         [] { return TExactMatrix::Unit(3); }},
        {"Negate",
         [](TSession& S) {
             S.Enter(B);
             S.Calc.NegateBtnClick();
         },
         [] { return Engine(B, [](TMatrix& M) { M.Negate(); }); }, [&] { return -EB; }},
        {"Transpose",
         [](TSession& S) {
             S.Enter(A);
             S.Calc.TransposeBtnClick();
         },
         [] { return Engine(A, [](TMatrix& M) { M.Transpose(); }); },
         [&] { return EA.Transposed(); }},
        {"Det",
         [](TSession& S) {
             S.Enter(A);
             S.Calc.DeterminantBtnClick();
         },
         [] { return FromRows({{ElementsOf(A).Determinant()}}); },
         [&] {
             TExactMatrix D = TExactMatrix::Zero(1, 1);
             D.Set(0, 0, EA.Determinant());
             return D;
         }},
        {"Adj",
         [](TSession& S) {
             S.Enter(A);
             S.Calc.AdjBtnClick();
         },
         [] { return Engine(A, [](TMatrix& M) { M.Adjoint(); }); }, [&] { return EA.Adjoint(); }},
        {"Inv",
         [](TSession& S) {
             S.Enter(A);
             S.Calc.InvertBtnClick();
         },
         [] { return Engine(A, [](TMatrix& M) { M.Invert(); }); }, [&] { return EA.Inverse(); }},
        // The engine's fault leaves the 1 x 1 determinant; so does the exact value.
        {"Inv of a singular matrix",
         [](TSession& S) {
             S.Run([&] {
                 S.Enter(Singular);
                 S.Calc.InvertBtnClick();
             });
         },
         [] { return FromRows({{0}}); }, [] { return TExactMatrix::Zero(1, 1); }},
        {"Add", Binary(&TCalculator::MAddBtnClick, A, B),
         [&] {
             TMatrix M = MA;
             M.Add(MB);
             return M;
         },
         [&] { return EA + EB; }},
        {"Sub", Binary(&TCalculator::MSubBtnClick, A, B),
         [&] {
             TMatrix M = MA;
             M.Subtract(MB);
             return M;
         },
         [&] { return EA - EB; }},
        {"Mult", Binary(&TCalculator::MMultBtnClick, B, A),
         [&] {
             TMatrix M = MB;
             M.Multiply(MA);
             return M;
         },
         [&] { return EB * EA; }},
        {"Scalar mult", Binary(&TCalculator::SMultBtnClick, B, Scalar),
         [&] {
             TMatrix M = MB;
             M.ScalarMultiply(ElementsOf(Scalar));
             return M;
         },
         [&] { return EB * TExactNumber::Fraction(-2, 3); }},
        {"Scalar div", Binary(&TCalculator::SDivBtnClick, B, Scalar),
         [&] {
             TMatrix M = MB;
             M.ScalarDivide(ElementsOf(Scalar));
             return M;
         },
         [&] { return EB / TExactNumber::Fraction(-2, 3); }},
        {"Memory and recall",
         [](TSession& S) {
             S.Enter(B);
             S.Calc.MemoryBtnClick();
             S.Calc.ZeroBtnClick();
             S.Calc.MemRecBtnClick();
         },
         [&] { return ReadAgain(B); }, [&] { return EB; }},
        {"Clear",
         [](TSession& S) {
             S.Enter(B);
             S.Calc.ClearBtnClick();
         },
         [] {
             return ElementsOf({{"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}});
         },
         [] { return TExactMatrix::Zero(3, 3); }},
        {"Paste",
         [](TSession& S) {
             S.AutoSize.Ticked = true;
             S.Clipboard.Text = "1/3 2/5\r\n1/2 -1/4\r\n12345678901234567890 0\r\n";
             S.Calc.Paste1Click();
         },
         [] {
             return ElementsOf({{"1/3", "2/5"}, {"1/2", "-1/4"}, {"12345678901234567890", "0"}});
         },
         [] {
             return ExactOf({{"1/3", "2/5"}, {"1/2", "-1/4"}, {"12345678901234567890", "0"}});
         }},
        {"Paste Table",
         [](TSession& S) {
             S.AutoSize.Ticked = true;
             S.Clipboard.Text = "1/3\t2/5\n1/2\t-1/4\n";
             S.Calc.PasteTableClick();
         },
         [] {
             return ElementsOf({{"1/3", "2/5"}, {"1/2", "-1/4"}});
         },
         [] {
             return ExactOf({{"1/3", "2/5"}, {"1/2", "-1/4"}});
         }},
        // A result past the exact layer's limits is unknown, the elements as ever.
        {"Mult past the limits",
         [](TSession& S) {
             S.Enter({{"1E-4000", "1"}, {"1", "1E-4000"}});
             for (int k = 0; k < 4; ++k) {
                 S.Calc.MMultBtnClick(S.MultBtn);
             }
             S.Calc.TotalBtnClick();
         },
         [] {
             TMatrix M = ElementsOf({{"1E-4000", "1"}, {"1", "1E-4000"}});
             const TMatrix F = M;
             for (int k = 0; k < 4; ++k)
                 M.Multiply(F);
             return M;
         },
         [] { return std::optional<TExactMatrix>(); }},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        SetDecimalSeparator('.');
        TSession S;
        C.Commands(S);
        EXPECT_TRUE(SameMatrix(S.Calc.Current(), C.Engine()));
        EXPECT_EQ(Shown(S.Calc.CurrentExact()), Shown(C.Exact()));
    }
}

// A cell keeps its exact value while it shows the grid's own text for it:
// 1/3 stays 1/3 through any number of commands, while each grid read gives
// the element of the 15 digits shown. An edited cell takes its new text's.
TEST(ExactRegisters, CellsKeepTheirExactValueWhileUnchanged) {
    SetDecimalSeparator('.');
    TSession S;
    S.Enter({{"1/3", "2"}});
    EXPECT_EQ(S.Grid.Shows(), (TCells{{"0.333333333333333", "2"}}));
    EXPECT_TRUE(SameBits(S.Calc.Current().FData[0][0], 1.0L / 3));
    for (int k = 0; k < 3; ++k)
        S.Calc.NegateBtnClick();
    EXPECT_EQ(Shown(S.Calc.CurrentExact()), "[-1/3 -2]");
    EXPECT_TRUE(SameBits(S.Calc.Current().FData[0][0], -TextToElement("0.333333333333333")));
    S.Grid.SetCell(1, 0, "0.1");
    S.Calc.MatrixGridExit();
    EXPECT_EQ(Shown(S.Calc.CurrentExact()), "[-1/3 1/10]");
    // Typed as the grid shows it: the text's own value, not 1/3.
    S.Grid.SetCell(0, 0, "0.33333333333333");
    S.Calc.MatrixGridExit();
    EXPECT_EQ(Shown(S.Calc.CurrentExact()), "[33333333333333/100000000000000 1/10]");
}

// A cell whose text only approximates its exact value (the 15 digits, the
// exact text being too long or the exact view off) keeps that value while
// untouched; typed into, even with the very text it shows, it takes the
// typed text's value. The untouched cells of each case keep theirs.
TEST(ExactRegisters, ATypedCellTakesItsTextEvenWhenItShowsTheSame) {
    struct TRetype {
        const char* Name;
        bool ExactView;
        TCells Entered;
        std::vector<std::pair<int, int>> Typed; // each given the text it shows
    };
    const TRetype Cases[] = {
        {"exact texts too long for their cells",
         true,
         {{"1/3", "3+4i"}, {"sqrt(2)", "1"}},
         {{1, 1}}},
        {"exact view off", false, {{"1/3", "2/3"}, {"1/7", "1"}}, {{0, 0}, {1, 1}}},
    };
    for (const TRetype& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        SetDecimalSeparator('.');
        TSession S;
        S.Calc.SetExactView(Case.ExactView);
        S.Enter(Case.Entered);
        S.Calc.InvertBtnClick();
        ASSERT_TRUE(S.Calc.CurrentExact().has_value());
        const TExactMatrix Inverse = *S.Calc.CurrentExact();
        const TCells Showing = S.Grid.Shows();
        for (const auto& [c, r] : Case.Typed) {
            EXPECT_NE(Showing[r][c], Inverse.Text(r, c)) << "shows its exact value";
            S.Grid.TypeCell(c, r, Showing[r][c]);
        }
        S.Calc.MatrixGridExit();
        ASSERT_TRUE(S.Calc.CurrentExact().has_value());
        for (int r = 0; r < Inverse.Rows(); ++r)
            for (int c = 0; c < Inverse.Cols(); ++c) {
                const bool Typed = std::find(Case.Typed.begin(), Case.Typed.end(),
                                             std::pair(c, r)) != Case.Typed.end();
                const TExactNumber Expected =
                    Typed ? *ExactNumberOfText(Showing[r][c]) : Inverse.At(r, c);
                EXPECT_EQ(S.Calc.CurrentExact()->At(r, c), Expected)
                    << "row " << r + 1 << ", column " << c + 1 << ": "
                    << S.Calc.CurrentExact()->Text(r, c) << " for " << Expected.Text();
            }
    }
}

// Complex and radical cells: the exact value keeps them and every command
// works on it; the engine reads a non-real cell as 0.
TEST(ExactRegisters, ComplexAndRadicalCellsKeepTheirExactValues) {
    SetDecimalSeparator('.');
    TSession S;
    S.Enter({{"1+2i", "3"}, {"4", "5-i"}});
    EXPECT_EQ(Shown(S.Calc.CurrentExact()), "[1+2i 3 / 4 5-i]");
    EXPECT_TRUE(SameMatrix(S.Calc.Current(), FromRows({{0, 3}, {4, 0}})));
    S.Calc.DeterminantBtnClick();
    EXPECT_EQ(Shown(S.Calc.CurrentExact()), "[-5+9i]");
    S.Enter({{"sqrt(2)", "1"}, {"1", "sqrt(2)"}});
    S.Calc.InvertBtnClick();
    EXPECT_EQ(Shown(S.Calc.CurrentExact()), "[sqrt(2) -1 / -1 sqrt(2)]");
}

TEST(ExactRegisters, UndoPutsTheExactValuesBack) {
    SetDecimalSeparator('.');
    TSession S;
    S.Enter(A);
    S.Calc.InvertBtnClick();
    const TCalculatorState Inverted = S.Calc.SaveState();
    S.Calc.MemoryBtnClick();
    S.Calc.InvertBtnClick();
    EXPECT_EQ(Shown(S.Calc.CurrentExact()), Shown(ExactOf(A)));
    S.Calc.RestoreState(Inverted);
    EXPECT_TRUE(SameState(S.Calc.SaveState(), Inverted));
    EXPECT_EQ(Shown(S.Calc.CurrentExact()), "[-2/3 -4/3 1 / -2/3 11/3 -2 / 1 -2 1]");
    EXPECT_EQ(Shown(S.Calc.MemoryExact()), "[0]");
    S.Calc.NegateBtnClick(); // the restored cells still carry the inverse exactly
    EXPECT_EQ(Shown(S.Calc.CurrentExact()), "[2/3 4/3 -1 / 2/3 -11/3 2 / -1 2 -1]");
}

// The exact view: cells show the exact values the register knows, read
// back as those fractions; Copy writes them and Paste takes them back.
TEST(ExactRegisters, TheExactViewShowsAndCopiesTheExactValues) {
    SetDecimalSeparator('.');
    TSession S;
    S.Calc.SetExactView(true);
    S.Enter(A);
    S.Calc.InvertBtnClick();
    EXPECT_EQ(S.Grid.Shows(),
              (TCells{{"-2/3", "-4/3", "1"}, {"-2/3", "11/3", "-2"}, {"1", "-2", "1"}}));
    S.Calc.Copy1Click();
    EXPECT_EQ(S.Clipboard.Text, "-2/3 -2/3 1\r\n-4/3 11/3 -2\r\n1 -2 1\r\n");
    S.Calc.InvertBtnClick(); // the cells read back as the fractions they show
    EXPECT_EQ(S.Grid.Shows(), A);
    S.AutoSize.Ticked = true;
    S.Calc.Paste1Click(); // one column per line: the inverse, transposed
    S.Calc.TransposeBtnClick();
    EXPECT_EQ(S.Grid.Shows(),
              (TCells{{"-2/3", "-4/3", "1"}, {"-2/3", "11/3", "-2"}, {"1", "-2", "1"}}));
    // Too long for a cell, or unknown: the 15 digits.
    S.Enter({{"1/3", "1/7"}});
    S.Calc.MMultBtnClick(S.MultBtn);
    S.Enter({{"1/12345678901234567890123"}, {"1"}});
    S.Calc.TotalBtnClick();
    EXPECT_EQ(S.Grid.Shows(), (TCells{{"0.142857142857143"}}));
    const TExactNumber Expected =
        TExactNumber::Fraction(1, 3) / *ExactNumberOfText("12345678901234567890123") +
        TExactNumber::Fraction(1, 7);
    ASSERT_TRUE(S.Calc.CurrentExact().has_value());
    EXPECT_EQ(S.Calc.CurrentExact()->At(0, 0), Expected);
    EXPECT_GT(Expected.Text().size(), TCalculator::MaxExactCellChars);
    S.Calc.SetExactView(false);
    EXPECT_EQ(S.Grid.Shows(), (TCells{{"0.142857142857143"}}));
}

} // namespace
} // namespace tessarin::test
