#include "analysis/report/AlgebraicPage.h"

#include "analysis/AnalysisErrors.h"
#include "analysis/ClosedFormText.h"
#include "analysis/report/ReportItems.h"
#include "exact/ExactExpression.h"
#include "exact/ExactLatex.h"
#include "exact/ExactLimits.h"
#include "exact/ExactText.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace tessarin {

namespace {

// The grid's texts (column by column) as an exact matrix.
TExactMatrix ExactOf(const TExactCells& Grid) {
    const int Rows = Grid.M.FRows, Cols = Grid.M.FCols;
    std::vector<std::string> ByRows(size_t(Rows) * size_t(Cols));
    for (int c = 0; c < Cols; ++c)
        for (int r = 0; r < Rows; ++r)
            ByRows[size_t(r) * size_t(Cols) + size_t(c)] =
                Grid.Texts[size_t(c) * size_t(Rows) + size_t(r)];
    return ExactMatrixOfTexts(Rows, Cols, ByRows);
}

// M three ways: shown (Unicode closed forms), copied (the number grammar,
// one row per line) and as a LaTeX bmatrix of Calcium's forms.
TReportItem ExactMatrixItem(const std::string& Name, const std::string& Title,
                            const TExactMatrix& M) {
    TFractionMatrix Shown{M.Rows(), M.Cols(), {}};
    TFractionMatrix Plain = Shown;
    std::string Latex = "\\begin{bmatrix}\n";
    for (int r = 0; r < M.Rows(); ++r) {
        for (int c = 0; c < M.Cols(); ++c) {
            const std::string Text = M.Text(r, c);
            Plain.Cells.push_back(Text);
            Shown.Cells.push_back(UnicodeNumberText(Text));
            Latex += (c > 0 ? " & " : "") + ExactLatex(M.At(r, c));
        }
        Latex += r + 1 < M.Rows() ? " \\\\\n" : "\n";
    }
    Latex += "\\end{bmatrix}\n";
    TReportItem Item = MatrixItem(Name, Title, std::move(Shown));
    Item.Copy = PlainText(Plain);
    Item.Latex = std::move(Latex);
    return Item;
}

TReportItem NumberItem(const std::string& Name, const std::string& Title, const TExactNumber& X) {
    TReportItem Item = TextItem(Name, Title, UnicodeNumberText(X.Text()), X.Text());
    Item.Latex = ExactLatex(X);
    return Item;
}

TReportItem EigenvaluesItem(const TExactMatrix& M) {
    std::string Text, Copy;
    std::string Latex = "\\begin{aligned}\n";
    int K = 0;
    for (const TExactMatrix::TEigenvalue& E : M.Eigenvalues()) {
        const std::string Value = E.Value.Text();
        const std::string Count = std::to_string(E.Multiplicity);
        Text += (Text.empty() ? "" : "\n") + UnicodeNumberText(Value) + "   multiplicity " + Count;
        Copy.append(Value).append(" ").append(Count).append("\n");
        if (K++ > 0) Latex += " \\\\\n";
        Latex += std::string("\\lambda_{") + std::to_string(K) + "} &= " + ExactLatex(E.Value) +
                 " && \\text{multiplicity } " + Count;
    }
    Latex += "\n\\end{aligned}\n";
    TReportItem Item = TextItem("Eigenvalues", "Eigenvalues and their multiplicities", Text, Copy);
    Item.Latex = std::move(Latex);
    return Item;
}

} // namespace

bool HoldsAlgebraic(const TExactCells& Grid) {
    return std::ranges::any_of(
        Grid.Texts, [](const std::string& Text) { return detail::LooksLikeExpression(Text); });
}

void FillRationalOnly(const TPageKind& Kind, const TExactCells& Grid, TReportPage& Out) {
    std::string First;
    const int Rows = Grid.M.FRows;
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
            "form and eigenvalues exactly over such entries.");
    Item.Prose = true;
    Out.Items.push_back(std::move(Item));
}

void FillAlgebraic(const TPageInput& In, const std::function<void()>& Poll, TReportPage& Out) {
    TExactMatrix A;
    try {
        const bool Known = In.GridExact && In.GridExact->Rows() == In.Grid.M.FRows &&
                           In.GridExact->Cols() == In.Grid.M.FCols;
        A = Known ? *In.GridExact : ExactOf(In.Grid);
    } catch (const EExactLimit& E) {
        throw EAnalysisLimit(E.what());
    }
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
        Poll();
        AddItem(Out, "Determinant", "Determinant",
                [&] { return NumberItem("Determinant", "Determinant", A.Determinant()); });
        Poll();
        AddItem(Out, "Inverse", "Inverse", [&] {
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
        AddItem(Out, "Eigenvalues", "Eigenvalues and their multiplicities",
                [&] { return EigenvaluesItem(A); });
    }
}

} // namespace tessarin
