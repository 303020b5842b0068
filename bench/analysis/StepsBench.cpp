// Worked solutions of the largest case, a 20 x 20 inverse on [A | I]
// (targets: the worked solution within 1 s, its LaTeX under 2 MB, reported
// as LatexMB; the text form's size as TextMB); and the other tasks
// (TaskSteps.h): each at order 6 within 50 ms with its three forms, and at
// order 20 either worked (plu, cramer) or refused within 50 ms. Two kinds of entries: integers
// of two digits, as in homework, and random 15-digit decimals, whose
// fractions grow to hundreds of digits.
#include "analysis/AnalysisErrors.h"
#include "analysis/StepText.h"
#include "analysis/TaskText.h"
#include "analysis/WorkedSteps.h"
#include "text/NumberText.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

using namespace tessarin;

enum TKind { SmallIntegers, RandomDecimals };

// Order rows, Order (+ 1 for the right-hand side b of Cramer's rule) columns.
TMatrix Sample(TKind Kind, int Order = 20, bool WithB = false) {
    std::mt19937_64 Rng(20);
    TMatrix M;
    M.SetSize(Order + (WithB ? 1 : 0), Order, true);
    for (int c = 0; c < M.FCols; ++c)
        for (int r = 0; r < Order; ++r) {
            const char* Sign = (Rng() & 1) ? "-" : "";
            std::string Text;
            if (Kind == SmallIntegers) {
                Text = Sign + std::to_string(Rng() % 100);
            } else {
                const std::string Digits =
                    std::to_string(100000000000000ULL + Rng() % 900000000000000ULL);
                Text = Sign + Digits.substr(0, 1) + "." + Digits.substr(1);
            }
            M.FData[c][r] = TextToElement(Text);
        }
    return M;
}

void BM_WorkedInverse20(benchmark::State& State) {
    const TMatrix M = Sample(TKind(State.range(0)));
    const std::vector<std::string> Texts = CellTexts(M);
    size_t Steps = 0;
    for (auto _ : State) {
        TAnalysis A(M, Texts);
        const TWorkedSolution S = WorkedSolution(A, TStepTask::Inverse);
        Steps = S.Steps.size();
        benchmark::DoNotOptimize(S);
    }
    State.counters["Steps"] = double(Steps);
}
BENCHMARK(BM_WorkedInverse20)
    ->Arg(SmallIntegers)
    ->Arg(RandomDecimals)
    ->Unit(benchmark::kMillisecond);

// The rendering alone, of a solution made once.
void BM_WorkedInverse20Latex(benchmark::State& State) {
    const TMatrix M = Sample(TKind(State.range(0)));
    TAnalysis A(M, CellTexts(M));
    const TWorkedSolution S = WorkedSolution(A, TStepTask::Inverse);
    size_t Bytes = 0;
    for (auto _ : State) {
        const std::string Latex = WorkedLatex(S);
        Bytes = Latex.size();
        benchmark::DoNotOptimize(Latex);
    }
    State.counters["LatexMB"] = double(Bytes) / 1e6;
    State.counters["TextMB"] = double(WorkedText(S).size()) / 1e6;
}
BENCHMARK(BM_WorkedInverse20Latex)
    ->Arg(SmallIntegers)
    ->Arg(RandomDecimals)
    ->Unit(benchmark::kMillisecond);

// Each task of TaskSteps.h with its text, LaTeX and Markdown forms: at
// order 6 of two-digit integers (target 50 ms), and at order 20 of 15-digit
// decimals, where those above their order are refused (target 50 ms too);
// Refused counts them.
void BM_Task(benchmark::State& State) {
    const TTask Task = TTask(State.range(0));
    const bool Large = State.range(1) != 0;
    const bool WithB = Task == TTask::Cramer;
    const TMatrix M = Large ? Sample(RandomDecimals, 20, WithB) : Sample(SmallIntegers, 6, WithB);
    const std::vector<std::string> Texts = CellTexts(M);
    double Refused = 0;
    size_t Bytes = 0;
    for (auto _ : State) {
        TAnalysis A(M, Texts);
        try {
            const TTaskSolution S = TaskSolution(A, Task);
            Bytes = TaskText(S).size() + TaskLatex(S).size() + TaskMarkdown(S).size();
        } catch (const EAnalysisLimit&) {
            Refused = 1;
        }
    }
    State.counters["Refused"] = Refused;
    State.counters["FormsMB"] = double(Bytes) / 1e6;
}
BENCHMARK(BM_Task)
    ->ArgsProduct({{int(TTask::Cofactor), int(TTask::Cramer), int(TTask::Plu), int(TTask::Gram),
                    int(TTask::Eigen), int(TTask::Diag)},
                   {0, 1}})
    ->Unit(benchmark::kMillisecond);

} // namespace
