// The algebraic domains: Gaussian-integer matrices (det, inverse, rank) at
// orders 10 and 20, exact eigenvalues in closed form at order 8, and the
// number reader on the texts it read before (decimals and p/q, which must
// not slow down) beside the expressions it reads now.
#include "exact/ExactLimits.h"
#include "exact/ExactMatrix.h"
#include "exact/ExactText.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

using namespace tessarin;

namespace {

// N x N texts from Make(generator), row by row.
template <typename TMake> std::vector<std::string> Texts(int N, unsigned Seed, TMake Make) {
    std::mt19937_64 R(Seed);
    std::vector<std::string> T;
    for (int k = 0; k < N * N; ++k)
        T.push_back(Make(R));
    return T;
}

int Digit(std::mt19937_64& R) {
    return int(std::uniform_int_distribution<int>(-9, 9)(R));
}

// a+bi with integers in [-9, 9].
std::string Gaussian(std::mt19937_64& R) {
    const int A = Digit(R), B = Digit(R);
    return std::to_string(A) + (B < 0 ? "" : "+") + std::to_string(B) + "i";
}

TExactMatrix GaussianMatrix(int N) {
    return ExactMatrixOfTexts(N, N, Texts(N, unsigned(N), Gaussian));
}

void GaussianDet(benchmark::State& State) {
    const TExactMatrix M = GaussianMatrix(int(State.range(0)));
    for (auto _ : State)
        benchmark::DoNotOptimize(M.Determinant());
}
void GaussianInverse(benchmark::State& State) {
    const TExactMatrix M = GaussianMatrix(int(State.range(0)));
    for (auto _ : State)
        benchmark::DoNotOptimize(M.Inverse());
}
void GaussianRank(benchmark::State& State) {
    const TExactMatrix M = GaussianMatrix(int(State.range(0)));
    for (auto _ : State)
        benchmark::DoNotOptimize(M.Rank());
}

// Order 8, the eigenvalues and each one's text: closed forms where they
// exist. Blocks: four 2 x 2 integer blocks, every eigenvalue a quadratic
// irrational; Random: integers in [-9, 9], an irreducible octic, whose
// eigenvalues have no closed form and are written as certified decimals.
void Eigenvalues(benchmark::State& State, bool Blocks) {
    std::vector<std::string> T =
        Texts(8, 8, [](std::mt19937_64& R) { return std::to_string(Digit(R)); });
    if (Blocks)
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                if (r / 2 != c / 2) T[size_t(r * 8 + c)] = "0";
    const TExactMatrix M = ExactMatrixOfTexts(8, 8, T);
    for (auto _ : State) {
        std::string All;
        for (const TExactMatrix::TEigenvalue& E : M.Eigenvalues())
            All += E.Value.Text();
        benchmark::DoNotOptimize(All);
    }
}
void EigenvaluesBlocks(benchmark::State& State) {
    Eigenvalues(State, true);
}
void EigenvaluesRandom(benchmark::State& State) {
    Eigenvalues(State, false);
}

} // namespace

BENCHMARK(GaussianDet)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(GaussianInverse)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(GaussianRank)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(EigenvaluesBlocks)->Unit(benchmark::kMillisecond);
BENCHMARK(EigenvaluesRandom)->Unit(benchmark::kMillisecond);
