// Det, Adj and Inv of matrices whose elements are near 1E-300: random
// mantissas in [1, 10) times 1E-300. Their minors leave the double range at
// once, so the expansion runs on whole 80-bit elements, and from order 17 on
// they fall below the 80-bit normal range into x87 denormals, some hundred
// times slower than normal operands. These are the commands the window runs
// on a thread of its own, with a progress dialog and Cancel. From order 17
// on the determinant underflows to 0 and Inv ends in "Invalid floating point
// operation" after the whole expansion: that is timed too, as the user waits
// for it.
#include "matrix/Matrix.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

using namespace tessarin;

namespace {

TMatrix Tiny(int N) {
    std::mt19937_64 R(N);
    std::uniform_real_distribution<double> U(1, 10);
    const Element Scale = std::pow(Element(10), Element(-300));
    TMatrix A;
    A.SetSize(N, N, true);
    for (int c = 0; c < N; ++c)
        for (int r = 0; r < N; ++r)
            A.FData[c][r] = Element(U(R)) * Scale;
    return A;
}

template <typename Op> void Measure(benchmark::State& State, Op Operation) {
    const TMatrix A = Tiny(static_cast<int>(State.range(0)));
    for (auto _ : State) {
        TMatrix M = A;
        try {
            Operation(M);
        } catch (const EMathError&) {
        }
        benchmark::DoNotOptimize(M);
    }
}

void BM_TinyDeterminant(benchmark::State& State) {
    Measure(State, [](TMatrix& M) { benchmark::DoNotOptimize(M.Determinant()); });
}
void BM_TinyAdjoint(benchmark::State& State) {
    Measure(State, [](TMatrix& M) { M.Adjoint(); });
}
void BM_TinyInvert(benchmark::State& State) {
    Measure(State, [](TMatrix& M) { M.Invert(); });
}

void Orders(benchmark::internal::Benchmark* B) {
    B->ArgName("n")->Arg(16)->Arg(18)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();
    B->MeasureProcessCPUTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
}

} // namespace

BENCHMARK(BM_TinyDeterminant)->Apply(Orders);
BENCHMARK(BM_TinyAdjoint)->Apply(Orders);
BENCHMARK(BM_TinyInvert)->Apply(Orders);
