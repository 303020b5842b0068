// Reading a large matrix text through the streaming reader: throughput, and
// peak memory that does not grow with the size of the text.
#include "text/MatrixTextReader.h"
#include "text/NumberText.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <sys/resource.h>

namespace {

// One megabyte of matrix text as the writer makes it: lines of 20 "%g"
// numbers ended by CR LF.
std::string Block() {
    std::mt19937_64 Rng(3);
    std::string S;
    while (S.size() < (1 << 20)) {
        for (int i = 0; i < 20; ++i) {
            const long double X = (long double)(int64_t(Rng() % 2000000) - 1000000) / 997;
            if (i > 0) S += ' ';
            S += tessarin::FormatElement(X, 3);
        }
        S += "\r\n";
    }
    return S;
}

long PeakKiB() {
    rusage U{};
    getrusage(RUSAGE_SELF, &U);
    return U.ru_maxrss;
}

// Arg: megabytes of text, fed in 64 KiB pieces that cut lines and numbers
// anywhere. The text is never held whole: the same block is fed again and
// again, as a file would be read.
void BM_ReadMatrixText(benchmark::State& State) {
    const std::string B = Block();
    const size_t Total = size_t(State.range(0)) << 20;
    const long Before = PeakKiB();
    for (auto _ : State) {
        tessarin::TMatrix M;
        tessarin::TMatrixTextReader R(M, true);
        size_t Fed = 0, At = 0;
        while (Fed < Total) {
            const size_t N = std::min<size_t>(65536, B.size() - At);
            R.FeedText(std::string_view(B).substr(At, N));
            Fed += N;
            At = (At + N) % B.size();
        }
        R.Finish();
        benchmark::DoNotOptimize(M.FData[0][0]);
    }
    State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(Total));
    State.counters["peak_rss_growth_KiB"] = double(PeakKiB() - Before);
    State.counters["reader_bytes"] = double(sizeof(tessarin::TMatrixTextReader));
}
BENCHMARK(BM_ReadMatrixText)->Arg(100)->Arg(1000)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace
