// The peak memory of one worked solution, each answer in a process of its
// own (its peak resident size, from wait4): the command line's three forms
// and the Steps page with every one of its whole forms made, as Show in full
// and Copy whole solution make them. Target: 500 MB for any answer, reported
// as PeakMB. Two 20 x 20 inverses: random 15-digit decimals (a solution of
// about 50 MB, kept) and 15-digit mantissas with exponents in +-200 (over a
// gigabyte in full, refused at the size limit: Refused is 1).
#include "analysis/AnalysisErrors.h"
#include "analysis/StepText.h"
#include "analysis/WorkedSteps.h"
#include "analysis/report/Report.h"
#include "text/NumberText.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

namespace {

using namespace tessarin;

enum TKind { Decimals, WideExponents };
enum TForm { Text, Latex, Markdown, Page };

TMatrix Sample(TKind Kind) {
    std::mt19937_64 Rng(30);
    TMatrix M;
    M.SetSize(20, 20, true);
    for (int c = 0; c < 20; ++c)
        for (int r = 0; r < 20; ++r) {
            const std::string Digits =
                std::to_string(100000000000000ULL + Rng() % 900000000000000ULL);
            std::string Text =
                ((Rng() & 1) ? "-" : "") + Digits.substr(0, 1) + "." + Digits.substr(1);
            if (Kind == WideExponents) Text += "E" + std::to_string(int(Rng() % 401) - 200);
            M.FData[c][r] = TextToElement(Text);
        }
    return M;
}

// What the child does; returns 1 when the answer is refused.
int Answer(const TMatrix& M, const std::vector<std::string>& Texts, TForm Form) {
    size_t Bytes = 0;
    if (Form == Page) {
        TPageInput In;
        In.Grid = {M, Texts};
        In.StepTask = "inv";
        for (const TPageKind& Kind : ReportPages()) {
            if (Kind.Name != "Steps") continue;
            const TReportPage P = MakeReportPage(Kind, In, [] {});
            const TReportItem* Start = P.Find("StepStart");
            if (!Start || Start->Full.Empty()) return 1;
            for (const TLazyText* Whole : {&Start->Full, &P.WholeLatex, &P.WholeMarkdown})
                Bytes += Whole->Text().size();
        }
    } else {
        try {
            TAnalysis A(M, Texts);
            const TWorkedSolution S = WorkedSolution(A, TStepTask::Inverse);
            Bytes = (Form == Text    ? WorkedText(S)
                     : Form == Latex ? WorkedLatex(S)
                                     : WorkedMarkdown(S))
                        .size();
        } catch (const EAnalysisLimit&) {
            return 1;
        }
    }
    benchmark::DoNotOptimize(Bytes);
    return 0;
}

void BM_WorkedInverse20Memory(benchmark::State& State) {
    const TMatrix M = Sample(TKind(State.range(0)));
    const std::vector<std::string> Texts = CellTexts(M);
    long PeakKB = 0;
    int Refused = 0;
    for (auto _ : State) {
        const pid_t Child = fork();
        if (Child == 0) _exit(Answer(M, Texts, TForm(State.range(1))));
        int Status = 0;
        rusage Usage{};
        if (Child < 0 || wait4(Child, &Status, 0, &Usage) != Child || !WIFEXITED(Status)) {
            State.SkipWithError("the answer's process failed");
            break;
        }
        PeakKB = std::max(PeakKB, long(Usage.ru_maxrss));
        Refused = WEXITSTATUS(Status);
    }
    State.counters["PeakMB"] = double(PeakKB) / 1024;
    State.counters["Refused"] = Refused;
}
BENCHMARK(BM_WorkedInverse20Memory)
    ->ArgsProduct({{Decimals, WideExponents}, {Text, Latex, Markdown, Page}})
    ->ArgNames({"Kind", "Form"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
