// The Jordan form and the orthogonal diagonalization at orders 6, 8 and 10
// (MaxExactFormOrder), entries random integers in [-9, 9]: a random matrix,
// whose characteristic polynomial is irreducible (every entry of J and P
// then lies in a number field of the order's degree), and a random
// symmetric one; Gram-Schmidt's orthonormal columns of the same random one.
// An answer past the limits of an exact value (MaxExactCostBits) is refused
// and labelled so.
#include "exact/ExactLimits.h"
#include "exact/ExactText.h"
#include "exact/MatrixForms.h"

#include "TimedRefusal.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

using namespace tessarin;

namespace {

TExactMatrix Random(int N, bool Symmetric) {
    std::mt19937_64 R(unsigned(N) * 7919U);
    std::uniform_int_distribution<int> Digit(-9, 9);
    std::vector<std::string> T(size_t(N) * size_t(N));
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c) {
            if (Symmetric && c < r)
                T[size_t(r * N + c)] = T[size_t(c * N + r)];
            else
                T[size_t(r * N + c)] = std::to_string(Digit(R));
        }
    return ExactMatrixOfTexts(N, N, T);
}

void Jordan(benchmark::State& State) {
    Timed(State, Random(int(State.range(0)), false), JordanForm);
}
void OrthoDiag(benchmark::State& State) {
    Timed(State, Random(int(State.range(0)), true), OrthogonalDiagonalization);
}
void Orthonormal(benchmark::State& State) {
    Timed(State, Random(int(State.range(0)), false),
          [](const TExactMatrix& A) { return GramSchmidt(A, TGramForm::Orthonormal); });
}

} // namespace

BENCHMARK(Jordan)->Arg(6)->Arg(8)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(OrthoDiag)->Arg(6)->Arg(8)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(Orthonormal)->Arg(6)->Arg(8)->Arg(10)->Unit(benchmark::kMillisecond);
