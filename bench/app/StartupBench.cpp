// Start-up cost of Tessarin beside another Qt Widgets calculator, both started
// the same way on the offscreen platform:
//
//   time to the first shown window: from the spawn of the process to the
//     moment Qt reports that it flushed the first painted top-level window
//     to the screen ("Flushing top level", Qt's own qt.widgets.painting log,
//     read from the child's stderr). Nothing in either program is changed or
//     hooked: the log rule and the platform are Qt's own environment.
//   peak memory: the child's maximum resident set size (wait4), the child
//     killed right after its first window was shown.
//
// Every launch is warm (the files are in the page cache after the first,
// untimed, launch); a true cold start would need the cache dropped for the
// whole machine. The counters give the medians, their ratio and both peaks.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr char FirstWindowMarker[] = "Flushing top level";
constexpr int TimeoutMs = 20000;

struct TLaunch {
    bool Shown = false;
    double Seconds = 0;
    long PeakKiB = 0;
};

std::vector<std::string> ChildEnvironment() {
    std::vector<std::string> Env;
    for (char** E = environ; *E; ++E) {
        const std::string Entry = *E;
        if (Entry.rfind("QT_QPA_PLATFORM=", 0) != 0 && Entry.rfind("QT_LOGGING_RULES=", 0) != 0 &&
            Entry.rfind("QT_MESSAGE_PATTERN=", 0) != 0)
            Env.push_back(Entry);
    }
    Env.push_back("QT_QPA_PLATFORM=offscreen");
    Env.push_back("QT_LOGGING_RULES=qt.widgets.painting=true");
    Env.push_back("QT_MESSAGE_PATTERN=%{message}");
    return Env;
}

TLaunch Launch(const std::string& Program) {
    TLaunch Result;
    int Pipe[2];
    if (pipe2(Pipe, O_CLOEXEC) != 0) return Result;
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_adddup2(&Actions, Pipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&Actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> Env = ChildEnvironment();
    std::vector<char*> EnvP;
    for (std::string& E : Env)
        EnvP.push_back(E.data());
    EnvP.push_back(nullptr);
    std::string Arg0 = Program;
    char* Argv[] = {Arg0.data(), nullptr};

    const auto Start = std::chrono::steady_clock::now();
    pid_t Pid = 0;
    const int Spawned = posix_spawn(&Pid, Program.c_str(), &Actions, nullptr, Argv, EnvP.data());
    posix_spawn_file_actions_destroy(&Actions);
    close(Pipe[1]);
    if (Spawned != 0) {
        close(Pipe[0]);
        return Result;
    }

    std::string Seen;
    char Buffer[4096];
    pollfd Poll{Pipe[0], POLLIN, 0};
    while (!Result.Shown && poll(&Poll, 1, TimeoutMs) > 0) {
        const ssize_t Got = read(Pipe[0], Buffer, sizeof Buffer);
        if (Got <= 0) break;
        Seen.append(Buffer, static_cast<size_t>(Got));
        if (Seen.find(FirstWindowMarker) != std::string::npos) {
            Result.Shown = true;
            Result.Seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
        }
        // Keep only a tail long enough to hold a marker split across reads.
        if (Seen.size() > 2 * sizeof FirstWindowMarker)
            Seen.erase(0, Seen.size() - sizeof FirstWindowMarker);
    }
    kill(Pid, SIGKILL);
    close(Pipe[0]);
    int Status = 0;
    rusage Usage{};
    wait4(Pid, &Status, 0, &Usage);
    Result.PeakKiB = Usage.ru_maxrss;
    return Result;
}

struct TRuns {
    std::vector<double> Seconds;
    long PeakKiB = 0;
    void Add(const TLaunch& Run) {
        Seconds.push_back(Run.Seconds);
        PeakKiB = std::max(PeakKiB, Run.PeakKiB);
    }
};

double Median(std::vector<double> Values) {
    if (Values.empty()) return 0;
    std::sort(Values.begin(), Values.end());
    return Values[Values.size() / 2];
}

// Each iteration starts both programs, in alternating order, so that both see
// the same load on a shared machine; the iteration time is Tessarin's.
void FirstWindow(benchmark::State& State, const std::string& Ours, const std::string& Other) {
    for (const std::string& Program : {Ours, Other}) {
        if (access(Program.c_str(), X_OK) != 0) {
            State.SkipWithError((Program + " is not installed").c_str());
            return;
        }
        Launch(Program); // warms the page cache
    }
    TRuns OurRuns, OtherRuns;
    bool OursFirst = true;
    for (auto _ : State) {
        const TLaunch First = Launch(OursFirst ? Ours : Other);
        const TLaunch Second = Launch(OursFirst ? Other : Ours);
        const TLaunch& OurRun = OursFirst ? First : Second;
        const TLaunch& OtherRun = OursFirst ? Second : First;
        if (!OurRun.Shown || !OtherRun.Shown) {
            State.SkipWithError("no window was shown");
            return;
        }
        State.SetIterationTime(OurRun.Seconds);
        OurRuns.Add(OurRun);
        OtherRuns.Add(OtherRun);
        OursFirst = !OursFirst;
    }
    const double OurMedian = Median(OurRuns.Seconds);
    const double OtherMedian = Median(OtherRuns.Seconds);
    State.counters["tessarin_ms"] = OurMedian * 1000;
    State.counters["other_ms"] = OtherMedian * 1000;
    State.counters["ratio"] = OurMedian / OtherMedian;
    State.counters["tessarin_peak_MiB"] = static_cast<double>(OurRuns.PeakKiB) / 1024;
    State.counters["other_peak_MiB"] = static_cast<double>(OtherRuns.PeakKiB) / 1024;
    std::printf("first window, median of %zu: tessarin %.1f ms, %s %.1f ms, ratio %.2f "
                "(target <= 0.70)\npeak memory: tessarin %.1f MiB (target <= 40), %s %.1f MiB\n",
                OurRuns.Seconds.size(), OurMedian * 1000, Other.c_str(), OtherMedian * 1000,
                OurMedian / OtherMedian, OurRuns.PeakKiB / 1024.0, Other.c_str(),
                OtherRuns.PeakKiB / 1024.0);
}

} // namespace

BENCHMARK_CAPTURE(FirstWindow, tessarin_vs_speedcrunch, std::string(TESSARIN_EXECUTABLE),
                  std::string("/usr/bin/speedcrunch"))
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
