// Number text against glibc's own conversions on the same values:
// FormatElement vs snprintf("%.15Lg"), TextToElement vs strtold.
#include "text/NumberText.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using tessarin::Element;

// Range 0: magnitudes 1e-20 .. 1e20, the everyday case.
// Range 1: any magnitude of the element range.
std::vector<Element> Values(int Range) {
    std::mt19937_64 Rng(1);
    std::vector<Element> V;
    for (int i = 0; i < 4096; ++i) {
        const Element M = 1 + Element(Rng() % 1000000000000000ULL) / 1e15L;
        const int E = Range == 0 ? int(Rng() % 41) - 20 : int(Rng() % 9860) - 4930;
        V.push_back(std::pow(10.0L, Element(E)) * M * ((Rng() & 1) ? -1 : 1));
    }
    return V;
}

std::vector<std::string> Texts(int Range) {
    std::vector<std::string> T;
    for (Element X : Values(Range))
        T.push_back(tessarin::FormatElement(X, 0));
    return T;
}

void BM_FormatElement(benchmark::State& State) {
    const std::vector<Element> V = Values(int(State.range(0)));
    size_t i = 0;
    for (auto _ : State) {
        benchmark::DoNotOptimize(tessarin::FormatElement(V[i++ & 4095], 0));
    }
}
BENCHMARK(BM_FormatElement)->Arg(0)->Arg(1);

void BM_Snprintf15Lg(benchmark::State& State) {
    const std::vector<Element> V = Values(int(State.range(0)));
    size_t i = 0;
    char Buf[64];
    for (auto _ : State) {
        // Returning a std::string as FormatElement does keeps the work alike.
        std::snprintf(Buf, sizeof Buf, "%.15Lg", V[i++ & 4095]);
        benchmark::DoNotOptimize(std::string(Buf));
    }
}
BENCHMARK(BM_Snprintf15Lg)->Arg(0)->Arg(1);

void BM_TextToElement(benchmark::State& State) {
    const std::vector<std::string> T = Texts(int(State.range(0)));
    size_t i = 0;
    for (auto _ : State)
        benchmark::DoNotOptimize(tessarin::TextToElement(T[i++ & 4095]));
}
BENCHMARK(BM_TextToElement)->Arg(0)->Arg(1);

void BM_Strtold(benchmark::State& State) {
    const std::vector<std::string> T = Texts(int(State.range(0)));
    size_t i = 0;
    for (auto _ : State)
        benchmark::DoNotOptimize(std::strtold(T[i++ & 4095].c_str(), nullptr));
}
BENCHMARK(BM_Strtold)->Arg(0)->Arg(1);

} // namespace
