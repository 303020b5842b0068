// The Algebraic page of the Analyse window, and the other pages' word for a
// matrix they do not take.
#include "analysis/report/AlgebraicPage.h"
#include "analysis/ClosedFormText.h"
#include "analysis/report/Report.h"
#include "exact/ExactText.h"

#include "exact/MatrixForms.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <sstream>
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

// An item's Copy read back in the number grammar, as the readers take it.
TExactMatrix CopiedMatrix(const TReportItem& Item) {
    EXPECT_TRUE(Item.Matrix) << Item.Name << ": " << Item.Text;
    if (!Item.Matrix) return {};
    std::istringstream Words(Item.Copy.Text());
    std::vector<std::string> Texts;
    for (std::string Word; Words >> Word;)
        Texts.push_back(Word);
    return ExactMatrixOfTexts(Item.Matrix->Rows, Item.Matrix->Cols, Texts);
}

const TReportItem& Item(const TReportPage& P, const std::string& Name) {
    const TReportItem* Found = P.Find(Name);
    if (!Found) throw std::logic_error("no item " + Name);
    return *Found;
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

// The numbers of a worked line as the window shows them; its words kept.
TEST(ClosedFormText, UnicodeLines) {
    const std::pair<const char*, const char*> Cases[] = {
        {"x = (2\u00B7sqrt(2)/3, -1/3i)", "x = (2√2/3, −1/3i)"},
        {"|v2| = sqrt(3/2) = 1/2*sqrt(6)", "|v2| = √(3/2) = 1/2√6"},
        {"det A = (-1)^(1+2) 3\n-2", "det A = (−1)^(1+2) 3\n−2"},
        // Words, operations and polynomials in x stay as they are.
        {"Gram-Schmidt on a2 - 3/2 v1, roots of x^2 - 5 x - 2, +-",
         "Gram-Schmidt on a2 - 3/2 v1, roots of x^2 - 5 x - 2, +-"},
        {"i is a root", "i is a root"},
    };
    for (const auto& [Text, Shown] : Cases)
        EXPECT_EQ(UnicodeLineText(Text), Shown) << Text;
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

// The eigenvalue picture takes complex eigenvalues, each as often as its
// multiplicity, and the discs of complex entries.
TEST(AlgebraicPage, PicturesComplexEigenvaluesWithTheirDiscs) {
    const TReportPage P =
        Make("Algebraic", Input(3, 3, {"i", "3+4i", "0", "0", "2", "0", "0", "0", "2"}));
    ASSERT_TRUE(P.Picture);
    std::vector<std::pair<double, double>> Points;
    for (const TPlanePicture::TPoint& X : P.Picture->Points)
        Points.emplace_back(X.Re, X.Im);
    EXPECT_EQ(Points, (std::vector<std::pair<double, double>>{{0, 1}, {2, 0}, {2, 0}}));
    ASSERT_EQ(P.Picture->Discs.size(), 3u);
    EXPECT_EQ(P.Picture->Discs[0].Im, 1);
    EXPECT_DOUBLE_EQ(P.Picture->Discs[0].Radius, 5) << "|3+4i|";
    EXPECT_EQ(P.Picture->Discs[1].Radius, 0);
}

// The Jordan form: J shown, and J and P as copied satisfy A P = P J.
TEST(AlgebraicPage, JordanFormOfADefectiveMatrix) {
    const std::vector<std::string> Entries = {"2", "-1", "1", "0", "3", "-1", "2", "1", "3"};
    const TReportPage P = Make("Algebraic", Input(3, 3, Entries));
    const TReportItem& J = Item(P, "JordanJ");
    EXPECT_EQ(J.Title, "A = P J P\u207B\u00B9 (Jordan form): J");
    EXPECT_EQ(J.Matrix->Cells,
              (std::vector<std::string>{"2", "1", "0", "0", "2", "0", "0", "0", "4"}));
    const TExactMatrix A = ExactMatrixOfTexts(3, 3, Entries);
    const TExactMatrix Pm = CopiedMatrix(Item(P, "JordanP"));
    EXPECT_TRUE(A * Pm == Pm * CopiedMatrix(J));
    EXPECT_NE(Item(P, "JordanP").Latex.Text().find("\\begin{bmatrix}"), std::string::npos);
}

// A rational symmetric matrix gets its orthonormal Q in closed form; a
// Hermitian one a unitary Q; either way Q D Q* is A again.
TEST(AlgebraicPage, OrthogonalAndUnitaryDiagonalization) {
    const std::vector<std::string> Symmetric = {"2", "1", "0", "1", "2", "1", "0", "1", "2"};
    const TReportPage P = Make("Algebraic", Input(3, 3, Symmetric));
    const TReportItem& Q = Item(P, "OrthogonalQ");
    EXPECT_EQ(Q.Title, "A = Q D Q\u1D40 (orthogonal diagonalization): Q");
    EXPECT_EQ(Q.Matrix->Cells, (std::vector<std::string>{"1/2", "−√2/2", "1/2", "−√2/2", "0",
                                                         "√2/2", "1/2", "√2/2", "1/2"}));
    EXPECT_EQ(Q.Copy.Text(), "1/2 -sqrt(2)/2 1/2\n-sqrt(2)/2 0 sqrt(2)/2\n1/2 sqrt(2)/2 1/2\n");
    EXPECT_NE(Q.Latex.Text().find("\\sqrt{2}"), std::string::npos) << Q.Latex.Text();
    EXPECT_EQ(Item(P, "OrthogonalD").Matrix->Cells,
              (std::vector<std::string>{"2−√2", "0", "0", "0", "2", "0", "0", "0", "2+√2"}));

    const std::vector<std::string> Hermitian = {"2", "i", "-i", "2"};
    const TReportPage H = Make("Algebraic", Input(2, 2, Hermitian));
    const TReportItem& U = Item(H, "OrthogonalQ");
    EXPECT_EQ(U.Title, "A = Q D Q* (unitary diagonalization): Q");
    const TExactMatrix Qm = CopiedMatrix(U), Dm = CopiedMatrix(Item(H, "OrthogonalD"));
    EXPECT_TRUE(Dm == ExactMatrixOfTexts(2, 2, {"1", "0", "0", "3"}));
    EXPECT_TRUE(Qm * Dm * ConjugateTransposed(Qm) == ExactMatrixOfTexts(2, 2, Hermitian));
}

// Where a form does not exist or is not found, its section says why in one
// item: the others still answer.
TEST(AlgebraicPage, FormsRefusedSayWhyInTheirSection) {
    const struct {
        int Order;
        std::vector<std::string> Entries;
        const char* Name;
        const char* Holds;
    } Cases[] = {
        {2, {"1", "2", "3", "4"}, "Orthogonal", "Not symmetric (A\u1D40 \u2260 A)"},
        {2, {"1", "i", "i", "1"}, "Orthogonal", "Not Hermitian (A* \u2260 A)"},
        // sqrt(2), sqrt(3) and sqrt(5) make a field of degree 8: 3 x 8 is
        // past the order times degree the forms are found for.
        {3,
         {"sqrt(2)", "0", "0", "0", "sqrt(3)", "0", "0", "0", "sqrt(5)"},
         "Jordan",
         "the order times the degree of the entries' field is at most 20"},
        {3,
         {"sqrt(2)", "0", "0", "0", "sqrt(3)", "0", "0", "0", "sqrt(5)"},
         "GramSchmidt",
         "Gram-Schmidt is found exactly while"},
    };
    for (const auto& C : Cases) {
        const TReportPage P = Make("Algebraic", Input(C.Order, C.Order, C.Entries));
        ASSERT_TRUE(P.Abandoned.empty()) << P.Abandoned;
        const TReportItem& Refused = Item(P, C.Name);
        EXPECT_FALSE(Refused.Matrix) << C.Name;
        EXPECT_NE(Refused.Text.find(C.Holds), std::string::npos) << Refused.Text;
        EXPECT_NE(P.Find("Determinant"), nullptr);
    }
    // Beyond the largest order: every form refused, the page still made.
    std::vector<std::string> Unit(121, "0");
    for (int k = 0; k < 11; ++k)
        Unit[size_t(k) * 12] = "1";
    const TReportPage Large = Make("Algebraic", Input(11, 11, Unit));
    for (const char* Name : {"Jordan", "Orthogonal", "GramSchmidt"})
        EXPECT_NE(Item(Large, Name).Text.find("for up to 10 rows and columns"), std::string::npos)
            << Name << ": " << Item(Large, Name).Text;
}

// Gram-Schmidt gives the orthonormal columns; dependent columns have none,
// and get the orthogonal ones with the dependent column 0.
TEST(AlgebraicPage, GramSchmidtOrthonormalElseOrthogonal) {
    const TReportPage P = Make("Algebraic", Input(2, 2, {"1", "1", "1", "0"}));
    const TReportItem& G = Item(P, "GramSchmidt");
    EXPECT_EQ(G.Title, "Gram-Schmidt on the columns: orthonormal");
    EXPECT_EQ(G.Matrix->Cells, (std::vector<std::string>{"√2/2", "√2/2", "√2/2", "−√2/2"}));
    const TReportPage D = Make("Algebraic", Input(2, 3, {"1", "2", "i", "2", "4", "0"}));
    const TReportItem& O = Item(D, "GramSchmidt");
    EXPECT_EQ(O.Title, "Gram-Schmidt on the columns: orthogonal");
    EXPECT_EQ(O.Text.rfind("Column 2 depends on the columns before it", 0), 0u) << O.Text;
    ASSERT_TRUE(O.Matrix);
    EXPECT_EQ(O.Matrix->Cells[1], "0");
    EXPECT_EQ(O.Matrix->Cells[4], "0");
    EXPECT_EQ(D.Find("Jordan"), nullptr) << "not square: no Jordan form section";
}

// The Steps page over complex and radical entries: the cofactor expansion
// and Cramer's rule worked in their domain, the other tasks' refusals
// naming the entry.
TEST(AlgebraicSteps, WorkedInTheEntriesDomainElseRefused) {
    const struct {
        const char* Task;
        int Rows, Cols;
        std::vector<std::string> Entries;
        const char* Name;
        const char* Holds;
    } Cases[] = {
        {"cofactor", 2, 2, {"1", "i", "i", "2"}, "StepEnd", "det A = 3"},
        {"cofactor",
         3,
         3,
         {"sqrt(2)", "0", "1", "0", "1", "0", "1", "0", "sqrt(2)"},
         "StepEnd",
         "det A = 1"},
        {"cramer", 2, 3, {"1", "i", "1", "i", "2", "0"}, "StepEnd", "x = (2/3, \u22121/3i)"},
        {"plu", 2, 2, {"1", "i", "i", "2"}, "StepEnd", "P A = L U"},
        {"gram", 2, 2, {"1", "i", "i", "2"}, "StepEnd", "A = Q R"},
        {"eigen",
         2,
         2,
         {"1", "sqrt(3)", "0", "2"},
         "StepStart",
         "row 1, column 2 is sqrt(3), an irrational number. The determinant by cofactor "
         "expansion, Cramer's rule, P A = L U and Gram-Schmidt"},
        {"rref",
         2,
         2,
         {"1", "2", "3", "4+i"},
         "StepStart",
         "The reduced row echelon form is worked out over the rationals only: row 2, column 2 "
         "is 4+i"},
        {"det", 1, 1, {"i"}, "StepStart", "The determinant by row reduction is worked out"},
    };
    for (const auto& C : Cases) {
        TPageInput In = Input(C.Rows, C.Cols, C.Entries);
        In.StepTask = C.Task;
        const TReportPage P = Make("Steps", In);
        EXPECT_EQ(P.Find("RationalOnly"), nullptr) << C.Task;
        const TReportItem* Found = P.Find(C.Name);
        ASSERT_NE(Found, nullptr) << C.Task;
        EXPECT_NE(Found->Text.find(C.Holds), std::string::npos) << C.Task << ": " << Found->Text;
    }
}

// Cramer's right-hand side from the memory register, exact too. The page
// shows closed forms as the Algebraic page does; the copies keep the text
// the readers take.
TEST(AlgebraicSteps, CramerTakesTheMemoryAsTheRightHandSide) {
    TPageInput In = Input(2, 2, {"1", "i", "i", "2"});
    In.StepTask = "cramer";
    In.Memory = Input(2, 1, {"sqrt(2)", "0"}).Grid;
    In.RightSideFromMemory = true;
    const TReportPage P = Make("Steps", In);
    const std::string& Shown = Item(P, "StepEnd").Text;
    EXPECT_NE(Shown.find("x = (2\u221A2/3, \u2212\u221A(\u22122)/3)"), std::string::npos) << Shown;
    const auto ShownLine = [&P](const std::string& Line) {
        return std::any_of(P.Items.begin(), P.Items.end(), [&Line](const TReportItem& I) {
            return (I.Title + "\n" + I.Text).find(Line) != std::string::npos;
        });
    };
    EXPECT_TRUE(ShownLine("det A2 = \u2212\u221A(\u22122)"));
    const std::string Text = Item(P, "StepStart").Full.Text();
    EXPECT_NE(Text.find("x2 = det A2 / det A = -sqrt(-2) / 3 = -sqrt(-2)/3"), std::string::npos)
        << Text;
    const std::string Markdown = P.WholeMarkdown.Text();
    EXPECT_NE(Markdown.find("det A1 = 2\u00B7sqrt(2)"), std::string::npos) << Markdown;
}

// The pages that take rational entries only say so, rather than failing.
TEST(AlgebraicPage, OtherPagesSayTheyTakeRationalEntriesOnly) {
    const TPageInput In = Input(2, 2, {"1", "2", "3+4i", "4"});
    for (const TPageKind& Kind : ReportPages()) {
        if (Kind.Name == "Algebraic" || Kind.Name == "Steps" || Kind.Name == "Parameters") continue;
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
