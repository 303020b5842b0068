// The one number reader on 400 cell texts: decimals and p/q, whose reading
// must keep its speed whatever else the reader takes, and (where the reader
// has them) expressions.
#include "exact/ExactText.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

using namespace tessarin;

namespace {

template <typename TMake> std::vector<std::string> Texts(unsigned Seed, TMake Make) {
    std::mt19937_64 R(Seed);
    std::vector<std::string> T;
    for (int k = 0; k < 400; ++k)
        T.push_back(Make(R));
    return T;
}

int Digit(std::mt19937_64& R) {
    return int(std::uniform_int_distribution<int>(-9, 9)(R));
}

void Read(benchmark::State& State, const std::vector<std::string>& T) {
    for (auto _ : State)
        for (const std::string& Text : T)
            benchmark::DoNotOptimize(ExactNumberOfText(Text));
}

void ReadDecimals(benchmark::State& State) {
    static const std::vector<std::string> T = Texts(1, [](std::mt19937_64& R) {
        return std::to_string(Digit(R)) + "." + std::to_string(R() % 1000000000000000ULL);
    });
    Read(State, T);
}
void ReadFractions(benchmark::State& State) {
    static const std::vector<std::string> T = Texts(2, [](std::mt19937_64& R) {
        return std::to_string(Digit(R)) + "/" + std::to_string(R() % 1000 + 1);
    });
    Read(State, T);
}
// Texts that are no number: the reader's answer "no" for text such as a
// header cell.
void ReadWords(benchmark::State& State) {
    static const std::vector<std::string> T =
        Texts(3, [](std::mt19937_64& R) { return "column" + std::to_string(R() % 100); });
    Read(State, T);
}

} // namespace

BENCHMARK(ReadDecimals)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadFractions)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadWords)->Unit(benchmark::kMicrosecond);
#ifdef TESSARIN_READ_EXPRESSIONS
namespace {
void ReadExpressions(benchmark::State& State) {
    static const std::vector<std::string> T = Texts(4, [](std::mt19937_64& R) {
        return R() % 2 ? std::to_string(Digit(R)) + "+" + std::to_string(Digit(R) + 10) + "i"
                       : "(1+sqrt(" + std::to_string(R() % 97 + 2) + "))/2";
    });
    Read(State, T);
}
} // namespace
BENCHMARK(ReadExpressions)->Unit(benchmark::kMicrosecond);
#endif
