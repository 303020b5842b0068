// Matrices with a parameter: order 10 with k in every entry (degree 1) and
// order 20 with k on the diagonal; det, inverse, rank, and the case
// analysis's work (the exceptional values, then the matrix at each of them
// inverted exactly). Targets: order 10 det, inverse and rank within 100 ms,
// cases within 500 ms; order 20 det within 50 ms, cases within 2 s or
// refused within 2 s.
#include "exact/ExactLimits.h"
#include "exact/Parametric.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

using namespace tessarin;

namespace {

int Small(std::mt19937_64& R) {
    return int(std::uniform_int_distribution<int>(-9, 9)(R));
}

std::string Signed(int N) {
    return (N < 0 ? "" : "+") + std::to_string(N);
}

// a*k+b in every entry, a and b integers in [-9, 9].
TParametricMatrix Dense(int N) {
    std::mt19937_64 R{unsigned(N)};
    std::vector<std::string> T;
    for (int k = 0; k < N * N; ++k)
        T.push_back(std::to_string(Small(R)) + "*k" + Signed(Small(R)));
    return TParametricMatrix::OfTexts(N, N, T);
}

// Integers in [-9, 9], k added on the diagonal.
TParametricMatrix Diagonal(int N) {
    std::mt19937_64 R{unsigned(N)};
    std::vector<std::string> T;
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c)
            T.push_back(r == c ? "k" + Signed(Small(R)) : std::to_string(Small(R)));
    return TParametricMatrix::OfTexts(N, N, T);
}

// The case analysis's work for the inverse: the generic inverse, the
// values, and at each real one (as cases does unless asked for the others)
// the reduced row echelon form of [A | I] there.
void InverseCases(const TParametricMatrix& M) {
    const std::optional<TParametricMatrix> Generic = M.Inverse();
    benchmark::DoNotOptimize(Generic);
    std::vector<std::string> T;
    for (int r = 0; r < M.Rows(); ++r) {
        for (int c = 0; c < M.Cols(); ++c)
            T.push_back(M.Text(r, c));
        for (int c = 0; c < M.Rows(); ++c)
            T.push_back(r == c ? "1" : "0");
    }
    const TParametricMatrix WithUnit = TParametricMatrix::OfTexts(M.Rows(), 2 * M.Rows(), T);
    for (const TExactNumber& Value : TParametricMatrix::CaseValues({M}))
        if (Value.IsReal()) benchmark::DoNotOptimize(WithUnit.ReducedRowEchelonAt(Value));
}

void BM_DenseDet(benchmark::State& State) {
    const TParametricMatrix M = Dense(int(State.range(0)));
    for (auto _ : State)
        benchmark::DoNotOptimize(M.Determinant());
}
BENCHMARK(BM_DenseDet)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_DenseInverse(benchmark::State& State) {
    const TParametricMatrix M = Dense(int(State.range(0)));
    for (auto _ : State)
        benchmark::DoNotOptimize(M.Inverse());
}
BENCHMARK(BM_DenseInverse)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_DenseRank(benchmark::State& State) {
    const TParametricMatrix M = Dense(int(State.range(0)));
    for (auto _ : State)
        benchmark::DoNotOptimize(M.Rank());
}
BENCHMARK(BM_DenseRank)->Arg(10)->Unit(benchmark::kMillisecond);

// The determinant of the dense matrix has degree 10 and is irreducible as a
// rule: values of degree 10, and the other pivots' values.
void BM_DenseCases(benchmark::State& State) {
    const TParametricMatrix M = Dense(int(State.range(0)));
    for (auto _ : State) {
        try {
            InverseCases(M);
        } catch (const EExactLimit&) {
        }
    }
}
BENCHMARK(BM_DenseCases)->Arg(10)->Unit(benchmark::kMillisecond);

// A dense order-10 matrix whose exceptional values are rational: the
// product of (k - j) on the diagonal of an upper triangle plus a rank-one
// term would do; here the diagonal k - j and integers above it.
void BM_TriangularCases(benchmark::State& State) {
    const int N = int(State.range(0));
    std::mt19937_64 R{unsigned(N)};
    std::vector<std::string> T;
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c)
            T.push_back(r == c  ? "k" + Signed(-r)
                        : c > r ? std::to_string(Small(R)) + "*k" + Signed(Small(R))
                                : "0");
    const TParametricMatrix M = TParametricMatrix::OfTexts(N, N, T);
    for (auto _ : State)
        InverseCases(M);
}
BENCHMARK(BM_TriangularCases)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_DiagonalDet(benchmark::State& State) {
    const TParametricMatrix M = Diagonal(int(State.range(0)));
    for (auto _ : State)
        benchmark::DoNotOptimize(M.Determinant());
}
BENCHMARK(BM_DiagonalDet)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_DiagonalCases(benchmark::State& State) {
    const TParametricMatrix M = Diagonal(int(State.range(0)));
    for (auto _ : State) {
        try {
            InverseCases(M);
        } catch (const EExactLimit&) {
        }
    }
}
BENCHMARK(BM_DiagonalCases)->Arg(20)->Unit(benchmark::kMillisecond);

} // namespace
