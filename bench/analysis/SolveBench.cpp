// Solving, the four spaces, the polynomials, eigenvectors and
// diagonalization of a 20 x 20 matrix. Targets: random 15-digit decimals
// solve, spaces and polynomials <= 50 ms, eigenvectors and diagonalization
// <= 1 s; integers up to 100 everything <= 200 ms. Each iteration starts from
// a new analysis, as the window does for a new matrix.
#include "analysis/Eigenvectors.h"
#include "analysis/Polynomials.h"
#include "analysis/Solve.h"
#include "analysis/Spaces.h"
#include "text/NumberText.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

using namespace tessarin;

enum TKind { Decimals, DecimalsWithExponents, Integers };

// Rows x Cols: 15-digit decimals d.dd...d (with an exponent -5..5 for
// DecimalsWithExponents), or integers in -100..100.
TMatrix Sample(TKind Kind, int Rows, int Cols, unsigned Seed) {
    std::mt19937_64 Rng(Seed);
    TMatrix M;
    M.SetSize(Cols, Rows, true);
    for (int c = 0; c < Cols; ++c)
        for (int r = 0; r < Rows; ++r) {
            const char* Sign = (Rng() & 1) ? "-" : "";
            std::string Text;
            if (Kind == Integers) {
                Text = Sign + std::to_string(Rng() % 201);
            } else {
                const std::string Digits =
                    std::to_string(100000000000000ULL + Rng() % 900000000000000ULL);
                Text = Sign + Digits.substr(0, 1) + "." + Digits.substr(1);
                if (Kind == DecimalsWithExponents)
                    Text += "E" + std::to_string(int(Rng() % 11) - 5);
            }
            M.FData[c][r] = TextToElement(Text);
        }
    return M;
}

// Runs Body on a new analysis of a 20 x 20 sample each iteration.
template <typename TBody> void OnSquare(benchmark::State& State, TBody Body) {
    const TMatrix M = Sample(TKind(State.range(0)), 20, 20, 20);
    const std::vector<std::string> Texts = CellTexts(M);
    for (auto _ : State) {
        TAnalysis A(M, Texts);
        Body(A);
    }
}

void BM_Solve(benchmark::State& State) {
    const TMatrix M = Sample(TKind(State.range(0)), 20, 20, 20);
    const TMatrix B = Sample(TKind(State.range(0)), 20, 1, 21);
    const std::vector<std::string> Texts = CellTexts(M), BTexts = CellTexts(B);
    for (auto _ : State) {
        TAnalysis A(M, Texts), Right(B, BTexts);
        benchmark::DoNotOptimize(Solve(A, Right));
    }
}

void BM_Spaces(benchmark::State& State) {
    OnSquare(State, [](TAnalysis& A) {
        benchmark::DoNotOptimize(NullSpace(A));
        benchmark::DoNotOptimize(LeftNullSpace(A));
        benchmark::DoNotOptimize(ColumnSpace(A));
        benchmark::DoNotOptimize(RowSpace(A));
    });
}

void BM_Polynomials(benchmark::State& State) {
    OnSquare(State, [](TAnalysis& A) {
        benchmark::DoNotOptimize(CharacteristicPolynomial(A));
        benchmark::DoNotOptimize(MinimalPolynomial(A));
    });
}

void BM_FactoredPolynomials(benchmark::State& State) {
    OnSquare(State, [](TAnalysis& A) {
        benchmark::DoNotOptimize(FactoredCharacteristicPolynomial(A));
        benchmark::DoNotOptimize(FactoredMinimalPolynomial(A));
    });
}

// The eigenvalues, certified, are part of it: the analysis is new.
void BM_Eigenvectors(benchmark::State& State) {
    OnSquare(State, [](TAnalysis& A) { benchmark::DoNotOptimize(Eigenvectors(A)); });
}

void BM_Diagonalize(benchmark::State& State) {
    OnSquare(State, [](TAnalysis& A) { benchmark::DoNotOptimize(Diagonalize(A)); });
}

#define TESSARIN_KINDS                                                                             \
    ->Arg(Decimals)->Arg(DecimalsWithExponents)->Arg(Integers)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_Solve) TESSARIN_KINDS;
BENCHMARK(BM_Spaces) TESSARIN_KINDS;
BENCHMARK(BM_Polynomials) TESSARIN_KINDS;
BENCHMARK(BM_FactoredPolynomials) TESSARIN_KINDS;
BENCHMARK(BM_Eigenvectors) TESSARIN_KINDS;
BENCHMARK(BM_Diagonalize) TESSARIN_KINDS;

} // namespace
