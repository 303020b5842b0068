// The Steps page: a worked solution, one item per row operation with the
// matrix after it (the pivot in brackets, the changed rows marked), and the
// whole solution for Copy LaTeX, Copy Markdown and Show in full.
#include "analysis/report/Pages.h"

#include "analysis/AnalysisAccess.h"
#include "analysis/StepText.h"
#include "analysis/WorkedSteps.h"
#include "analysis/report/ReportItems.h"
#include "text/AlignedColumns.h"

#include <map>
#include <memory>

namespace tessarin {

namespace {

// At most this many steps get a box of their own; the rest are in "Show in
// full", so a long solution never lays out hundreds of boxes.
constexpr int ShownSteps = 40;
constexpr size_t ShortCell = 16;

const std::map<std::string, TStepTask>& Tasks() {
    static const std::map<std::string, TStepTask> All = {
        {"rref", TStepTask::Rref},
        {"inv", TStepTask::Inverse},
        {"solve", TStepTask::Solve},
        {"det", TStepTask::Determinant},
    };
    return All;
}

// The matrix after step Index: "▸" before each changed row, the pivot in
// brackets, "|" before the augmented columns.
std::string MarkedMatrix(const TWorkedSolution& S, int Index) {
    const TFractionMatrix& M = S.MatrixAfter(Index);
    const TStep* Step = Index >= 0 ? &S.Steps[size_t(Index)] : nullptr;
    std::vector<std::vector<std::string>> Rows;
    for (int r = 0; r < M.Rows; ++r) {
        std::vector<std::string> Row{Step && Step->Changed(r) ? "\u25B8" : " "};
        for (int c = 0; c < M.Cols; ++c) {
            if (S.AugmentedCols > 0 && c == M.Cols - S.AugmentedCols) Row.push_back("|");
            std::string Cell = Abbreviated(M.At(r, c), ShortCell);
            if (Step && r == Step->PivotRow && c == Step->PivotCol) {
                Cell.insert(0, "[");
                Cell += "]";
            }
            Row.push_back(std::move(Cell));
        }
        Rows.push_back(std::move(Row));
    }
    std::string Text;
    for (const std::string& Line : AlignedColumns(Rows))
        Text += (Text.empty() ? "" : "\n") + Line;
    return Text;
}

} // namespace

void FillSteps(TAnalysis& A, const TPageInput& In, TReportPage& Out) {
    const auto Task = Tasks().find(In.StepTask);
    if (Task == Tasks().end()) return;
    try {
        std::optional<TAnalysis> B;
        if (Task->second == TStepTask::Solve && In.RightSideFromMemory && In.Memory)
            B.emplace(In.Memory->M, In.Memory->Texts, [&A] { TAnalysisAccess::Poll(A); });
        // Shared with the items' Copy buttons, which make the whole text,
        // LaTeX or Markdown only when pressed: those are megabytes for a
        // large matrix, and most pages are never copied.
        const auto Solution = std::make_shared<const TWorkedSolution>(
            WorkedSolution(A, Task->second, B ? &*B : nullptr));
        const TWorkedSolution& S = *Solution;
        const auto Later = [&Solution](std::string (*Form)(const TWorkedSolution&, int),
                                       int Index) {
            return TLazyText::WhenAsked([Solution, Form, Index] { return Form(*Solution, Index); });
        };
        const int Count = int(S.Steps.size());
        TReportItem Start = TextItem("StepStart", "Start", MarkedMatrix(S, -1));
        const auto Whole = [&Solution](std::string (*Form)(const TWorkedSolution&)) {
            return TLazyText::WhenAsked([Solution, Form] { return Form(*Solution); });
        };
        Start.Copy = Whole(WorkedText);
        Start.Latex = Whole(WorkedLatex);
        Start.Markdown = Whole(WorkedMarkdown);
        Start.Full = Whole(WorkedText);
        Start.Description = StepDescription(S, -1);
        Out.Items.push_back(std::move(Start));
        for (int i = 0; i < std::min(Count, ShownSteps); ++i) {
            TReportItem Item = TextItem("Step" + std::to_string(i + 1),
                                        "Step " + std::to_string(i + 1) + ": " +
                                            OperationUnicode(S.Steps[size_t(i)].Operation),
                                        MarkedMatrix(S, i));
            Item.Copy = Later(StepText, i);
            Item.Latex = Later(StepLatex, i);
            Item.Markdown = Later(StepMarkdown, i);
            Item.Description = StepDescription(S, i);
            Out.Items.push_back(std::move(Item));
        }
        std::string End = ConclusionDescription(S);
        if (Count > ShownSteps)
            End = std::to_string(Count - ShownSteps) +
                  " more steps are in Show in full of the "
                  "start.\n" +
                  End;
        if (!End.empty()) {
            TReportItem Conclusion = TextItem("StepEnd", "Conclusion", End);
            Conclusion.Prose = true;
            Out.Items.push_back(std::move(Conclusion));
        }
    } catch (const EError& E) {
        Out.Items.push_back(TextItem("StepStart", "Worked solution", E.what(), " "));
    }
}

} // namespace tessarin
