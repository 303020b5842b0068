// Worked solutions of the largest case, a 20 x 20 inverse on [A | I]
// (targets: the worked solution within 1 s, its LaTeX under 2 MB, reported
// as LatexMB; the text form's size as TextMB). Two kinds of entries: integers
// of two digits, as in homework, and random 15-digit decimals, whose
// fractions grow to hundreds of digits.
#include "analysis/StepText.h"
#include "analysis/WorkedSteps.h"
#include "text/NumberText.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

using namespace tessarin;

enum TKind { SmallIntegers, RandomDecimals };

TMatrix Sample(TKind Kind) {
    std::mt19937_64 Rng(20);
    TMatrix M;
    M.SetSize(20, 20, true);
    for (int c = 0; c < 20; ++c)
        for (int r = 0; r < 20; ++r) {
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

} // namespace
