// Time and extra heap memory of the determinant, adjoint and inverse at
// orders 4 to 20 on one and on two threads, of a 20 x 20 product, and the
// limits the expansion is measured against: the same count of extended
// multiply-adds s := s + d * e as the order-20 determinant and inverse
// perform, as one dependent chain and as independent chains on one core and
// on two.
#include "AllocationCounter.h"
#include "matrix/Matrix.h"
#include "matrix/MinorTables.h"
#include "matrix/WorkerPool.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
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

// Products (each with the sum it goes into) of one table of minors of order
// K over N rows; an order-3 closed form has 12 products.
uint64_t TableProducts(int N, int K) {
    return uint64_t(K == 3 ? 12 : K) * Binomial(N, K);
}

uint64_t DeterminantProducts(int N) {
    uint64_t P = 0;
    for (int k = 3; k <= N; ++k)
        P += TableProducts(N, k);
    return P;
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

// The adjoint is the inverse without its last level.
uint64_t AdjointProducts(int N) {
    return InvertProducts(N) - N;
}

// Runs Operation on a fresh copy of the sample of order range(0) per
// iteration (the copy is not timed) with the levels shared by range(1)
// threads. Reports the largest extra heap memory one call held, the
// allocations one call made and the time per multiply-add (per_op).
template <typename Op>
void Measure(benchmark::State& State, Op Operation, uint64_t (*Products)(int)) {
    const int N = static_cast<int>(State.range(0));
    SetSharing({static_cast<int>(State.range(1)), DefaultSharing().MinProducts});
    const TMatrix A = Sample(N);
    std::size_t Extra = 0;
    std::size_t Allocations = 0;
    for (auto _ : State) {
        State.PauseTiming();
        TMatrix M = A;
        const std::size_t Before = bench::HeldBytes();
        const std::size_t Made = bench::Allocations();
        bench::ResetPeak();
        State.ResumeTiming();
        Operation(M);
        benchmark::DoNotOptimize(M);
        Extra = std::max(Extra, bench::PeakBytes() - Before);
        Allocations = std::max(Allocations, bench::Allocations() - Made);
    }
    SetSharing(DefaultSharing());
    State.counters["extra_MiB"] = static_cast<double>(Extra) / (1 << 20);
    State.counters["allocs"] = static_cast<double>(Allocations);
    if (N >= 4)
        State.counters["per_op"] = benchmark::Counter(
            static_cast<double>(Products(N)),
            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Determinant(benchmark::State& State) {
    Measure(
        State, [](TMatrix& M) { benchmark::DoNotOptimize(M.Determinant()); }, DeterminantProducts);
}

void BM_Adjoint(benchmark::State& State) {
    Measure(
        State, [](TMatrix& M) { M.Adjoint(); }, AdjointProducts);
}

void BM_Invert(benchmark::State& State) {
    Measure(
        State, [](TMatrix& M) { M.Invert(); }, InvertProducts);
}

void BM_Multiply(benchmark::State& State) {
    const TMatrix A = Sample(20);
    const TMatrix B = Sample(20);
    for (auto _ : State) {
        TMatrix M = A;
        M.Multiply(B);
        benchmark::DoNotOptimize(M);
    }
}

// The limits. Each product d * e and each sum is one operation of the x87
// unit on 80-bit values, as in the expansion; d comes from a table small
// enough for the first-level cache, read as doubles (the cheapest load the
// unit has), and e is held in a register.
constexpr std::size_t LimitTableSize = 1024;

const std::vector<double>& LimitTable() {
    static const std::vector<double> Table = [] {
        std::vector<double> T(LimitTableSize);
        std::mt19937_64 R(1);
        for (double& X : T)
            X = std::uniform_real_distribution<double>(-1, 1)(R);
        return T;
    }();
    return Table;
}

// Count multiply-adds as W sums side by side: each sum a dependent chain of
// Count / W of them.
template <int W> long double MultiplyAdds(uint64_t Count) {
    const double* D = LimitTable().data();
    const long double E = 0.999L;
    std::array<long double, W> S{};
    for (uint64_t i = 0; i + W <= Count; i += W)
#pragma GCC unroll 16
        for (int j = 0; j < W; ++j)
            S[j] = S[j] + D[(i + j) % LimitTableSize] * E;
    long double Total = 0;
    for (long double X : S)
        Total += X;
    return Total;
}

// range(0) multiply-adds in W chains, split evenly over range(1) threads.
template <int W> void BM_MultiplyAdds(benchmark::State& State) {
    const uint64_t Count = static_cast<uint64_t>(State.range(0));
    const int Threads = static_cast<int>(State.range(1));
    for (auto _ : State) {
        long double Sums[2] = {};
        auto Half = [&](int Piece) { Sums[Piece] = MultiplyAdds<W>(Count / Threads); };
        RunPieces(Threads, Threads, Half);
        benchmark::DoNotOptimize(Sums);
    }
    State.counters["per_op"] = benchmark::Counter(static_cast<double>(Count),
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}

void Orders(benchmark::internal::Benchmark* B) {
    B->ArgNames({"order", "threads"});
    for (int N : {4, 8})
        B->Args({N, 1});
    for (int N : {12, 16, 20})
        for (int Threads : {1, 2})
            B->Args({N, Threads});
    B->Unit(benchmark::kMillisecond)->UseRealTime();
}

// The operation counts of the order-20 determinant and inverse, as one chain
// and as four on one core and on two (more chains than four are no faster
// on the x87 unit: it takes one addition or multiplication a cycle).
void Limits(benchmark::internal::Benchmark* B, std::initializer_list<int> Threads) {
    B->ArgNames({"ops", "threads"});
    for (uint64_t Count : {DeterminantProducts(20), InvertProducts(20)})
        for (int T : Threads)
            B->Args({static_cast<int64_t>(Count), T});
    B->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

BENCHMARK(BM_Determinant)->Apply(Orders);
BENCHMARK(BM_Adjoint)->Apply(Orders);
BENCHMARK(BM_Invert)->Apply(Orders);
BENCHMARK(BM_Multiply)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MultiplyAdds<1>)->Apply([](auto* B) { Limits(B, {1}); });
BENCHMARK(BM_MultiplyAdds<4>)->Apply([](auto* B) { Limits(B, {1, 2}); });
