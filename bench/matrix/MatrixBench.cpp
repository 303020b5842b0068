// Time and extra heap memory of the determinant, adjoint and inverse at
// orders 4 to 20, of a 20 x 20 product, and of a plain loop of extended
// multiply-adds as many as the order-20 inverse performs, which gives the
// cost of one operation to compare the others with.
#include "AllocationCounter.h"
#include "matrix/Matrix.h"
#include "matrix/MinorTables.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

using namespace tessarin;

namespace {

// A well-conditioned matrix of order N: random elements in [-1, 1] and a
// heavier diagonal, so that nothing overflows or divides by zero.
TMatrix Sample(int N) {
    std::mt19937_64 R(N);
    std::uniform_real_distribution<double> U(-1, 1);
    TMatrix A;
    A.SetSize(N, N, true);
    for (int c = 0; c < N; ++c)
        for (int r = 0; r < N; ++r)
            A.FData[c][r] = U(R) + (c == r ? 4 : 0);
    return A;
}

// Runs Operation on a fresh copy of A per iteration (the copy is not timed)
// and reports the largest extra heap memory one call held.
template <typename Op> void Measure(benchmark::State& State, Op Operation) {
    const TMatrix A = Sample(static_cast<int>(State.range(0)));
    std::size_t Extra = 0;
    for (auto _ : State) {
        State.PauseTiming();
        TMatrix M = A;
        const std::size_t Before = bench::HeldBytes();
        bench::ResetPeak();
        State.ResumeTiming();
        Operation(M);
        benchmark::DoNotOptimize(M);
        Extra = std::max(Extra, bench::PeakBytes() - Before);
    }
    State.counters["extra_MiB"] = static_cast<double>(Extra) / (1 << 20);
}

void BM_Determinant(benchmark::State& State) {
    Measure(State, [](TMatrix& M) { benchmark::DoNotOptimize(M.Determinant()); });
}

void BM_Adjoint(benchmark::State& State) {
    Measure(State, [](TMatrix& M) { M.Adjoint(); });
}

void BM_Invert(benchmark::State& State) {
    Measure(State, [](TMatrix& M) { M.Invert(); });
}

void BM_Multiply(benchmark::State& State) {
    const TMatrix B = Sample(20);
    Measure(State, [&](TMatrix& M) { M.Multiply(B); });
}

// Products (each with the sum it goes into) of one table of minors of order
// K over N rows; an order-3 closed form has 12 products.
uint64_t TableProducts(int N, int K) {
    return uint64_t(K == 3 ? 12 : K) * Binomial(N, K);
}

// Products of Invert at order N >= 4, table by table as it builds them: a
// chain of tables of its own for each adjoint column but the first, the
// shared tables of the determinant, and the determinant itself.
uint64_t InvertProducts(int N) {
    uint64_t P = 0;
    auto Chain = [&](int From) {
        for (int k = From; k <= N - 1; ++k)
            P += TableProducts(N, k);
    };
    for (int J = N - 1; J >= std::max(1, N - 3); --J)
        Chain(3);
    P += TableProducts(N, 3);
    for (int k = 3; k < N - 1; ++k) {
        Chain(k + 1);
        P += TableProducts(N, k + 1);
    }
    return P + N;
}

// The same number of extended multiply-adds s := s + d * e as Invert of order
// 20, reading d from a table like the expansion does, four sums at a time.
void BM_MultiplyAdds(benchmark::State& State) {
    const uint64_t Count = InvertProducts(20);
    std::vector<long double> Table(1 << 16);
    std::mt19937_64 R(1);
    for (auto& X : Table)
        X = std::uniform_real_distribution<double>(-1, 1)(R);
    const long double E = 0.999L;
    for (auto _ : State) {
        long double S[4] = {0, 0, 0, 0};
        for (uint64_t i = 0; i < Count; i += 4)
            for (int j = 0; j < 4; ++j)
                S[j] = S[j] + Table[(i + j) & 0xFFFF] * E;
        benchmark::DoNotOptimize(S);
    }
    State.counters["operations"] = static_cast<double>(Count);
}

void Orders(benchmark::internal::Benchmark* B) {
    for (int N : {4, 8, 12, 16, 20})
        B->Arg(N);
    B->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_Determinant)->Apply(Orders);
BENCHMARK(BM_Adjoint)->Apply(Orders);
BENCHMARK(BM_Invert)->Apply(Orders);
BENCHMARK(BM_Multiply)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MultiplyAdds)->Unit(benchmark::kMillisecond);
