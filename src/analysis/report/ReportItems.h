// Small makers of report items, shared by the pages.
#pragma once

#include "analysis/report/Report.h"

#include <functional>
#include <string>

namespace tessarin {

[[nodiscard]] TReportItem TextItem(std::string Name, std::string Title, std::string Text,
                                   std::string Copy = {});
[[nodiscard]] TReportItem MatrixItem(std::string Name, std::string Title, TFractionMatrix M,
                                     std::string Text = {});

// A matrix item from its entries' texts three ways: Plain (the number
// grammar, what Copy gives, one row per line), Shown (what the page shows)
// and Latex (the LaTeX bmatrix's entries). Cell(r, c) gives all three.
struct TCellForms {
    std::string Plain, Shown, Latex;
};
[[nodiscard]] TReportItem FormsMatrixItem(std::string Name, std::string Title, int Rows, int Cols,
                                          const std::function<TCellForms(int Row, int Col)>& Cell);

// Adds the item Make returns; when Make raises an EError (a limit, a shape
// the answer does not exist for), adds an item of that title holding the
// error's text instead, so one answer's failure leaves the others.
void AddItem(TReportPage& Page, const std::string& Name, const std::string& Title,
             const std::function<TReportItem()>& Make);

} // namespace tessarin
