// The Parameters page of the Analyse window, and the other pages' word for a
// grid holding parameters.
#include "analysis/report/ParametersPage.h"
#include "analysis/report/Report.h"

#include "exact/Parametric.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tessarin {
namespace {

// A grid typed row by row; its numbers read parameters as 0, as the window's do.
TPageInput Typed(int Rows, int Cols, const std::vector<std::string>& ByRows) {
    TPageInput In;
    // SetSize takes the columns first, the reverse of the order of the parameters here.
    In.Grid.M.SetSize(Cols, Rows, true);
    // Columns form the outer loop because the texts are stored column by column while ByRows is
    // read row by row. The 2 x 2 input a, b, 1, 1 is pushed as a, 1, b, 1.
    for (int c = 0; c < Cols; ++c)
        for (int r = 0; r < Rows; ++r) {
            const std::string& Text = ByRows[size_t(r) * size_t(Cols) + size_t(c)];
            In.ParameterTexts.push_back(Text);
            // Both lists get one text per cell, so an index means the same cell in each: k+1 stays
            // in ParameterTexts and is 0 in Grid.Texts.
            In.Grid.Texts.push_back(HasParameters(Text) ? "0" : Text);
        }
    return In;
}

TReportPage Make(const std::string& Name, const TPageInput& In) {
    for (const TPageKind& Kind : ReportPages())
        if (Kind.Name == Name) return MakeReportPage(Kind, In, [] {});
    // A misspelt page name ends the test here instead of looking like an empty page.
    throw std::logic_error(Name);
}

std::string Shown(const TReportPage& P, const std::string& Name) {
    const TReportItem* Item = P.Find(Name);
    // A missing item gives a text that names it, so the comparison fails readably and no null
    // pointer is followed.
    return Item ? Item->Text : "(no item " + Name + ")";
}

// The copied form is plain ASCII, with sqrt(21) and != where the shown text has the signs.
std::string Copied(const TReportPage& P, const std::string& Name) {
    const TReportItem* Item = P.Find(Name);
    return Item ? Item->Copy.Text() : "(no item " + Name + ")";
}

TEST(ParametersPage, SingularExactlyAtTwoIrrationalValues) {
    // The determinant is (k - 1) - 2(2 - 3) + k(2 - 3k) = -3k^2 + 3k + 1. Its roots are (3 ±
    // sqrt(9 + 12))/6, and since 21 is no square the factored line can only take out the sign.
    const TReportPage P =
        Make("Parameters", Typed(3, 3, {"1", "2", "k", "2", "k", "1", "3", "1", "1"}));
    EXPECT_EQ(Shown(P, "InverseCases"),
              "A is invertible unless k = (3\u2212\u221A21)/6 or k = (3+\u221A21)/6.");
    EXPECT_EQ(Copied(P, "InverseCases"),
              "A is invertible unless k = (3-sqrt(21))/6 or k = (3+sqrt(21))/6.");
    EXPECT_EQ(Shown(P, "RankCases"),
              "for k \u2260 (3\u2212\u221A21)/6 and k \u2260 (3+\u221A21)/6: rank 3; "
              "for k = (3\u2212\u221A21)/6: rank 2; for k = (3+\u221A21)/6: rank 2.");
    EXPECT_EQ(Copied(P, "ParametricDeterminant"), "-3*k^2+3*k+1\n-(3*k^2-3*k-1)");
    // The x^2 coefficient is minus the trace 1 + k + 1, and the constant term is minus the
    // determinant.
    EXPECT_EQ(Shown(P, "ParametricCharpoly"),
              "x\u00B3+(\u2212k\u22122)x\u00B2+(\u2212k\u22124)x+3k\u00B2\u22123k\u22121");
}

TEST(ParametersPage, GenericAnswersOfKOneOneK) {
    const TReportPage P = Make("Parameters", Typed(2, 2, {"k", "1", "1", "k"}));
    // The generic inverse holds wherever k^2 - 1 is not 0; the excluded values -1 and 1 are the
    // ones RankCases lists.
    EXPECT_EQ(Copied(P, "ParametricInverse"), "k/(k^2-1) -1/(k^2-1)\n-1/(k^2-1) k/(k^2-1)\n");
    EXPECT_EQ(Shown(P, "ParametricDeterminant"), "k\u00B2\u22121\n= (k+1)(k\u22121)");
    EXPECT_EQ(Copied(P, "ParametricCharpoly"), "x^2-2*k*x+k^2-1");
    EXPECT_EQ(Copied(P, "RankCases"),
              "for k != -1 and k != 1: rank 2; for k = -1: rank 1; for k = 1: rank 1.");
    EXPECT_EQ(P.Find("RankCases")->Latex.Text(),
              "for $k \\neq -1$ and $k \\neq 1$: rank 2; for $k = -1$: rank 1; for $k = 1$: "
              "rank 1.");
}

// Values where an entry is not defined are cases of their own, and a
// matrix singular everywhere or nowhere says so in a word.
TEST(ParametersPage, CasesOfEachKind) {
    const struct {
        std::vector<std::string> Entries;
        const char* Inverse;
        const char* Rank;
    } Cases[] = {
        {{"1/k", "1", "1", "1"},
         "A is invertible unless k = 1; at k = 0 an entry divides by 0.",
         "for k != 0 and k != 1: rank 2; for k = 0: not defined (an entry divides by 0); "
         "for k = 1: rank 1."},
        {{"k", "2k", "1", "2"}, "A is singular for every k.", "rank 1 for every k."},
        {{"k", "1", "-1", "k"}, "A is invertible for every k.", "rank 2 for every k."},
    };
    // The determinants are 1/k - 1, zero only at k = 1; 2k - 2k, zero throughout, with the row (1,
    // 2) keeping the rank at 1; and k^2 + 1, which no real k makes zero.
    for (const auto& Case : Cases) {
        const TReportPage P = Make("Parameters", Typed(2, 2, Case.Entries));
        EXPECT_EQ(Copied(P, "InverseCases"), Case.Inverse) << Case.Entries[0];
        EXPECT_EQ(Copied(P, "RankCases"), Case.Rank) << Case.Entries[0];
    }
}

// The classic system x + y + k z = 1, x + k y + z = 1, k x + y + z = 1:
// one solution but at k = 1 (infinitely many) and k = -2 (none).
TEST(ParametersPage, SolveCasesWithTheMemoryRegisterAsRightSide) {
    TPageInput In = Typed(3, 3, {"1", "1", "k", "1", "k", "1", "k", "1", "1"});
    TExactCells B;
    B.M.SetSize(1, 3, true);
    B.Texts = {"1", "1", "1"};
    In.Memory = B;
    // Adding the three equations gives (k + 2)(x + y + z) = 3, which is 0 = 3 at k = -2. At k = 1
    // all three equations are the same.
    EXPECT_EQ(Copied(Make("Parameters", In), "SolveCases"),
              "for k != -2 and k != 1: one solution; for k = -2: no solution; "
              "for k = 1: infinitely many solutions.");
    // A right side of zeros counts as nothing stored, so the page asks for one instead of solving
    // the homogeneous system.
    In.Memory->Texts = {"0", "0", "0"};
    EXPECT_NE(Shown(Make("Parameters", In), "SolveCases").find("Store a right-hand side"),
              std::string::npos);
}

TEST(ParametersPage, SeveralParametersGiveTheGenericAnswersOnly) {
    const TReportPage P = Make("Parameters", Typed(2, 2, {"a", "b", "1", "1"}));
    EXPECT_EQ(Copied(P, "ParametricDeterminant"), "a-b");
    EXPECT_EQ(Shown(P, "ParametricCases"), "Case analysis needs exactly one parameter");
    // The case items are left out altogether; ParametricCases carries the reason in their place.
    EXPECT_EQ(P.Find("RankCases"), nullptr);
}

TEST(ParametersPage, EntriesItCannotTakeAreSaidSo) {
    for (const char* Entry : {"kk", "k^1000000", "k^(1/2)"}) {
        const TReportPage P = Make("Parameters", Typed(1, 2, {Entry, "1"}));
        // ASSERT, because the next lines read Items[0].
        ASSERT_EQ(P.Items.size(), 1U) << Entry;
        EXPECT_EQ(P.Items[0].Name, "ParametersInput");
        EXPECT_FALSE(P.Items[0].Text.empty()) << Entry;
    }
    const TReportPage None = Make("Parameters", Typed(1, 1, {"2"}));
    EXPECT_NE(None.Find("ParametersNone"), nullptr);
}

// The other pages would analyse the zeros the cells read as.
TEST(ParametersPage, OtherPagesPointToIt) {
    // The parameter is the last of the four entries. The message counts rows and columns from 1.
    const TPageInput In = Typed(2, 2, {"1", "2", "3", "k+1"});
    for (const TPageKind& Kind : ReportPages()) {
        if (Kind.Name == "Parameters") continue;
        const TReportPage P = MakeReportPage(Kind, In, [] {});
        // That notice must be the only item, so no result computed from the substituted zeros is
        // shown beside it.
        ASSERT_EQ(P.Items.size(), 1U) << Kind.Name;
        EXPECT_NE(P.Items[0].Text.find("row 2, column 2 holds k+1"), std::string::npos)
            << P.Items[0].Text;
        EXPECT_NE(P.Items[0].Text.find("Parameters page"), std::string::npos);
    }
}

} // namespace
} // namespace tessarin
