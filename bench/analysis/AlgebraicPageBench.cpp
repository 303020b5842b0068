// The Analyse window's Algebraic page made whole, as its worker makes it:
// every answer, the Jordan form, the orthogonal diagonalization and
// Gram-Schmidt included, whose Calcium calls cannot be stopped. Orders 4, 8
// and 10 (MaxExactFormOrder) of a random symmetric integer matrix and of a
// random Gaussian-integer one (entries in [-9, 9], imaginary parts too), and
// order 11, where the forms are refused before any work.
#include "analysis/report/Report.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

using namespace tessarin;

namespace {

TPageInput Sample(int N, bool Gaussian) {
    std::mt19937_64 R(unsigned(N) * 7919U + (Gaussian ? 1U : 0U));
    std::uniform_int_distribution<int> Digit(-9, 9);
    std::vector<std::string> ByRows(size_t(N) * size_t(N));
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c) {
            std::string& T = ByRows[size_t(r * N + c)];
            if (!Gaussian && c < r) {
                T = ByRows[size_t(c * N + r)];
                continue;
            }
            T = std::to_string(Digit(R));
            if (Gaussian) {
                const int Im = Digit(R);
                T += (Im < 0 ? "" : "+") + std::to_string(Im) + "i";
            }
        }
    TPageInput In;
    In.Grid.M.SetSize(N, N, true);
    for (int c = 0; c < N; ++c)
        for (int r = 0; r < N; ++r)
            In.Grid.Texts.push_back(ByRows[size_t(r * N + c)]);
    In.ExactInput = true;
    return In;
}

void BM_AlgebraicPage(benchmark::State& State, bool Gaussian) {
    const TPageInput In = Sample(int(State.range(0)), Gaussian);
    const TPageKind* Kind = nullptr;
    for (const TPageKind& K : ReportPages())
        if (K.Name == "Algebraic") Kind = &K;
    for (auto _ : State)
        benchmark::DoNotOptimize(MakeReportPage(*Kind, In, [] {}));
}
BENCHMARK_CAPTURE(BM_AlgebraicPage, Symmetric, false)
    ->Arg(4)
    ->Arg(8)
    ->Arg(10)
    ->Arg(11)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_AlgebraicPage, Gaussian, true)
    ->Arg(4)
    ->Arg(8)
    ->Arg(10)
    ->Arg(11)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
