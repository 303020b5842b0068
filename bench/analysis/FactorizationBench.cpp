// Factorizations and matrix functions of 20 x 20 matrices of random 15-digit
// decimals (targets: PLU, LDLT and A^5 <= 50 ms; Cholesky, QR, singular
// values and e^A <= 1 s each). Each figure includes reading the matrix into
// a new analysis, as a command does.
#include "analysis/Factorizations.h"
#include "analysis/MatrixFunctions.h"
#include "text/NumberText.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

using namespace tessarin;

enum TKind {
    Decimals,              // d.dddddddddddddd, magnitudes below 10
    DecimalsWithExponents, // d.ddddddddddddddEk, k in -5..5
    Symmetric,             // Decimals mirrored across the diagonal
    PositiveDefinite,      // Symmetric with a dominant diagonal 2dd.dddddddddddd
};

std::string RandomDecimal(std::mt19937_64& Rng) {
    const std::string Digits = std::to_string(100000000000000ULL + Rng() % 900000000000000ULL);
    return ((Rng() & 1) ? "-" : "") + Digits.substr(0, 1) + "." + Digits.substr(1);
}

TMatrix Sample(TKind Kind) {
    std::mt19937_64 Rng(19);
    TMatrix M;
    M.SetSize(20, 20, true);
    for (int r = 0; r < 20; ++r)
        for (int c = 0; c < 20; ++c) {
            std::string Text = RandomDecimal(Rng);
            if (Kind == DecimalsWithExponents) Text += "E" + std::to_string(int(Rng() % 11) - 5);
            if (Kind == PositiveDefinite && r == c)
                Text = "2" + std::to_string(10 + Rng() % 90) + "." +
                       std::to_string(100000000000ULL + Rng() % 900000000000ULL);
            if ((Kind == Symmetric || Kind == PositiveDefinite) && c > r) continue;
            M.FData[c][r] = M.FData[r][c] = TextToElement(Text);
        }
    return M;
}

template <typename TBody> void Run(benchmark::State& State, TKind Kind, TBody Body) {
    const TMatrix M = Sample(Kind);
    const std::vector<std::string> Texts = CellTexts(M);
    for (auto _ : State) {
        TAnalysis A(M, Texts);
        benchmark::DoNotOptimize(Body(A));
    }
}

void BM_Plu(benchmark::State& S) {
    Run(S, TKind(S.range(0)), PluFactors);
}
BENCHMARK(BM_Plu)->Arg(Decimals)->Arg(DecimalsWithExponents)->Unit(benchmark::kMillisecond);

void BM_Ldl(benchmark::State& S) {
    Run(S, Symmetric, LdlFactors);
}
BENCHMARK(BM_Ldl)->Unit(benchmark::kMillisecond);

void BM_Power5(benchmark::State& S) {
    Run(S, TKind(S.range(0)), [](TAnalysis& A) { return MatrixPower(A, 5); });
}
BENCHMARK(BM_Power5)->Arg(Decimals)->Arg(DecimalsWithExponents)->Unit(benchmark::kMillisecond);

void BM_Cholesky(benchmark::State& S) {
    Run(S, PositiveDefinite, CholeskyFactor);
}
BENCHMARK(BM_Cholesky)->Unit(benchmark::kMillisecond);

void BM_Qr(benchmark::State& S) {
    Run(S, TKind(S.range(0)), QrFactors);
}
BENCHMARK(BM_Qr)->Arg(Decimals)->Arg(DecimalsWithExponents)->Unit(benchmark::kMillisecond);

void BM_SingularValues(benchmark::State& S) {
    Run(S, TKind(S.range(0)), SingularValues);
}
BENCHMARK(BM_SingularValues)
    ->Arg(Decimals)
    ->Arg(DecimalsWithExponents)
    ->Unit(benchmark::kMillisecond);

// With exponents up to 5 the norm is far beyond what e^A can be certified
// for (the answer has tens of thousands of digits before the point).
void BM_Exponential(benchmark::State& S) {
    Run(S, TKind(S.range(0)), MatrixExponential);
}
BENCHMARK(BM_Exponential)->Arg(Decimals)->Arg(Symmetric)->Unit(benchmark::kMillisecond);

} // namespace
