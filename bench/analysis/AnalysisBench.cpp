// The analysis of a 20 x 20 matrix (targets: random 15-digit decimals with
// exponents -5..5 <= 100 ms, integers up to 10^6 <= 20 ms), tessarin-cli det
// of a 20 x 20 file from start to exit (<= 50 ms), and the extremes 1E-4900
// beside 1E4900 (finish or be abandoned; peak memory under 512 MB, reported
// as the counter MaxRssMB).
#include "analysis/Analysis.h"
#include "text/NumberText.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using namespace tessarin;

enum TKind { RandomDecimals, Integers, Extremes };

TMatrix Sample(TKind Kind) {
    std::mt19937_64 Rng(20);
    TMatrix M;
    M.SetSize(20, 20, true);
    for (int c = 0; c < 20; ++c)
        for (int r = 0; r < 20; ++r) {
            std::string Text;
            const char* Sign = (Rng() & 1) ? "-" : "";
            switch (Kind) {
            case RandomDecimals: {
                const std::string Digits =
                    std::to_string(100000000000000ULL + Rng() % 900000000000000ULL);
                Text = Sign + Digits.substr(0, 1) + "." + Digits.substr(1) + "E" +
                       std::to_string(int(Rng() % 11) - 5);
                break;
            }
            case Integers:
                Text = Sign + std::to_string(Rng() % 1000001);
                break;
            case Extremes:
                Text = (Rng() & 1) ? "1E4900" : "1E-4900";
                break;
            }
            M.FData[c][r] = TextToElement(Text);
        }
    return M;
}

double MaxRssMB() {
    rusage Usage{};
    getrusage(RUSAGE_SELF, &Usage);
    return double(Usage.ru_maxrss) / 1024.0;
}

// Everything the Analyse window shows but the calculator's own Det and Inv.
void ExactAnswers(TAnalysis& A) {
    benchmark::DoNotOptimize(A.Rank());
    benchmark::DoNotOptimize(A.ReducedRowEchelon());
    benchmark::DoNotOptimize(A.Determinant());
    benchmark::DoNotOptimize(A.DeterminantDecimal());
    benchmark::DoNotOptimize(A.Inverse());
    benchmark::DoNotOptimize(A.Adjoint());
    benchmark::DoNotOptimize(A.Eigenvalues());
    benchmark::DoNotOptimize(A.ConditionNumber());
}

void BM_ExactAnswers(benchmark::State& State) {
    const TMatrix M = Sample(TKind(State.range(0)));
    const std::vector<std::string> Texts = CellTexts(M);
    for (auto _ : State) {
        TAnalysis A(M, Texts);
        ExactAnswers(A);
    }
}
BENCHMARK(BM_ExactAnswers)->Arg(RandomDecimals)->Arg(Integers)->Unit(benchmark::kMillisecond);

// The trusted digits: the calculator's own Det and Inv (cofactor expansion,
// bit for bit the buttons' results) against the exact answers.
void BM_TrustedDigits(benchmark::State& State) {
    const TMatrix M = Sample(TKind(State.range(0)));
    const std::vector<std::string> Texts = CellTexts(M);
    for (auto _ : State) {
        TAnalysis A(M, Texts);
        benchmark::DoNotOptimize(A.TrustedDigits());
    }
}
BENCHMARK(BM_TrustedDigits)->Arg(RandomDecimals)->Arg(Integers)->Unit(benchmark::kMillisecond);

void BM_Extremes(benchmark::State& State) {
    const TMatrix M = Sample(Extremes);
    const std::vector<std::string> Texts = CellTexts(M);
    for (auto _ : State) {
        try {
            TAnalysis A(M, Texts);
            ExactAnswers(A);
        } catch (const EAnalysisLimit&) {
            // abandoned cleanly
        }
    }
    State.counters["MaxRssMB"] = MaxRssMB();
}
BENCHMARK(BM_Extremes)->Unit(benchmark::kMillisecond);

// tessarin-cli det of a 20 x 20 file, from start to exit.
void BM_CliDet20(benchmark::State& State) {
    const std::string File = "/tmp/tessarin-bench-det20.txt";
    {
        const TMatrix M = Sample(RandomDecimals);
        std::ofstream Out(File);
        for (int r = 0; r < 20; ++r) {
            for (int c = 0; c < 20; ++c) {
                // Matrix text has no exponents: write the fixed decimal.
                char Buffer[64];
                std::snprintf(Buffer, sizeof Buffer, "%.20Lf", M.FData[c][r]);
                Out << (c ? " " : "") << Buffer;
            }
            Out << "\n";
        }
    }
    char* Args[] = {const_cast<char*>(TESSARIN_CLI), const_cast<char*>("det"),
                    const_cast<char*>(File.c_str()), nullptr};
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_addopen(&Actions, 1, "/dev/null", O_WRONLY, 0);
    // On a busy machine the wall time includes waiting for a core; the
    // children's own CPU time is reported beside it.
    auto ChildCpuMs = [] {
        rusage Usage{};
        getrusage(RUSAGE_CHILDREN, &Usage);
        return (Usage.ru_utime.tv_sec + Usage.ru_stime.tv_sec) * 1e3 +
               (Usage.ru_utime.tv_usec + Usage.ru_stime.tv_usec) / 1e3;
    };
    const double CpuBefore = ChildCpuMs();
    for (auto _ : State) {
        pid_t Pid;
        if (posix_spawn(&Pid, TESSARIN_CLI, &Actions, nullptr, Args, environ) != 0) {
            State.SkipWithError("cannot start tessarin-cli");
            break;
        }
        int Status = 0;
        waitpid(Pid, &Status, 0);
        if (!WIFEXITED(Status) || WEXITSTATUS(Status) != 0) State.SkipWithError("det failed");
    }
    State.counters["ChildCpuMs"] = (ChildCpuMs() - CpuBefore) / double(State.iterations());
    posix_spawn_file_actions_destroy(&Actions);
    std::remove(File.c_str());
}
BENCHMARK(BM_CliDet20)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
