// The Solve page: A X = B, the right-hand side the grid's last column or the
// memory register.
#include "analysis/report/Pages.h"

#include "analysis/AnalysisAccess.h"
#include "analysis/Solve.h"
#include "analysis/report/ReportItems.h"

namespace tessarin {

namespace {

std::string KindText(const TSolveAnswer& Answer) {
    if (Answer.Kind() == TSolveKind::Unique) return "One solution X.";
    if (Answer.Kind() == TSolveKind::Infinite)
        return "Infinitely many solutions: X = X0 + N T for any T, with X0 below (the free "
               "variables 0) and the columns of N a basis of the null space of A.";
    const std::string Ranks = "No solution: rank A = " + std::to_string(Answer.RankA) +
                              ", rank [A | B] = " + std::to_string(Answer.RankAugmented) + ".";
    return Ranks +
           (Answer.Solutions.Unique
                ? " The least-squares solution (of A\u1D40 A X = A\u1D40 B) is below."
                : " The least-squares solutions (of A\u1D40 A X = A\u1D40 B) are X0 + N T.");
}

} // namespace

void FillSolve(TAnalysis& A, const TPageInput& In, TReportPage& Out) {
    const bool FromMemory = In.RightSideFromMemory && In.Memory;
    Out.Items.push_back(TextItem("RightSide", "Right-hand side B",
                                 FromMemory ? "The memory register." : "The grid's last column."));
    try {
        TSolveAnswer Answer;
        if (FromMemory) {
            TAnalysis B(In.Memory->M, In.Memory->Texts, [&A] { TAnalysisAccess::Poll(A); });
            Answer = Solve(A, B);
        } else {
            Answer = SolveAugmented(A);
        }
        Out.Items.push_back(TextItem("SolveKind", "Kind of answer", KindText(Answer)));
        const TSolutionSet& Set = Answer.Solutions;
        Out.Items.push_back(MatrixItem("SolveX", Set.Unique ? "X" : "X0", Set.X));
        if (!Set.Unique)
            Out.Items.push_back(
                MatrixItem("SolveNull", "N (a basis of the null space of A)", Set.NullBasis));
    } catch (const EError& E) {
        Out.Items.push_back(TextItem("SolveKind", "Kind of answer", E.what(), " "));
    }
}

} // namespace tessarin
