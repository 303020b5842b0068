// The user-interface time of one step with the History window open and a
// full history (1000 steps, the limit): recording the step, the window's
// Refresh and the repaint that follows, all on the GUI thread. Runs on the
// offscreen platform.
#include "app/form/MainForm.h"
#include "app/shell/Application.h"
#include "app/tools/undo/HistoryWindow.h"
#include "app/tools/undo/UndoMenu.h"

#include <QPushButton>
#include <QStandardPaths>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace tessarin;

void BM_StepWithHistoryOpen(benchmark::State& State) {
    TMainForm Form;
    Form.show();
    TUndoMenu& Menu = *TUndoMenu::Of(Form);
    TUndoHistory& History = Menu.History();
    Form.UnitBtn->click();
    while (History.Count() <= TUndoLimits{}.MaxSteps)
        History.Record("+/-", [&] { Form.NegateBtn->click(); });
    Menu.ShowHistory();
    QApplication::processEvents();
    for (auto _ : State) {
        Form.NegateBtn->click(); // a recorded step: the history drops its oldest
        QApplication::processEvents();
    }
    State.counters["lines"] = Menu.HistoryWindow()->StepList->topLevelItemCount();
}
BENCHMARK(BM_StepWithHistoryOpen)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int Argc, char** Argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QStandardPaths::setTestModeEnabled(true); // not the user's settings
    int AppArgc = 1;
    char Name[] = "history_window_bench";
    char* AppArgv[] = {Name, nullptr};
    TApplication App(AppArgc, AppArgv);
    benchmark::Initialize(&Argc, Argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
