// The expression line on 20 x 20 matrices of 15-digit decimals, as the grid
// shows them: "A*B^-1 - 2C + D", five operations (an inverse, a product, a
// scaling, a difference, a sum), exactly (the target: at most 100 ms) and on
// the calculator's engine; and the parser on a line at its length limit.
#include "exact/ExactText.h"
#include "expr/ExprParser.h"
#include "text/NumberText.h"
#include "workspace/Workspace.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

using namespace tessarin;

namespace {

constexpr int Order = 20;

// 15-digit decimals in [-1, 1] with a heavier diagonal: the exact value of
// each cell text and the element the grid reads from it.
TNamedValue Sample(unsigned Seed) {
    std::mt19937_64 R(Seed);
    std::uniform_real_distribution<double> U(-1, 1);
    std::vector<std::string> Texts;
    TMatrix M;
    M.SetSize(Order, Order, true);
    for (int r = 0; r < Order; ++r)
        for (int c = 0; c < Order; ++c) {
            Texts.push_back(FormatElement(U(R) + (r == c ? 4 : 0), 0));
            M.FData[c][r] = TextToElement(Texts.back());
        }
    return {TValueKind::Matrix, ExactMatrixOfTexts(Order, Order, Texts), M};
}

const TWorkspace& Names() {
    static const TWorkspace W = [] {
        TWorkspace N;
        N.Set("A", Sample(1));
        N.Set("B", Sample(2));
        N.Set("C", Sample(3));
        N.Set("D", Sample(4));
        return N;
    }();
    return W;
}

const char* const FiveOperations = "A*B^-1 - 2C + D";

void BM_ExactFiveOperations(benchmark::State& State) {
    for (auto _ : State)
        benchmark::DoNotOptimize(EvaluateLine(Names(), FiveOperations, false));
}
BENCHMARK(BM_ExactFiveOperations)->Unit(benchmark::kMillisecond);

// Exactly and on the engine, as the window's check box asks.
void BM_ExactAndEngineFiveOperations(benchmark::State& State) {
    for (auto _ : State)
        benchmark::DoNotOptimize(EvaluateLine(Names(), FiveOperations, true));
}
BENCHMARK(BM_ExactAndEngineFiveOperations)->Unit(benchmark::kMillisecond);

// Functions: a determinant, a transpose, a scaling, a square, a division and
// a difference.
void BM_ExactDetTransposeSquare(benchmark::State& State) {
    for (auto _ : State)
        benchmark::DoNotOptimize(EvaluateLine(Names(), "det(A) * B' - C^2/3", false));
}
BENCHMARK(BM_ExactDetTransposeSquare)->Unit(benchmark::kMillisecond);

// A sum of 25000 names: a line of 10^5 characters nests too deep and is
// refused; the time is that of reading it to the refusal.
void BM_ParseLongLine(benchmark::State& State) {
    std::string Line = "(A";
    while (Line.size() + 4 < MaxExpressionChars)
        Line += " + A";
    Line += ")";
    for (auto _ : State) {
        try {
            benchmark::DoNotOptimize(ParseExpression(Line));
        } catch (const EExpressionError&) {
        }
    }
}
BENCHMARK(BM_ParseLongLine)->Unit(benchmark::kMicrosecond);

} // namespace
