// The main window's check of Det, Adj and Inv (target: <= 150 ms each for a
// 20 x 20 matrix of random 15-digit decimals; the calculator's own result is
// made once, outside the timing, as the window hands it over). Computed again
// (BM_ShownDigitsCheck) and against the exact answer the register carries
// (BM_ShownDigitsCarried), which the calculator computed with the command.
#include "analysis/ShownDigits.h"
#include "exact/ExactText.h"
#include "text/NumberText.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

using namespace tessarin;

TMatrix RandomDecimals() {
    std::mt19937_64 Rng(21);
    TMatrix M;
    M.SetSize(20, 20, true);
    for (int c = 0; c < 20; ++c)
        for (int r = 0; r < 20; ++r) {
            const std::string Digits =
                std::to_string(100000000000000ULL + Rng() % 900000000000000ULL);
            M.FData[c][r] = TextToElement((Rng() & 1 ? "-" : "") + Digits.substr(0, 1) + "." +
                                          Digits.substr(1));
        }
    return M;
}

TMatrix Shown(TAnalysis::TCommand Command, const TMatrix& M) {
    TMatrix Shown = M;
    if (Command == TAnalysis::TCommand::Det) {
        const Element D = Shown.Determinant();
        Shown.SetSize(1, 1, true);
        Shown.FData[0][0] = D;
    } else if (Command == TAnalysis::TCommand::Adj) {
        Shown.Adjoint();
    } else {
        Shown.Invert();
    }
    return Shown;
}

void BM_ShownDigitsCheck(benchmark::State& State) {
    const auto Command = static_cast<TAnalysis::TCommand>(State.range(0));
    const TMatrix M = RandomDecimals();
    const std::vector<std::string> Texts = CellTexts(M);
    const TMatrix Result = Shown(Command, M);
    for (auto _ : State)
        benchmark::DoNotOptimize(ShownDigitsWarning(Command, M, Texts, Result, {}));
}
// 0 Det, 1 Adj, 2 Inv.
BENCHMARK(BM_ShownDigitsCheck)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_ShownDigitsCarried(benchmark::State& State) {
    const auto Command = static_cast<TAnalysis::TCommand>(State.range(0));
    const TMatrix M = RandomDecimals();
    std::vector<std::string> Rows;
    for (int r = 0; r < M.FRows; ++r)
        for (int c = 0; c < M.FCols; ++c)
            Rows.push_back(FormatElement(M.FData[c][r], 0, '.'));
    const TExactMatrix Input = ExactMatrixOfTexts(M.FRows, M.FCols, Rows);
    TExactMatrix Exact = TExactMatrix::Zero(1, 1);
    if (Command == TAnalysis::TCommand::Det)
        Exact.Set(0, 0, Input.Determinant());
    else
        Exact = Command == TAnalysis::TCommand::Adj ? Input.Adjoint() : *Input.Inverse();
    const TMatrix Result = Shown(Command, M);
    for (auto _ : State)
        benchmark::DoNotOptimize(ShownDigitsWarning(Command, Input, Exact, Result, {}));
}
BENCHMARK(BM_ShownDigitsCarried)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace
