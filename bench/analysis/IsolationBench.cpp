// Eigenvectors, singular values and the Analyse report's Eigen and
// Factorizations pages on 20 x 20 matrices whose roots lie extremely close
// together: each must answer or refuse within 5 s (Arb's own escalation ran
// for 20 minutes and more on them). The counter Refused is 1 when the answer
// was a refusal (EAnalysisLimit), 0 when it was answered.
//   0 the companion matrix of x^20 - 2 (10^50 x - 1)^2 (two roots 1E-550
//     apart)
//   1 a Jordan block for 0.7 with 1E-2000 in the corner (20 roots within
//     1E-100 of 0.7)
//   2 the symmetric tridiagonal matrix with 1 on the diagonal and k E-100
//     beside it (its Gram matrix's eigenvalues within 1E-99 of 1)
#include "analysis/Eigenvectors.h"
#include "analysis/Factorizations.h"
#include "analysis/report/Report.h"
#include "text/NumberText.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace tessarin;

enum TKind { Companion, Jordan, Tridiagonal };

TExactCells Sample(TKind Kind) {
    std::vector<std::vector<std::string>> Cells(20, std::vector<std::string>(20, "0"));
    for (size_t k = 0; k < 20; ++k)
        switch (Kind) {
        case Companion:
            if (k > 0) Cells[k][k - 1] = "1";
            break;
        case Jordan:
            Cells[k][k] = "0.7";
            if (k + 1 < 20) Cells[k][k + 1] = "1";
            break;
        case Tridiagonal:
            Cells[k][k] = "1";
            if (k + 1 < 20) Cells[k][k + 1] = Cells[k + 1][k] = std::to_string(k + 1) + "E-100";
            break;
        }
    if (Kind == Companion) {
        Cells[0][19] = "2";
        Cells[1][19] = "-4E50";
        Cells[2][19] = "2E100";
    } else if (Kind == Jordan) {
        Cells[19][0] = "1E-2000";
    }
    TExactCells X;
    X.M.SetSize(20, 20, true);
    for (int r = 0; r < 20; ++r)
        for (int c = 0; c < 20; ++c)
            X.M.FData[c][r] = TextToElement(Cells[size_t(r)][size_t(c)]);
    X.Texts = CellTexts(X.M);
    return X;
}

// Runs Answer on a fresh analysis of the sample each iteration.
template <typename TAnswer> void Measure(benchmark::State& State, const TAnswer& Answer) {
    const TExactCells X = Sample(TKind(State.range(0)));
    bool Refused = false;
    for (auto _ : State) {
        TAnalysis A(X.M, X.Texts);
        try {
            benchmark::DoNotOptimize(Answer(A));
            Refused = false;
        } catch (const EAnalysisLimit&) {
            Refused = true;
        }
    }
    State.counters["Refused"] = Refused ? 1 : 0;
}

void BM_NastyEigenvectors(benchmark::State& State) {
    Measure(State, [](TAnalysis& A) { return Eigenvectors(A); });
}
BENCHMARK(BM_NastyEigenvectors)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_NastySingularValues(benchmark::State& State) {
    Measure(State, [](TAnalysis& A) { return SingularValues(A); });
}
BENCHMARK(BM_NastySingularValues)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole page; a refused answer shows as its item's text.
void BM_NastyReportPage(benchmark::State& State, const char* Name) {
    const TPageInput In{Sample(TKind(State.range(0))), {}};
    const TPageKind* Kind = nullptr;
    for (const TPageKind& K : ReportPages())
        if (K.Name == Name) Kind = &K;
    for (auto _ : State)
        benchmark::DoNotOptimize(MakeReportPage(*Kind, In, {}));
}
BENCHMARK_CAPTURE(BM_NastyReportPage, Eigen, "Eigen")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_NastyReportPage, Factorizations, "Factorizations")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
