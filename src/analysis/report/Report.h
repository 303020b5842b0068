// What the Analyse window shows: pages of answers about one matrix, each page
// computed in one go off the user-interface thread when it is shown. Plain
// data and text only; the window lays it out.
#pragma once

#include "analysis/Analysis.h"
#include "analysis/FractionText.h"
#include "matrix/Matrix.h"
#include "text/SizeText.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tessarin {

// One answer: a titled box holding a text, a matrix, or a text above a
// matrix. Copy puts Copy on the clipboard (else the matrix's plain text, else
// Text); a matrix also has Copy LaTeX.
struct TReportItem {
    std::string Name;  // stable, for tests and screen readers: "Determinant"
    std::string Title; // "Determinant"
    std::string Text;
    std::optional<TFractionMatrix> Matrix;
    std::string Copy;
    // Copy LaTeX's text when not the matrix's; Copy Markdown's, when any.
    std::string Latex;
    std::string Markdown;
    // What a screen reader reads, when not the text itself.
    std::string Description;
    // The whole answer for "Show in full", when the item shows a part only.
    std::string Full;
};

// A picture of the complex plane: points (the eigenvalues) and discs (the
// Gershgorin discs of the matrix), as doubles, enough for drawing.
struct TPlanePicture {
    struct TPoint {
        double Re = 0, Im = 0;
    };
    struct TDisc {
        double Re = 0, Im = 0, Radius = 0;
    };
    std::vector<TPoint> Points;
    std::vector<TDisc> Discs;
};

struct TReportPage {
    int Rows = 0;
    int Cols = 0;
    // Set when nothing could be computed (the numbers are too long); the
    // items are then empty.
    std::string Abandoned;
    std::vector<TReportItem> Items;
    // The Eigen page's picture, shown above the items.
    std::optional<TPlanePicture> Picture;

    // The item called Name, or null.
    [[nodiscard]] const TReportItem* Find(const std::string& Name) const;
};

// A matrix and the exact value of each of its elements (see CellTexts).
struct TMatrixTexts {
    TMatrix M;
    std::vector<std::string> Texts;
};

// What a page is computed from: the grid's matrix, the memory register, and
// the page's own choices.
struct TPageInput {
    TMatrixTexts Grid;
    // Grid.Texts are the exact value the calculator carries for the grid
    // (fractions, every digit), not the 15-digit decimals it shows.
    bool ExactInput = false;
    std::optional<TMatrixTexts> Memory;
    // Solve and worked solutions: the right-hand side is the memory register
    // instead of the grid's last column.
    bool RightSideFromMemory = false;
    // Functions: the power k of A^k.
    int Power = 2;
    // Worked solutions: "rref", "inv", "solve" or "det".
    std::string StepTask = "rref";
};

using TPageFill = std::function<void(TAnalysis& A, const TPageInput& In, TReportPage& Out)>;

struct TPageKind {
    std::string Name;    // "Overview"
    std::string Caption; // the tab's caption
    TPageFill Fill;
};

// The pages in the order the window shows them.
[[nodiscard]] const std::vector<TPageKind>& ReportPages();

// Computes Kind's page for In. Poll is called between steps and may raise to
// stop a job nobody wants any more; that exception leaves this function.
// EAnalysisLimit on the whole matrix gives a page with Abandoned set; an
// error of one answer gives that answer's item with the error's text.
[[nodiscard]] TReportPage MakeReportPage(const TPageKind& Kind, const TPageInput& In,
                                         const std::function<void()>& Poll);

} // namespace tessarin
