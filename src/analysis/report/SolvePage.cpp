// The Solve page: A X = B, the right-hand side the grid's last column or the
// memory register.
#include "analysis/report/Pages.h"

#include "analysis/Solve.h"
#include "analysis/StepText.h"
#include "analysis/report/ReportItems.h"

namespace tessarin {

namespace {

// Turns one solver answer into report items, in order: where B comes from, the kind of answer, X,
// and N when X is not unique. KindText and XTitle word the same TSolveAnswer, so they must agree:
// the sentence names X, X0 or N, and the item titles below it repeat those names. An EError raised
// on the way becomes the text of a "Kind of answer" item.
std::string KindText(const TSolveAnswer& Answer) {
    if (Answer.Kind() == TSolveKind::Unique) return "One solution X.";
    if (Answer.Kind() == TSolveKind::Infinite)
        return "Infinitely many solutions: X = X0 + N T for any T, with X0 below (the free "
               "variables 0) and the columns of N a basis of the null space of A.";
    // Neither unique nor infinite: with RankA 1 and RankAugmented 2 this reads "No solution: rank
    // A = 1, rank [A | B] = 2."
    const std::string Ranks = "No solution: rank A = " + std::to_string(Answer.RankA) +
                              ", rank [A | B] = " + std::to_string(Answer.RankAugmented) + ".";
    return Ranks +
           (Answer.Solutions.Unique
                ? " The least-squares solution X\u0302 (of A\u1D40 A X\u0302 = A\u1D40 B) is "
                  "below."
                : " The least-squares solutions (of A\u1D40 A X\u0302 = A\u1D40 B) are "
                  "X\u03020 + N T for any T.");
}

// The solution's title: X̂ for a least-squares one.
std::string XTitle(const TSolveAnswer& Answer) {
    const bool LeastSquares = Answer.Kind() == TSolveKind::None;
    if (Answer.Solutions.Unique)
        return LeastSquares ? "Least-squares solution X\u0302" : "Solution X";
    return LeastSquares ? "A least-squares solution X\u03020 (the free variables 0)"
                        : "A particular solution X0 (the free variables 0)";
}

// "x₁", "x₂", ...: the unknowns, one for each row of X.
std::vector<std::string> Unknowns(int Count) {
    std::vector<std::string> Names;
    for (int i = 1; i <= Count; ++i)
        Names.push_back("x" + Subscript(i));
    return Names;
}

} // namespace

void FillSolve(TAnalysis& A, const TPageInput& In, TReportPage& Out) {
    // A register that is chosen but absent falls back to the last column.
    const bool FromMemory = In.RightSideFromMemory && In.Memory;
    Out.Items.push_back(TextItem("RightSide", "Right-hand side B",
                                 FromMemory ? "The memory register." : "The grid's last column."));
    try {
        TSolveAnswer Answer;
        if (FromMemory) {
            // B polls through A, so both share one check. B ends with this branch while Answer is
            // read after it.
            TAnalysis B(In.Memory->M, In.Memory->Texts, [&A] { A.CheckPoll(); });
            Answer = Solve(A, B);
        } else {
            Answer = SolveAugmented(A);
        }
        TReportItem Kind = TextItem("SolveKind", "Kind of answer", KindText(Answer));
        Kind.Prose = true;
        Out.Items.push_back(std::move(Kind));
        const TSolutionSet& Set = Answer.Solutions;
        TReportItem X = MatrixItem("SolveX", XTitle(Answer), Set.X);
        X.RowNames = Unknowns(Set.X.Rows);
        Out.Items.push_back(std::move(X));
        if (!Set.Unique) {
            TReportItem N =
                MatrixItem("SolveNull", "N (a basis of the null space of A)", Set.NullBasis);
            // A column of N is a change to X, so its rows are the same unknowns.
            N.RowNames = Unknowns(Set.NullBasis.Rows);
            Out.Items.push_back(std::move(N));
        }
    } catch (const EError& E) {
        // The right-hand side item, added before the try, stays above the error.
        Out.Items.push_back(TextItem("SolveKind", "Kind of answer", E.what(), " "));
    }
}

} // namespace tessarin
