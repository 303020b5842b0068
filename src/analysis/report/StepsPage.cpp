// The Steps page: a worked solution, one item per row operation with the
// matrix after it (the pivot in brackets, the changed rows marked), or one
// item per block of the other tasks (a cofactor expansion, Cramer's rule...),
// and the whole solution for the page's copy and Show in full.
#include "analysis/report/Pages.h"

#include "analysis/ClosedFormText.h"
#include "analysis/StepText.h"
#include "analysis/TaskNotation.h"
#include "analysis/TaskText.h"
#include "analysis/WorkedSteps.h"
#include "analysis/report/AlgebraicPage.h"
#include "analysis/report/ReportItems.h"
#include "exact/ExactText.h"
#include "text/AlignedColumns.h"

#include <map>
#include <memory>

namespace tessarin {

namespace {

// At most this many steps get a box of their own; the rest are in "Show in
// full", so a long solution never lays out hundreds of boxes.
constexpr int ShownSteps = 40;
constexpr size_t ShortCell = 16;

const std::map<std::string, TTask>& OtherTasks() {
    static const std::map<std::string, TTask> All = {
        {"cofactor", TTask::Cofactor}, {"cramer", TTask::Cramer}, {"plu", TTask::Plu},
        {"gram", TTask::Gram},         {"eigen", TTask::Eigen},   {"diag", TTask::Diag},
    };
    return All;
}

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
            if (S.AugmentedCols > 0 && c == M.Cols - S.AugmentedCols) Row.emplace_back("|");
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

// The whole forms of a row reduction, for the page's copy.
void WholeForms(const std::shared_ptr<const TWorkedSolution>& Solution, TReportPage& Out) {
    Out.WholeLatex = TLazyText::WhenAsked([Solution] { return WorkedLatex(*Solution); });
    Out.WholeMarkdown = TLazyText::WhenAsked([Solution] { return WorkedMarkdown(*Solution); });
}

std::string StartTitle(const TPageInput& In) {
    return In.StepSource.empty() ? "Start" : "Start: " + In.StepSource;
}

// The memory register as the right-hand side into B, when chosen.
void RightHandSide(std::optional<TAnalysis>& B, TAnalysis& A, const TPageInput& In) {
    if (In.RightSideFromMemory && In.Memory)
        B.emplace(In.Memory->M, In.Memory->Texts, [&A] { A.CheckPoll(); });
}

// One item per block of Solution, at most ShownSteps of them; the rest are
// in Show in full of the first.
void ShowTask(const TPageInput& In, TTaskSolution Solved, TReportPage& Out) {
    // Shared with the Copy buttons, which make their forms only when pressed.
    const auto Solution = std::make_shared<const TTaskSolution>(std::move(Solved));
    const TTaskSolution& S = *Solution;
    const auto Whole = [&Solution](std::string (*Form)(const TTaskSolution&)) {
        return TLazyText::WhenAsked([Solution, Form] { return Form(*Solution); });
    };
    const auto Later = [&Solution](std::string (*Form)(const TTaskSolution&, int), int Index) {
        return TLazyText::WhenAsked([Solution, Form, Index] { return Form(*Solution, Index); });
    };
    Out.WholeLatex = Whole(TaskLatex);
    Out.WholeMarkdown = Whole(TaskMarkdown);
    const int Count = int(S.Blocks.size());
    for (int i = 0; i < std::min(Count, ShownSteps); ++i) {
        const TWorkedBlock& Block = S.Blocks[size_t(i)];
        const std::string Title = i == 0 && Block.Head.Text == "start"
                                      ? StartTitle(In)
                                      : UnicodeLineText(Block.Head.Unicode);
        TReportItem Item =
            TextItem(i == 0 ? "StepStart" : "Step" + std::to_string(i), Title, BlockShown(S, i));
        Item.Copy = Later(BlockText, i);
        Item.Latex = Later(BlockLatex, i);
        Item.Markdown = Later(BlockMarkdown, i);
        Item.Description = BlockDescription(S, i);
        if (i == 0) Item.Full = Whole(TaskText);
        Out.Items.push_back(std::move(Item));
    }
    std::string End = UnicodeLineText(S.Conclusion.Unicode);
    if (Count > ShownSteps)
        End = std::to_string(Count - ShownSteps) + " more steps are in Show in full of the " +
              "first.\n" + End;
    TReportItem Conclusion = TextItem("StepEnd", "Conclusion", End);
    Conclusion.Description = S.Conclusion.Spoken;
    Out.Items.push_back(std::move(Conclusion));
}

void FillTask(TAnalysis& A, const TPageInput& In, TTask Task, TReportPage& Out) {
    std::optional<TAnalysis> B;
    if (Task == TTask::Cramer) RightHandSide(B, A, In);
    ShowTask(In, TaskSolution(A, Task, In.StepAlong, B ? &*B : nullptr), Out);
}

// What the row reductions (which TAnalysis works, over the rationals) say
// of an entry they do not take, after the refusal's own words.
const std::map<std::string, std::string>& RationalOnlyLeads() {
    static const std::map<std::string, std::string> All = {
        {"rref", "The reduced row echelon form is worked out"},
        {"inv", "The inverse is worked out"},
        {"solve", "Solving A X = B is worked out"},
        {"det", "The determinant by row reduction is worked out"},
    };
    return All;
}

TReportItem Refusal(const std::string& Text) {
    TReportItem Item = TextItem("StepStart", "Worked solution",
                                Text + ". The determinant by cofactor expansion, Cramer's rule, "
                                       "P A = L U and Gram-Schmidt are worked out over complex "
                                       "and radical entries too.",
                                " ");
    Item.Prose = true;
    return Item;
}

} // namespace

const std::vector<TStepTaskName>& StepTasks() {
    static const std::vector<TStepTaskName> All = {
        {"rref", "Reduced row echelon form", false},
        {"inv", "Inverse", false},
        {"solve", "Solve", true},
        {"det", "Determinant by row reduction", false},
        {"cofactor", "Determinant by cofactor expansion", false},
        {"cramer", "Cramer's rule", true},
        {"plu", "P A = L U", false},
        {"gram", "Gram-Schmidt and Q R", false},
        {"eigen", "Eigenvalues and eigenspaces", false},
        {"diag", "Diagonalization", false},
    };
    return All;
}

void FillAlgebraicSteps(const TPageInput& In, const std::function<void()>& Poll, TReportPage& Out) {
    const auto Other = OtherTasks().find(In.StepTask);
    const bool InDomain = Other != OtherTasks().end() &&
                          (Other->second == TTask::Cofactor || Other->second == TTask::Cramer ||
                           Other->second == TTask::Plu || Other->second == TTask::Gram);
    try {
        const TExactMatrix A = GridValue(In);
        if (A.Domain() == TExactDomain::Rational) {
            // Texts such as "sqrt(4)" that name rationals: the rational steps.
            TPageInput Rational = In;
            Rational.Grid.Texts = ExactTexts(A);
            TAnalysis Analysis(In.Grid.M, Rational.Grid.Texts, Poll);
            FillSteps(Analysis, Rational, Out);
            return;
        }
        if (Other == OtherTasks().end()) {
            const auto Lead = RationalOnlyLeads().find(In.StepTask);
            if (Lead != RationalOnlyLeads().end())
                tasks::TTaskInput(A, Poll).RequireRational(Lead->second);
            return;
        }
        std::optional<TExactMatrix> B;
        if (Other->second == TTask::Cramer && In.RightSideFromMemory && In.Memory)
            B = ExactValueOf(*In.Memory);
        ShowTask(In, TaskSolution(A, Other->second, Poll, In.StepAlong, B ? &*B : nullptr), Out);
    } catch (const EMathError& E) {
        Out.Items.push_back(InDomain ? TextItem("StepStart", "Worked solution", E.what(), " ")
                                     : Refusal(E.what()));
    } catch (const EError& E) {
        Out.Items.push_back(TextItem("StepStart", "Worked solution", E.what(), " "));
    }
}

void FillSteps(TAnalysis& A, const TPageInput& In, TReportPage& Out) {
    if (const auto Other = OtherTasks().find(In.StepTask); Other != OtherTasks().end()) {
        try {
            FillTask(A, In, Other->second, Out);
        } catch (const EError& E) {
            Out.Items.push_back(TextItem("StepStart", "Worked solution", E.what(), " "));
        }
        return;
    }
    const auto Task = Tasks().find(In.StepTask);
    if (Task == Tasks().end()) return;
    try {
        std::optional<TAnalysis> B;
        if (Task->second == TStepTask::Solve) RightHandSide(B, A, In);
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
        TReportItem Start = TextItem("StepStart", StartTitle(In), MarkedMatrix(S, -1));
        const auto Whole = [&Solution](std::string (*Form)(const TWorkedSolution&)) {
            return TLazyText::WhenAsked([Solution, Form] { return Form(*Solution); });
        };
        // The start's own forms; the whole solution's are the page's.
        Start.Copy = Later(StepText, -1);
        Start.Latex = Later(StepLatex, -1);
        Start.Markdown = Later(StepMarkdown, -1);
        Start.Full = Whole(WorkedText);
        WholeForms(Solution, Out);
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
