/*
 * Holds the table that ties each page's name and tab caption to the functions that fill it.
 */
#include "analysis/report/Pages.h"

#include "analysis/report/AlgebraicPage.h"

namespace tessarin {

// Algebraic has no Fill, so its ExactFill must be tried before Fill is called.
const std::vector<TPageKind>& ReportPages() {
    static const std::vector<TPageKind> Pages = {
        {"Overview", "&Overview", FillOverview},
        {"Solve", "&Solve", FillSolve},
        {"Spaces", "S&paces", FillSpaces},
        {"Eigen", "&Eigen", FillEigen},
        {"Factorizations", "&Factorizations", FillFactorizations},
        {"Functions", "F&unctions", FillFunctions},
        {"Steps", "S&teps", FillSteps, {}, FillAlgebraicSteps},
        {"Algebraic", "&Algebraic", {}, FillAlgebraic},
    };
    return Pages;
}

} // namespace tessarin
