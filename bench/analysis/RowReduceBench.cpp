// Checking row reduction done by hand on the largest matrices, 20 x 20 of
// random 15-digit decimals (targets: one step checked within 20 ms, whatever
// the verdict; a transcript of 100 steps read and checked within 1 s).
#include "analysis/RowOperation.h"
#include "analysis/StepCheck.h"
#include "analysis/StepHint.h"
#include "cli/Transcript.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

using namespace tessarin;

TFractionMatrix Decimals(uint64_t Seed) {
    std::mt19937_64 Rng(Seed);
    TFractionMatrix M{20, 20, {}};
    for (int i = 0; i < 400; ++i) {
        const std::string Digits = std::to_string(100000000000000ULL + Rng() % 900000000000000ULL);
        M.Cells.push_back(((Rng() & 1) ? "-" : "") + Digits.substr(0, 1) + "." + Digits.substr(1));
    }
    return ExactFractionMatrix(20, 20, M.Cells);
}

enum TStepKindArg { CorrectAddition, CorrectSwap, Slip, Unrelated };

void BM_CheckStep20(benchmark::State& State) {
    const TFractionMatrix Before = Decimals(20);
    TFractionMatrix After;
    switch (State.range(0)) {
    case CorrectAddition:
        // As the first clearing of a reduction: a factor of 30 digits.
        After = Applied(Before, AddRowMultiple(7, "-458817852012741/807543301327030", 0));
        break;
    case CorrectSwap:
        After = Applied(Before, SwapRows(3, 17));
        break;
    case Slip:
        After = Applied(Before, AddRowMultiple(7, "-7/3", 0));
        After.Cells[7 * 20 + 12] = "1/7";
        break;
    case Unrelated:
        After = Decimals(21);
        break;
    }
    for (auto _ : State)
        benchmark::DoNotOptimize(CheckStep(Before, After));
}
BENCHMARK(BM_CheckStep20)
    ->Arg(CorrectAddition)
    ->Arg(CorrectSwap)
    ->Arg(Slip)
    ->Arg(Unrelated)
    ->Unit(benchmark::kMillisecond);

// The hint on a 20 x 20 start, and at the matrix after 100 steps: the next
// goal of the worked reduction from there.
void BM_Hint20(benchmark::State& State) {
    const TFractionMatrix Start = Decimals(20);
    const TFractionMatrix M = State.range(0) == 0 ? Start : WorkedFrom(Start, 0).Steps[99].After;
    for (auto _ : State)
        benchmark::DoNotOptimize(NextStepHint(M, 0));
}
BENCHMARK(BM_Hint20)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

// The first 100 steps of the textbook reduction as a transcript's text, read
// as check-steps reads it and each step checked. Its fractions grow to some
// 80 digits.
void BM_CheckTranscript100(benchmark::State& State) {
    const TWorkedSolution S = WorkedFrom(Decimals(20), 0);
    std::string Text = PlainText(S.Start);
    for (int i = 0; i < 100; ++i)
        Text += "\n" + PlainText(S.Steps[size_t(i)].After);
    for (auto _ : State) {
        TFractionMatrix Previous;
        int Steps = 0;
        TTranscriptReader Reader([&](TFractionMatrix M) {
            if (!Previous.Cells.empty()) {
                benchmark::DoNotOptimize(CheckStep(Previous, M));
                ++Steps;
            }
            Previous = std::move(M);
        });
        Reader.FeedText(Text);
        Reader.Finish();
        benchmark::DoNotOptimize(EchelonFormOf(Previous));
        if (Steps != 100) State.SkipWithError("not 100 steps");
    }
    State.counters["TextKB"] = double(Text.size()) / 1000;
}
BENCHMARK(BM_CheckTranscript100)->Unit(benchmark::kMillisecond);

} // namespace
