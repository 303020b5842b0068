/*
 * Computes exact answers for one matrix and appends them as items to a report page, all from one
 * exact value obtained at the start. FillAlgebraic sets the order: it takes the matrix from
 * GridValue, then alternates a poll with an answer, leaving out the square-only ones for other
 * shapes. The helpers turn numbers and matrices into items with shown, copied and LaTeX forms, and
 * those for the factorizations catch refusals themselves, so a refusal becomes text and later
 * answers still run. HoldsAlgebraic and FillRationalOnly serve the pages limited to rational
 * entries, using the same test on the entry texts.
 */
#include "analysis/report/AlgebraicPage.h"

#include "analysis/AnalysisErrors.h"
#include "analysis/ClosedFormText.h"
#include "analysis/report/PlanePoints.h"
#include "analysis/report/ReportItems.h"
#include "exact/ExactExpression.h"
#include "exact/ExactLatex.h"
#include "exact/ExactLimits.h"
#include "exact/ExactText.h"
#include "exact/MatrixForms.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace tessarin {

namespace {

// M three ways: shown (Unicode closed forms), copied (the number grammar,
// one row per line) and as a LaTeX bmatrix of Calcium's forms.
TReportItem ExactMatrixItem(const std::string& Name, const std::string& Title,
                            const TExactMatrix& M) {
    // Shown has to be made before Text is moved into the cell, because it is derived from Text.
    // The LaTeX comes from the exact entry itself, not from its text.
    return FormsMatrixItem(Name, Title, M.Rows(), M.Cols(), [&M](int r, int c) {
        std::string Text = M.Text(r, c);
        std::string Shown = UnicodeNumberText(Text);
        return TCellForms{std::move(Text), std::move(Shown), ExactLatex(M.At(r, c))};
    });
}

// The screen gets the Unicode form, the clipboard the plain text of X, so a copied number keeps
// the grammar that Text() writes.
TReportItem NumberItem(const std::string& Name, const std::string& Title, const TExactNumber& X) {
    TReportItem Item = TextItem(Name, Title, UnicodeNumberText(X.Text()), X.Text());
    Item.Latex = ExactLatex(X);
    return Item;
}

// The eigenvalues, each with its multiplicity; their picture (with the
// Gershgorin discs) into Picture, complex ones included.
TReportItem EigenvaluesItem(const TExactMatrix& M, std::optional<TPlanePicture>& Picture) {
    // The picture is built in a local and handed to the caller only at the end, so an exception on
    // the way leaves Picture as it was.
    TPlanePicture Plane;
    Plane.Discs = ExactGershgorinDiscs(M);
    std::string Text, Copy;
    std::string Latex = "\\begin{aligned}\n";
    int K = 0;
    for (const TExactMatrix::TEigenvalue& E : M.Eigenvalues()) {
        const std::string Value = E.Value.Text();
        const std::string Count = std::to_string(E.Multiplicity);
        const TPlanePicture::TPoint Point = PlanePoint(E.Value.DecimalText());
        // A repeated eigenvalue adds its point once per multiplicity, so the number of points is
        // the sum of the multiplicities: a value of multiplicity 3 adds three equal points.
        for (long k = 0; k < E.Multiplicity; ++k)
            Plane.Points.push_back(Point);
        Text += (Text.empty() ? "" : "\n") + UnicodeNumberText(Value) + "   multiplicity " + Count;
        Copy.append(Value).append(" ").append(Count).append("\n");
        // K counts the rows already written when it is tested and the current row once
        // incremented. The first row gets no separator and is numbered 1; the second finds K at 1,
        // adds the line break and becomes 2.
        if (K++ > 0) Latex += " \\\\\n";
        Latex += std::string("\\lambda_{") + std::to_string(K) + "} &= " + ExactLatex(E.Value) +
                 " && \\text{multiplicity } " + Count;
    }
    Latex += "\n\\end{aligned}\n";
    TReportItem Item = TextItem("Eigenvalues", "Eigenvalues and their multiplicities", Text, Copy);
    Item.Latex = std::move(Latex);
    Picture = std::move(Plane);
    return Item;
}

// Several matrices of one form (Parts: a name and its matrix), each titled
// "Title: name", or one item holding the form's message: a limit passed, a
// truth value Calcium cannot decide, a shape the form does not exist for.
void AddForm(TReportPage& Out, const std::string& Name, const std::string& Title,
             const std::function<std::vector<std::pair<std::string, TExactMatrix>>()>& Make) {
    // Make finishes before the loop starts, so when the computation itself is refused no part has
    // been added and the message stands alone. Item names join Name and Part: "Jordan" with "P"
    // gives "JordanP".
    try {
        for (const auto& [Part, M] : Make()) {
            std::string PartTitle = Title;
            PartTitle += ": ";
            PartTitle += Part;
            Out.Items.push_back(ExactMatrixItem(Name + Part, PartTitle, M));
        }
    } catch (const EError& E) {
        Out.Items.push_back(TextItem(Name, Title, E.what(), " "));
    }
}

// The domain of the whole matrix decides, not a look at single entries. It selects between the
// Hermitian and the symmetric wording below and has no effect on the computation.
bool IsComplex(const TExactMatrix& A) {
    return A.Domain() == TExactDomain::Gaussian || A.Domain() == TExactDomain::Algebraic;
}

// Q and D for a symmetric (Hermitian) A; for another matrix a line saying
// why there are none, in place of the exact layer's bare refusal.
void AddOrthogonalDiagonalization(TReportPage& Out, const TExactMatrix& A) {
    const bool Complex = IsComplex(A);
    const std::string Title = Complex ? "A = Q D Q* (unitary diagonalization)"
                                      : "A = Q D Q\u1D40 (orthogonal diagonalization)";
    // Both factors come from one call, so Q and D belong together. EMatrixError is handled apart
    // from other errors because it is read here as "not symmetric" or "not Hermitian"; a passed
    // limit keeps its own message.
    try {
        const TOrthogonalDiagonalization F = OrthogonalDiagonalization(A);
        Out.Items.push_back(ExactMatrixItem("OrthogonalQ", Title + ": Q", F.Q));
        Out.Items.push_back(ExactMatrixItem("OrthogonalD", Title + ": D", F.D));
    } catch (const EMatrixError&) {
        TReportItem Item = TextItem(
            "Orthogonal", Title,
            Complex
                ? "Not Hermitian (A* \u2260 A): only a Hermitian matrix is Q D Q* with Q unitary."
                : "Not symmetric (A\u1D40 \u2260 A): only a symmetric matrix is Q D Q\u1D40 "
                  "with Q orthogonal.",
            " ");
        Item.Prose = true;
        Out.Items.push_back(std::move(Item));
    } catch (const EError& E) {
        Out.Items.push_back(TextItem("Orthogonal", Title, E.what(), " "));
    }
}

// The orthonormal columns; when a column depends on those before it there
// are none, and the orthogonal ones (that column 0) are shown instead.
TReportItem GramSchmidtItem(const TExactMatrix& A) {
    const std::string Title = "Gram-Schmidt on the columns";
    // The orthonormal form is tried first, and its EMatrixError is the signal that the columns are
    // dependent. The second computation runs inside the handler, so anything it throws leaves this
    // function and is left to the caller.
    try {
        return ExactMatrixItem("GramSchmidt", Title + ": orthonormal",
                               GramSchmidt(A, TGramForm::Orthonormal));
    } catch (const EMatrixError& E) {
        TReportItem Item = ExactMatrixItem("GramSchmidt", Title + ": orthogonal",
                                           GramSchmidt(A, TGramForm::Orthogonal));
        Item.Text = std::string(E.what()) +
                    ", so the columns have no orthonormal basis of their own; the orthogonal "
                    "columns, each dependent one 0:";
        return Item;
    }
}

} // namespace

TExactMatrix ExactValueOf(const TExactCells& Cells) {
    const int Rows = Cells.M.FRows, Cols = Cells.M.FCols;
    std::vector<std::string> ByRows(size_t(Rows) * size_t(Cols));
    // Turns the column-by-column texts into the row-by-row order passed on below. In a 2 x 3 grid
    // the entry at r = 0, c = 1 is read from Texts[1 * 2 + 0 = 2] and written to ByRows[0 * 3 + 1
    // = 1].
    for (int c = 0; c < Cols; ++c)
        for (int r = 0; r < Rows; ++r)
            ByRows[size_t(r) * size_t(Cols) + size_t(c)] =
                Cells.Texts[size_t(c) * size_t(Rows) + size_t(r)];
    try {
        return ExactMatrixOfTexts(Rows, Cols, ByRows);
    } catch (const EExactLimit& E) {
        // Callers of the report layer expect EAnalysisLimit, so the exact layer's limit error is
        // rethrown under that type with its message kept.
        throw EAnalysisLimit(E.what());
    }
}

TExactMatrix GridValue(const TPageInput& In) {
    // Only the shapes are compared, not the entries, so whoever sets GridExact must keep it in
    // step with the grid's texts. Using it avoids reading the texts again.
    const bool Known = In.GridExact && In.GridExact->Rows() == In.Grid.M.FRows &&
                       In.GridExact->Cols() == In.Grid.M.FCols;
    return Known ? *In.GridExact : ExactValueOf(In.Grid);
}

bool HoldsAlgebraic(const TExactCells& Grid) {
    // The search stops at the first match, and a grid without texts gives false.
    return std::ranges::any_of(
        Grid.Texts, [](const std::string& Text) { return detail::LooksLikeExpression(Text); });
}

void FillRationalOnly(const TPageKind& Kind, const TExactCells& Grid, TReportPage& Out) {
    std::string First;
    const int Rows = Grid.M.FRows;
    // The texts run down the columns, so "first" means first in column order. With 3 rows, k = 5
    // gives row 5 % 3 + 1 = 3 and column 5 / 3 + 1 = 2. The caller should have found
    // HoldsAlgebraic true; otherwise First stays empty and the sentence names no entry.
    for (size_t k = 0; k < Grid.Texts.size() && First.empty(); ++k)
        if (detail::LooksLikeExpression(Grid.Texts[k]))
            First = "row " + std::to_string(int(k) % Rows + 1) + ", column " +
                    std::to_string(int(k) / Rows + 1) + " holds " +
                    UnicodeNumberText(Grid.Texts[k]);
    TReportItem Item = TextItem(
        "RationalOnly", "Not available for this matrix",
        "The " + Kind.Name +
            " page takes rational entries only, and this matrix holds complex or radical "
            "entries (" +
            First +
            "). The Algebraic page gives the determinant, inverse, rank, reduced row echelon "
            "form, eigenvalues, Jordan form, orthogonal diagonalization and Gram-Schmidt "
            "exactly over such entries.");
    Item.Prose = true;
    Out.Items.push_back(std::move(Item));
}

void FillAlgebraic(const TPageInput& In, const std::function<void()>& Poll, TReportPage& Out) {
    // Read outside any item, so a matrix past the exact limits ends the whole page with an
    // exception.
    const TExactMatrix A = GridValue(In);
    const bool Rational = A.Domain() == TExactDomain::Rational;
    TReportItem About = TextItem(
        "AlgebraicAbout", "Exact answers",
        std::string(Rational ? "The entries are rational. "
                             : "The matrix holds complex or radical entries. ") +
            "These answers are exact, each number in closed form where one in square roots "
            "exists, else its certified 15-digit decimal.");
    About.Prose = true;
    Out.Items.push_back(std::move(About));
    Out.Items.push_back(ExactMatrixItem("AlgebraicInput", "Input", A));
    const bool Square = A.Rows() == A.Cols();
    if (Square) {
        // Polls stand between the answers and outside their wrappers, so what a poll throws leaves
        // this function and abandons the page instead of turning into an item's text.
        Poll();
        AddItem(Out, "Determinant", "Determinant",
                [&] { return NumberItem("Determinant", "Determinant", A.Determinant()); });
        Poll();
        AddItem(Out, "Inverse", "Inverse", [&] {
            // An empty optional means that no inverse exists, which is a normal answer here and
            // not an error.
            const std::optional<TExactMatrix> Inverse = A.Inverse();
            return Inverse ? ExactMatrixItem("Inverse", "Inverse", *Inverse)
                           : TextItem("Inverse", "Inverse", "singular");
        });
    }
    Poll();
    AddItem(Out, "Rank", "Rank", [&] {
        const std::string Rank = std::to_string(A.Rank());
        return TextItem("Rank", "Rank", Rank, Rank);
    });
    Poll();
    AddItem(Out, "Rref", "Reduced row echelon form", [&] {
        return ExactMatrixItem("Rref", "Reduced row echelon form", A.ReducedRowEchelon());
    });
    if (Square) {
        Poll();
        // Out.Picture is filled as a side effect of building this item, so a page for a matrix
        // that is not square gets no picture from here.
        AddItem(Out, "Eigenvalues", "Eigenvalues and their multiplicities",
                [&] { return EigenvaluesItem(A, Out.Picture); });
        Poll();
        AddForm(Out, "Jordan", "A = P J P\u207B\u00B9 (Jordan form)", [&] {
            // One call yields both factors, so the J and P shown satisfy the same equation;
            // computing them apart could pair different block orders.
            TJordanForm F = JordanForm(A);
            return std::vector<std::pair<std::string, TExactMatrix>>{{"J", std::move(F.J)},
                                                                     {"P", std::move(F.P)}};
        });
        Poll();
        AddOrthogonalDiagonalization(Out, A);
    }
    Poll();
    // Like the rank and the echelon form, this needs no square matrix and so stays outside the
    // square-only block.
    AddItem(Out, "GramSchmidt", "Gram-Schmidt on the columns", [&] { return GramSchmidtItem(A); });
}

} // namespace tessarin
