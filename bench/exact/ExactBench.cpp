// Each exact operation at order 20 on 15-digit decimals beside the 80-bit
// command that computes the same thing, in the same run: Exact/<op> and
// Element/<op>. An exact result past the size limit (ExactLimits.h) counts
// with the time it took to find that out, as the calculator would spend it.
#include "exact/ExactLimits.h"
#include "exact/ExactMatrix.h"
#include "exact/ExactText.h"
#include "matrix/Matrix.h"
#include "text/NumberText.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

using namespace tessarin;

namespace {

// Times matching pairs of operations on one shared pair of 20 x 20 matrices, once as exact values
// and once as elements. A() and B() hold the operands, each built by Sample from a fixed seed, so
// both sides of a pair start from the same cell texts. Each benchmark passes its work as a lambda
// to Run, which owns the timing loop and the handling of refusals. The registrations at the end
// give the pairs their common names.
constexpr int Order = 20;

// 15-digit decimals in [-1, 1] with a heavier diagonal, as the grid shows
// them: the cell texts and the elements read from them.
struct TSample {
    // Cell (r, c) is at index r * Order + c, so row 1, column 2 is text 22.
    std::vector<std::string> Texts; // row by row
    // Indexed column first: the same cell is FData[2][1].
    TMatrix Elements;
    TExactMatrix Exact;
};

// Draws the cells row by row from one generator, so the seed fixes the whole sample within a
// build. Each number is turned into text first, and both matrices are then read from that text,
// not from the double; otherwise the two sides could start from different values.
TSample Sample(unsigned Seed) {
    std::mt19937_64 R(Seed);
    std::uniform_real_distribution<double> U(-1, 1);
    TSample S;
    S.Elements.SetSize(Order, Order, true);
    // The 4 added where r == c puts diagonal entries between 3 and 5, while the others stay
    // between -1 and 1.
    for (int r = 0; r < Order; ++r)
        for (int c = 0; c < Order; ++c) {
            const std::string Text = FormatElement(U(R) + (r == c ? 4 : 0), 0);
            S.Texts.push_back(Text);
            S.Elements.FData[c][r] = TextToElement(Text);
        }
    S.Exact = ExactMatrixOfTexts(Order, Order, S.Texts);
    return S;
}

// Built on the first call and kept for the whole process. The reference is const, so an operation
// that changes its matrix has to work on a copy.
const TSample& A() {
    static const TSample S = Sample(1);
    return S;
}
const TSample& B() {
    static const TSample S = Sample(2);
    return S;
}

// Runs Operation, counting a refusal at the limit as a finished run.
template <typename TOperation> void Run(benchmark::State& State, TOperation Operation) {
    // One refused iteration is enough to label the whole run.
    bool Refused = false;
    for (auto _ : State) {
        // The try sits inside the loop so that a refusal ends only its own iteration and the loop
        // runs on to its end. Any other exception leaves Run.
        try {
            Operation();
        } catch (const EExactLimit&) {
            Refused = true;
        }
    }
    State.SetLabel(Refused ? "past the limit: unknown" : "");
}

void ExactRead(benchmark::State& State) {
    Run(State, [] { benchmark::DoNotOptimize(ExactMatrixOfTexts(Order, Order, A().Texts)); });
}
void ElementRead(benchmark::State& State) {
    // Reads the 400 texts one by one and stores no matrix, whereas ExactRead also builds its
    // matrix.
    Run(State, [] {
        for (const std::string& Text : A().Texts)
            benchmark::DoNotOptimize(TextToElement(Text));
    });
}

void ExactAdd(benchmark::State& State) {
    Run(State, [] { benchmark::DoNotOptimize(A().Exact + B().Exact); });
}
void ElementAdd(benchmark::State& State) {
    Run(State, [] {
        // Add changes M in place, so each iteration starts from a fresh copy; the time of that
        // copy is part of the result. The other in-place element commands below do the same.
        TMatrix M = A().Elements;
        M.Add(B().Elements);
        benchmark::DoNotOptimize(M);
    });
}

void ExactMultiply(benchmark::State& State) {
    Run(State, [] { benchmark::DoNotOptimize(A().Exact * B().Exact); });
}
void ElementMultiply(benchmark::State& State) {
    Run(State, [] {
        TMatrix M = A().Elements;
        M.Multiply(B().Elements);
        benchmark::DoNotOptimize(M);
    });
}

void ExactScalar(benchmark::State& State) {
    // Parsed before Run, so only the multiplication is timed. The dereference relies on the
    // literal being readable as a number.
    const TExactNumber S = *ExactNumberOfText("0.123456789012345");
    Run(State, [&] { benchmark::DoNotOptimize(A().Exact * S); });
}
void ElementScalar(benchmark::State& State) {
    // The element command takes its scalar as a matrix, here 1 x 1, filled from the same text as
    // in ExactScalar.
    TMatrix S;
    S.SetSize(1, 1, true);
    S.FData[0][0] = TextToElement("0.123456789012345");
    Run(State, [&] {
        TMatrix M = A().Elements;
        M.ScalarMultiply(S);
        benchmark::DoNotOptimize(M);
    });
}

void ExactTranspose(benchmark::State& State) {
    Run(State, [] { benchmark::DoNotOptimize(A().Exact.Transposed()); });
}
void ElementTranspose(benchmark::State& State) {
    Run(State, [] {
        TMatrix M = A().Elements;
        M.Transpose();
        benchmark::DoNotOptimize(M);
    });
}

void ExactDeterminant(benchmark::State& State) {
    Run(State, [] { benchmark::DoNotOptimize(A().Exact.Determinant()); });
}
void ElementDeterminant(benchmark::State& State) {
    // Needs no copy, since Determinant is called directly on the const sample.
    Run(State, [] { benchmark::DoNotOptimize(A().Elements.Determinant()); });
}

void ExactAdjoint(benchmark::State& State) {
    Run(State, [] { benchmark::DoNotOptimize(A().Exact.Adjoint()); });
}
void ElementAdjoint(benchmark::State& State) {
    Run(State, [] {
        TMatrix M = A().Elements;
        M.Adjoint();
        benchmark::DoNotOptimize(M);
    });
}

void ExactInverse(benchmark::State& State) {
    Run(State, [] { benchmark::DoNotOptimize(A().Exact.Inverse()); });
}
void ElementInverse(benchmark::State& State) {
    Run(State, [] {
        TMatrix M = A().Elements;
        M.Invert();
        benchmark::DoNotOptimize(M);
    });
}

// The elements of an exact value, as the calculator takes them after a
// command whose exact result it computed.
void ExactNearest(benchmark::State& State) {
    Run(State, [] { benchmark::DoNotOptimize(A().Exact.NearestMatrix()); });
}

} // namespace

// The part after the slash is the same for both sides of a pair, so a filter such as /Inverse
// selects the two together. Exact/NearestMatrix alone has no Element partner.
BENCHMARK(ExactRead)->Name("Exact/Read")->Unit(benchmark::kMillisecond);
BENCHMARK(ElementRead)->Name("Element/Read")->Unit(benchmark::kMillisecond);
BENCHMARK(ExactAdd)->Name("Exact/Add")->Unit(benchmark::kMillisecond);
BENCHMARK(ElementAdd)->Name("Element/Add")->Unit(benchmark::kMillisecond);
BENCHMARK(ExactMultiply)->Name("Exact/Multiply")->Unit(benchmark::kMillisecond);
BENCHMARK(ElementMultiply)->Name("Element/Multiply")->Unit(benchmark::kMillisecond);
BENCHMARK(ExactScalar)->Name("Exact/ScalarMultiply")->Unit(benchmark::kMillisecond);
BENCHMARK(ElementScalar)->Name("Element/ScalarMultiply")->Unit(benchmark::kMillisecond);
BENCHMARK(ExactTranspose)->Name("Exact/Transpose")->Unit(benchmark::kMillisecond);
BENCHMARK(ElementTranspose)->Name("Element/Transpose")->Unit(benchmark::kMillisecond);
BENCHMARK(ExactDeterminant)->Name("Exact/Determinant")->Unit(benchmark::kMillisecond);
BENCHMARK(ElementDeterminant)->Name("Element/Determinant")->Unit(benchmark::kMillisecond);
BENCHMARK(ExactAdjoint)->Name("Exact/Adjoint")->Unit(benchmark::kMillisecond);
BENCHMARK(ElementAdjoint)->Name("Element/Adjoint")->Unit(benchmark::kMillisecond);
BENCHMARK(ExactInverse)->Name("Exact/Inverse")->Unit(benchmark::kMillisecond);
BENCHMARK(ElementInverse)->Name("Element/Inverse")->Unit(benchmark::kMillisecond);
BENCHMARK(ExactNearest)->Name("Exact/NearestMatrix")->Unit(benchmark::kMillisecond);
