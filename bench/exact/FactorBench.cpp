// The factorizations, the minimal polynomial and powers over complex and
// radical entries at orders 6 and 10 (MaxExactFormOrder): Gaussian integers
// a+bi and numbers a+b*sqrt(2), a and b random in [-9, 9]; for LDL^* and
// Cholesky the Hermitian positive definite B^* B + I of such a B. And the
// most the field bound lets through, order 5 with a+b*sqrt(2) and a+b*sqrt(3)
// (field degree 4, MaxExactFormFieldWork 20). An answer
// past the limits of an exact value (MaxExactCostBits) is refused and
// labelled so.
#include "exact/ExactFactorizations.h"
#include "exact/ExactLimits.h"
#include "exact/ExactMinimalPolynomial.h"
#include "exact/ExactText.h"
#include "exact/MatrixForms.h"

#include "TimedRefusal.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

using namespace tessarin;

namespace {

// Random entries a+b*Unit ("i" or "sqrt(2)").
TExactMatrix Random(int N, const std::string& Unit) {
    std::mt19937_64 R(unsigned(N) * 7919U);
    std::uniform_int_distribution<int> Digit(-9, 9);
    std::vector<std::string> T(size_t(N) * size_t(N));
    for (std::string& Text : T) {
        const int A = Digit(R), B = Digit(R);
        Text =
            std::to_string(A) + (B < 0 ? "-" : "+") + std::to_string(B < 0 ? -B : B) + "*" + Unit;
    }
    return ExactMatrixOfTexts(N, N, T);
}

// Random entries a+b*sqrt(2) and a+b*sqrt(3) in turn (a field of degree 4).
TExactMatrix TwoRoots(int N) {
    std::mt19937_64 R(unsigned(N) * 7919U);
    std::uniform_int_distribution<int> Digit(1, 9);
    std::vector<std::string> T(size_t(N) * size_t(N));
    for (size_t k = 0; k < T.size(); ++k)
        T[k] = std::to_string(Digit(R)) + "+" + std::to_string(Digit(R)) +
               (k % 2 == 0 ? "*sqrt(2)" : "*sqrt(3)");
    return ExactMatrixOfTexts(N, N, T);
}

TExactMatrix HermitianDefinite(int N) {
    const TExactMatrix B = Random(N, "i");
    return ConjugateTransposed(B) * B + TExactMatrix::Unit(N);
}

void PluGaussian(benchmark::State& State) {
    Timed(State, Random(int(State.range(0)), "i"), ExactPlu);
}
void PluRadical(benchmark::State& State) {
    Timed(State, Random(int(State.range(0)), "sqrt(2)"), ExactPlu);
}
void LdlHermitian(benchmark::State& State) {
    Timed(State, HermitianDefinite(int(State.range(0))), ExactLdl);
}
void CholeskyHermitian(benchmark::State& State) {
    Timed(State, HermitianDefinite(int(State.range(0))), ExactCholesky);
}
void QrGaussian(benchmark::State& State) {
    Timed(State, Random(int(State.range(0)), "i"), ExactQr);
}
void QrRadical(benchmark::State& State) {
    Timed(State, Random(int(State.range(0)), "sqrt(2)"), ExactQr);
}
void PluTwoRoots(benchmark::State& State) {
    Timed(State, TwoRoots(int(State.range(0))), ExactPlu);
}
void QrTwoRoots(benchmark::State& State) {
    Timed(State, TwoRoots(int(State.range(0))), ExactQr);
}
// The same entries made symmetric, with a diagonal of 200 that makes the
// matrix positive definite (each row's other entries add up to less).
void CholeskyTwoRoots(benchmark::State& State) {
    TExactMatrix A = TwoRoots(int(State.range(0)));
    for (int r = 0; r < A.Rows(); ++r) {
        A.Set(r, r, TExactNumber(200));
        for (int c = 0; c < r; ++c)
            A.Set(r, c, A.At(c, r));
    }
    Timed(State, A, ExactCholesky);
}
void MinimalGaussian(benchmark::State& State) {
    Timed(State, Random(int(State.range(0)), "i"), MinimalCoefficients);
}
void PowerGaussian(benchmark::State& State) {
    Timed(State, Random(int(State.range(0)), "i"),
          [](const TExactMatrix& A) { return ExactPower(A, 20); });
}
void InversePowerGaussian(benchmark::State& State) {
    Timed(State, Random(int(State.range(0)), "i"),
          [](const TExactMatrix& A) { return ExactPower(A, -5); });
}

} // namespace

BENCHMARK(PluGaussian)->Arg(6)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(PluRadical)->Arg(6)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(LdlHermitian)->Arg(6)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(CholeskyHermitian)->Arg(6)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(QrGaussian)->Arg(6)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(QrRadical)->Arg(6)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(PluTwoRoots)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(QrTwoRoots)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(CholeskyTwoRoots)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(MinimalGaussian)->Arg(6)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(PowerGaussian)->Arg(6)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(InversePowerGaussian)->Arg(6)->Arg(10)->Unit(benchmark::kMillisecond);
