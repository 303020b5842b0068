// The table reader on hostile tables of any length: an unterminated quote and
// one endless token of digits must pass quickly (a cell that can no longer
// be a number is skipped), and an ordinary two-column table for comparison.
#include "text/TableReader.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Arg 0: megabytes fed in 64 KiB pieces; arg 1: 0 an open quote before an
// ordinary table, 1 one cell of digits, 2 an ordinary table of two columns.
void BM_ReadHostileTable(benchmark::State& State) {
    const size_t Total = size_t(State.range(0)) << 20;
    const int Kind = int(State.range(1));
    std::string Block;
    while (Block.size() < 65536)
        Block += Kind == 1 ? "9999999999999999" : "1.25\t-2\n";
    Block.resize(65536);
    const std::string First = (Kind == 0 ? "\"" : "") + Block.substr(0, 65535);
    for (auto _ : State) {
        tessarin::TMatrix M;
        tessarin::TTableReader R(M, true, tessarin::TTableFormat::ForSeparator('.'));
        R.FeedText(First);
        for (size_t Fed = First.size(); Fed < Total; Fed += Block.size())
            R.FeedText(Block);
        try {
            R.Finish();
        } catch (const tessarin::EError&) {
        }
        benchmark::DoNotOptimize(M.FData[0][0]);
    }
    State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(Total));
}
BENCHMARK(BM_ReadHostileTable)
    ->Args({256, 0})
    ->Args({256, 1})
    ->Args({256, 2})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

} // namespace
