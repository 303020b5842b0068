#include "analysis/report/Report.h"

#include "analysis/report/AlgebraicPage.h"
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

void AddItem(TReportPage& Page, const std::string& Name, const std::string& Title,
             const std::function<TReportItem()>& Make) {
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
        Page.Items.clear();
        Page.Abandoned = E.what();
    }
    return Page;
}

} // namespace tessarin
