// The Overview page: what the Analyse window has always shown first.
#include "analysis/report/Pages.h"

#include "analysis/ExactValue.h"
#include "analysis/report/ReportItems.h"
#include "exact/Rational.h"
#include "text/NumberText.h"

namespace tessarin {

namespace {

std::string DigitsText(const std::optional<int>& D) {
    return D ? std::to_string(*D) : "-";
}

std::string Lines(const std::vector<std::string>& Values) {
    std::string Text;
    for (const std::string& V : Values)
        Text += (Text.empty() ? "" : "\n") + V;
    return Text;
}

} // namespace

void FillOverview(TAnalysis& A, const TPageInput& In, TReportPage& Out) {
    // Except for the eigenvalues, the answers are pushed directly, so an exception from one of
    // them ends the page. ExactInput changes the title here, not the values.
    Out.Items.push_back(MatrixItem(
        "Input", In.ExactInput ? "Input: exact input" : "Input: the 15-digit decimals shown",
        FractionsOf(TExactFlint::Rational(A.Value()))));
    // A matrix that is not square gets just the input, its rank and its reduced form.
    if (A.IsSquare()) {
        const std::string Det = A.Determinant();
        // The box shows the determinant cut by Abbreviated, with its decimal below; Copy gets the
        // whole exact text.
        Out.Items.push_back(TextItem("Determinant", "Determinant",
                                     Abbreviated(Det, 60) + "\n= " + A.DeterminantDecimal(), Det));
        const TTrustedDigits D = A.TrustedDigits();
        const std::string OfShown = " of " + std::to_string(ShownDigits) + " digits correct";
        // Copy has a short form of its own: an inverse without a figure is shown as "no figure"
        // and copied as "inv -".
        Out.Items.push_back(TextItem("Digits", "Correct digits of Det and Inv",
                                     "Det: " + DigitsText(D.Det) + OfShown + "\nInv: " +
                                         (D.Inv ? std::to_string(*D.Inv) + OfShown : "no figure"),
                                     "det " + DigitsText(D.Det) + "\ninv " + DigitsText(D.Inv)));
        if (const std::optional<TFractionMatrix> Inverse = A.Inverse())
            Out.Items.push_back(MatrixItem("Inverse", "Inverse", *Inverse));
        else
            Out.Items.push_back(TextItem("Inverse", "Inverse", "singular"));
        Out.Items.push_back(MatrixItem("Adjoint", "Adjoint", A.Adjoint()));
        const std::string Condition = A.ConditionNumber();
        // The word "infinity" from ConditionNumber marks a singular matrix, so this text must stay
        // the same in both places. DigitsAtRisk is asked for only when the number is finite.
        const std::string Risk = Condition == "infinity"
                                     ? "The matrix is singular: it has no inverse."
                                     : "An Inv or a solve can lose about " +
                                           std::to_string(A.DigitsAtRisk()) + " of the " +
                                           std::to_string(ShownDigits) + " shown digits.";
        // Copy takes the number without the sentence about it.
        Out.Items.push_back(
            TextItem("Condition", "Condition number (1-norm)", Condition + "\n" + Risk, Condition));
        // Made through AddItem, so an EError here becomes this item's text, and the rank and the
        // reduced form still follow.
        AddItem(Out, "Eigenvalues", "Eigenvalues",
                [&] { return TextItem("Eigenvalues", "Eigenvalues", Lines(A.Eigenvalues())); });
    }
    Out.Items.push_back(TextItem("Rank", "Rank", std::to_string(A.Rank())));
    Out.Items.push_back(MatrixItem("Rref", "Reduced row echelon form", A.ReducedRowEchelon()));
}

} // namespace tessarin
