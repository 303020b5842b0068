// What the Analyse window shows: pages of answers about one matrix, each page
// computed in one go off the user-interface thread when it is shown. Plain
// data and text only; the window lays it out.
#pragma once

#include "analysis/Analysis.h"
#include "analysis/FractionText.h"
#include "analysis/TaskSteps.h"
#include "exact/ExactMatrix.h"
#include "matrix/Matrix.h"
#include "text/SizeText.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tessarin {

// A text given whole, or made only when it is asked for: a worked solution's
// full text or LaTeX can be tens of megabytes, which only the Copy that wants
// it makes, on the thread that asks.
class TLazyText {
public:
    TLazyText() = default;
    // Implicit: a plain text is a lazy text already made.
    TLazyText(std::string Text) : FText(std::move(Text)) {}
    [[nodiscard]] static TLazyText WhenAsked(std::function<std::string()> Make) {
        TLazyText Text;
        Text.FMake = std::move(Make);
        return Text;
    }

    [[nodiscard]] bool Empty() const { return !FMake && FText.empty(); }
    // Given as nothing but blanks and line ends (or not at all).
    [[nodiscard]] bool Blank() const {
        return !FMake && FText.find_first_not_of(" \n") == std::string::npos;
    }
    [[nodiscard]] std::string Text() const { return FMake ? FMake() : FText; }

private:
    std::string FText;
    std::function<std::string()> FMake;
};

// One answer: a titled box holding a text, a matrix, or a text above a
// matrix. Copy puts Copy on the clipboard (else the matrix's plain text, else
// Text); a matrix also has Copy LaTeX.
struct TReportItem {
    std::string Name;  // stable, for tests and screen readers: "Determinant"
    std::string Title; // "Determinant"
    std::string Text;
    std::optional<TFractionMatrix> Matrix;
    TLazyText Copy;
    // Copy LaTeX's text when not the matrix's; Copy Markdown's, when any.
    TLazyText Latex;
    TLazyText Markdown;
    // What a screen reader reads, when not the text itself.
    std::string Description;
    // The whole answer for "Show in full", when the item shows a part only.
    TLazyText Full;
    // Names shown beside the matrix's rows, as the unknowns x₁, x₂, ... beside
    // a solution; Copy leaves them out.
    std::vector<std::string> RowNames;
    // Sentences rather than a table: wrapped to the window's width.
    bool Prose = false;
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
    // The Steps page's whole worked solution, for its page-level copy.
    TLazyText WholeLatex;
    TLazyText WholeMarkdown;

    // The item called Name, or null.
    [[nodiscard]] const TReportItem* Find(const std::string& Name) const;
};

// A matrix and the exact value of each of its elements (see CellTexts).
struct TExactCells {
    TMatrix M;
    std::vector<std::string> Texts;
};

// What a page is computed from: the grid's matrix, the memory register, and
// the page's own choices.
struct TPageInput {
    TExactCells Grid;
    // Grid.Texts are the exact value the calculator carries for the grid
    // (fractions, every digit), not the 15-digit decimals it shows.
    bool ExactInput = false;
    // The exact value itself, when the calculator knows it: the Algebraic
    // page's input, as Texts write a number without a closed form as its
    // 15-digit decimal.
    std::optional<TExactMatrix> GridExact;
    std::optional<TExactCells> Memory;
    // Solve and worked solutions: the right-hand side is the memory register
    // instead of the grid's last column.
    bool RightSideFromMemory = false;
    // Functions: the power k of A^k.
    int Power = 2;
    // Worked solutions: "rref", "inv", "solve", "det", "cofactor", "cramer",
    // "plu", "gram", "eigen" or "diag" (StepTasks), and for "cofactor" the
    // line it expands along.
    std::string StepTask = "rref";
    TCofactorLine StepAlong;
    // Where the matrix came from when it is not the grid's ("the matrix Det
    // was given"), for the start's title.
    std::string StepSource;
};

// The tasks of the Steps page in the order its Task box lists them.
struct TStepTaskName {
    std::string Key;     // "cofactor", as in TPageInput::StepTask
    std::string Caption; // "Determinant by cofactor expansion"
    bool RightHandSide;  // whether it takes the right-hand side choice
};
[[nodiscard]] const std::vector<TStepTaskName>& StepTasks();

using TPageFill = std::function<void(TAnalysis& A, const TPageInput& In, TReportPage& Out)>;

// A page answered from the exact values alone, without TAnalysis (which
// takes rational entries only).
using TExactPageFill =
    std::function<void(const TPageInput& In, const std::function<void()>& Poll, TReportPage& Out)>;

struct TPageKind {
    std::string Name;    // "Overview"
    std::string Caption; // the tab's caption
    TPageFill Fill;
    // Set instead of Fill for a page that takes any exact entries.
    TExactPageFill ExactFill = {};
    // Set beside Fill for a page that answers a grid holding complex or
    // radical entries its own way; a page without one says it takes
    // rational entries only.
    TExactPageFill AlgebraicFill = {};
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
