// The Algebraic page of the Analyse window, and the other pages' word for a
// matrix they do not take.
#include "analysis/report/AlgebraicPage.h"
#include "analysis/ClosedFormText.h"
#include "analysis/report/Report.h"
#include "exact/ExactText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessarin {
namespace {

// A page input from entries given row by row (the page takes them column
// by column, as the window does).
TPageInput Input(int Rows, int Cols, const std::vector<std::string>& ByRows) {
    TPageInput In;
    In.Grid.M.SetSize(Cols, Rows, true);
    for (int c = 0; c < Cols; ++c)
        for (int r = 0; r < Rows; ++r)
            In.Grid.Texts.push_back(ByRows[size_t(r) * size_t(Cols) + size_t(c)]);
    In.ExactInput = true;
    return In;
}

const TPageKind& Page(const std::string& Name) {
    for (const TPageKind& Kind : ReportPages())
        if (Kind.Name == Name) return Kind;
    throw std::logic_error(Name);
}

TReportPage Make(const std::string& Name, const TPageInput& In) {
    return MakeReportPage(Page(Name), In, [] {});
}

TEST(ClosedFormText, UnicodeForms) {
    const std::pair<const char*, const char*> Cases[] = {
        {"(3+sqrt(5))/2", "(3+√5)/2"},
        {"2*sqrt(3)", "2√3"},
        {"sqrt(2)*i", "√2·i"},
        {"1/2-3/4i", "1/2−3/4i"},
        {"sqrt(5+2*sqrt(6))", "√(5+2√6)"},
        {"-2.5e-20", "−2.5e-20"},
        {"3/2", "3/2"},
    };
    for (const auto& [Text, Shown] : Cases)
        EXPECT_EQ(UnicodeNumberText(Text), Shown) << Text;
}

// Each answer shown in closed form, copied in the number grammar the
// readers take, and set in LaTeX by Calcium.
TEST(AlgebraicPage, AnswersInClosedForm) {
    const struct {
        int Rows, Cols;
        std::vector<std::string> Entries;
        const char* Name;
        const char* Text;
        const char* Copy;
        const char* LatexHolds;
    } Cases[] = {
        {2,
         2,
         {"2", "1", "1", "1"},
         "Eigenvalues",
         "(3−√5)/2   multiplicity 1\n(3+√5)/2   multiplicity 1",
         "(3-sqrt(5))/2 1\n(3+sqrt(5))/2 1\n",
         "\\frac{3 + \\sqrt{5}}{2}"},
        {2, 2, {"1+2i", "3", "4", "5-i"}, "Determinant", "−5+9i", "-5+9i", "9 i"},
        {2,
         2,
         {"0", "-1", "1", "0"},
         "Eigenvalues",
         "−i   multiplicity 1\ni   multiplicity 1",
         "-i 1\ni 1\n",
         "\\lambda_{2} &= i"},
        {2, 3, {"1", "sqrt(2)", "0", "sqrt(2)", "2", "0"}, "Rank", "1", "1", ""},
    };
    for (const auto& C : Cases) {
        const TReportPage P = Make("Algebraic", Input(C.Rows, C.Cols, C.Entries));
        ASSERT_TRUE(P.Abandoned.empty()) << P.Abandoned;
        const TReportItem* Item = P.Find(C.Name);
        ASSERT_NE(Item, nullptr) << C.Name;
        EXPECT_EQ(Item->Text, C.Text) << C.Name;
        EXPECT_EQ(Item->Copy.Text(), C.Copy) << C.Name;
        EXPECT_NE(Item->Latex.Text().find(C.LatexHolds), std::string::npos) << Item->Latex.Text();
        EXPECT_EQ(P.Find("Determinant") != nullptr, C.Rows == C.Cols);
    }
}

TEST(AlgebraicPage, InverseAndRowEchelonAsMatrices) {
    const TReportPage P = Make("Algebraic", Input(2, 2, {"1", "i", "i", "2"}));
    const TReportItem* Inverse = P.Find("Inverse");
    ASSERT_NE(Inverse, nullptr);
    ASSERT_TRUE(Inverse->Matrix);
    EXPECT_EQ(Inverse->Matrix->Cells, (std::vector<std::string>{"2/3", "−1/3i", "−1/3i", "1/3"}));
    EXPECT_EQ(Inverse->Copy.Text(), "2/3 -1/3i\n-1/3i 1/3\n");
    EXPECT_NE(Inverse->Latex.Text().find("\\begin{bmatrix}"), std::string::npos);
    const TReportPage Singular = Make("Algebraic", Input(2, 2, {"1", "i", "i", "-1"}));
    EXPECT_EQ(Singular.Find("Inverse")->Text, "singular");
    ASSERT_TRUE(Singular.Find("Rref")->Matrix);
    EXPECT_EQ(Singular.Find("Rref")->Matrix->Cells, (std::vector<std::string>{"1", "i", "0", "0"}));
}

// The calculator's exact value, when given, is the input: texts would hold a
// number without a closed form as its decimals.
TEST(AlgebraicPage, TakesTheExactValueItselfWhenKnown) {
    TPageInput In = Input(1, 1, {"1.4142135623731"});
    In.GridExact = ExactMatrixOfTexts(1, 1, {"sqrt(2)"});
    EXPECT_EQ(Make("Algebraic", In).Find("Determinant")->Text, "√2");
    In.GridExact = ExactMatrixOfTexts(1, 2, {"1", "2"}); // not the grid's: the texts
    EXPECT_EQ(Make("Algebraic", In).Find("Rank")->Text, "1");
    EXPECT_EQ(Make("Algebraic", In).Find("Determinant")->Text, "14142135623731/10000000000000");
}

// The pages that take rational entries only say so, rather than failing.
TEST(AlgebraicPage, OtherPagesSayTheyTakeRationalEntriesOnly) {
    const TPageInput In = Input(2, 2, {"1", "2", "3+4i", "4"});
    for (const TPageKind& Kind : ReportPages()) {
        if (Kind.Name == "Algebraic") continue;
        const TReportPage P = MakeReportPage(Kind, In, [] {});
        ASSERT_EQ(P.Items.size(), 1u) << Kind.Name;
        EXPECT_EQ(P.Items[0].Name, "RationalOnly");
        EXPECT_NE(P.Items[0].Text.find("row 2, column 1 holds 3+4i"), std::string::npos)
            << P.Items[0].Text;
    }
    // Rational entries: the pages as before.
    EXPECT_NE(Make("Overview", Input(1, 1, {"2"})).Find("Determinant"), nullptr);
}

} // namespace
} // namespace tessarin
