#include "analysis/StepHint.h"

#include "analysis/Analysis.h"
#include "analysis/RowOperation.h"
#include "base/Assert.h"

#include <memory>

namespace tessarin {

namespace {

// An analysis of columns [First, First + Cols) of M, fraction text in
// lowest terms. The worked steps read only the exact values, so the
// calculator's elements stay 0. An integer goes as "p/1": the analysis reads
// integers of any length only as fractions.
std::unique_ptr<TAnalysis> AnalysisOf(const TFractionMatrix& M, int First, int Cols) {
    TMatrix Shape;
    Shape.SetSize(Cols, M.Rows, true);
    std::vector<std::string> Texts;
    Texts.reserve(size_t(Cols) * size_t(M.Rows));
    for (int c = First; c < First + Cols; ++c)
        for (int r = 0; r < M.Rows; ++r)
            Texts.push_back(M.At(r, c).find('/') == std::string::npos ? M.At(r, c) + "/1"
                                                                      : M.At(r, c));
    return std::make_unique<TAnalysis>(Shape, Texts);
}

} // namespace

TWorkedSolution WorkedFrom(const TFractionMatrix& M, int AugmentedCols) {
    TESSARIN_ASSERT(M.Rows >= 1 && M.Rows <= MaxSize && M.Cols >= 1 && M.Cols <= MaxSize);
    TESSARIN_ASSERT(AugmentedCols >= 0 && AugmentedCols < M.Cols);
    // Read first, so that a cell that is not a number is named.
    const TFractionMatrix Exact = ExactFractionMatrix(M.Rows, M.Cols, M.Cells);
    const int Left = M.Cols - AugmentedCols;
    const std::unique_ptr<TAnalysis> A = AnalysisOf(Exact, 0, Left);
    if (AugmentedCols == 0) return WorkedSolution(*A, TStepTask::Rref);
    const std::unique_ptr<TAnalysis> B = AnalysisOf(Exact, Left, AugmentedCols);
    return WorkedSolution(*A, TStepTask::Solve, B.get());
}

std::string NextStepHint(const TFractionMatrix& M, int AugmentedCols) {
    const TWorkedSolution S = WorkedFrom(M, AugmentedCols);
    if (S.Steps.empty())
        return AugmentedCols == 0 ? "no next step: the matrix is in reduced row echelon form"
                                  : "no next step: the left part is reduced";
    const TStep& Step = S.Steps.front();
    const std::string Entry = "the entry in row " + std::to_string(Step.Operation.Row + 1) +
                              ", column " + std::to_string(Step.PivotCol + 1);
    switch (Step.Operation.Kind) {
    case TOperationKind::Swap:
        return "next: swap row " + std::to_string(Step.PivotRow + 1) +
               " with a row below it whose entry in column " + std::to_string(Step.PivotCol + 1) +
               " is not zero";
    case TOperationKind::Scale:
        return "next: make " + Entry + " equal to 1";
    case TOperationKind::AddMultiple:
        return "next: make " + Entry + " zero";
    }
    return {};
}

} // namespace tessarin
