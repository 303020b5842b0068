/*
 * Builds report items and runs a page from start to end. MakeReportPage picks the one fill
 * function that suits the page and the grid's entries, and that function appends items made by the
 * helpers here. An EError within one answer stops at AddItem and becomes that item's text, while
 * an EAnalysisLimit that reaches MakeReportPage empties the page.
 */
#include "analysis/report/Report.h"

#include "analysis/report/AlgebraicPage.h"
#include "analysis/report/ParametersPage.h"
#include "analysis/report/ReportItems.h"

namespace tessarin {

const TReportItem* TReportPage::Find(const std::string& Name) const {
    for (const TReportItem& Item : Items)
        if (Item.Name == Name) return &Item;
    return nullptr;
}

TReportItem TextItem(std::string Name, std::string Title, std::string Text, std::string Copy) {
    TReportItem Item;
    Item.Name = std::move(Name);
    Item.Title = std::move(Title);
    Item.Text = std::move(Text);
    Item.Copy = std::move(Copy);
    return Item;
}

TReportItem MatrixItem(std::string Name, std::string Title, TFractionMatrix M, std::string Text) {
    TReportItem Item;
    Item.Name = std::move(Name);
    Item.Title = std::move(Title);
    Item.Text = std::move(Text);
    Item.Matrix = std::move(M);
    return Item;
}

TReportItem FormsMatrixItem(std::string Name, std::string Title, int Rows, int Cols,
                            const std::function<TCellForms(int Row, int Col)>& Cell) {
    // One call of Cell for each entry feeds three writings: Shown becomes the item's matrix, Plain
    // its Copy text, and Latex is set explicitly so that it does not come from the shown signs.
    TFractionMatrix Shown{Rows, Cols, {}};
    TFractionMatrix Plain = Shown;
    std::string Latex = "\\begin{bmatrix}\n";
    for (int r = 0; r < Rows; ++r) {
        for (int c = 0; c < Cols; ++c) {
            TCellForms Forms = Cell(r, c);
            Plain.Cells.push_back(std::move(Forms.Plain));
            Shown.Cells.push_back(std::move(Forms.Shown));
            Latex += (c > 0 ? " & " : "") + Forms.Latex;
        }
        Latex += r + 1 < Rows ? " \\\\\n" : "\n";
    }
    Latex += "\\end{bmatrix}\n";
    TReportItem Item = MatrixItem(std::move(Name), std::move(Title), std::move(Shown));
    Item.Copy = PlainText(Plain);
    Item.Latex = std::move(Latex);
    return Item;
}

void AddItem(TReportPage& Page, const std::string& Name, const std::string& Title,
             const std::function<TReportItem()>& Make) {
    // Make finishes before anything is appended, so a failed answer leaves no half-made item.
    try {
        Page.Items.push_back(Make());
    } catch (const EError& E) {
        Page.Items.push_back(TextItem(Name, Title, E.what(), " "));
    }
}

TReportPage MakeReportPage(const TPageKind& Kind, const TPageInput& In,
                           const std::function<void()>& Poll) {
    TReportPage Page;
    Page.Rows = In.Grid.M.FRows;
    Page.Cols = In.Grid.M.FCols;
    try {
        // The order of these tests matters. A page made for parameters comes first, then parameter
        // texts turn away the other pages, before ExactFill or Fill could take such entries for
        // plain numbers. Complex and radical entries are caught last, because TAnalysis takes
        // rational entries only.
        if (Kind.ParametricFill) {
            Kind.ParametricFill(In, Poll, Page);
            return Page;
        }
        if (!In.ParameterTexts.empty()) {
            FillParametersOnly(Kind, In, Page);
            return Page;
        }
        if (Kind.ExactFill) {
            Kind.ExactFill(In, Poll, Page);
            return Page;
        }
        if (HoldsAlgebraic(In.Grid)) {
            if (Kind.AlgebraicFill)
                Kind.AlgebraicFill(In, Poll, Page);
            else
                FillRationalOnly(Kind, In.Grid, Page);
            return Page;
        }
        TAnalysis A(In.Grid.M, In.Grid.Texts, Poll);
        Kind.Fill(A, In, Page);
    } catch (const EAnalysisLimit& E) {
        // Items finished before the limit was met are dropped, as a page with Abandoned set has
        // none. Other exceptions, such as one raised by Poll to stop the job, are not caught here.
        Page.Items.clear();
        Page.Abandoned = E.what();
    }
    return Page;
}

} // namespace tessarin
