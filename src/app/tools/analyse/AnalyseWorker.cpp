/*
 * Runs analyses one at a time on a single thread, with at most one job waiting. Submit puts the
 * newest matrix in FWaiting and raises FLatest; Run takes it and hands the analysis a poll that
 * throws once FLatest has moved on. FMutex guards FWaiting and FGate, and the done callback runs
 * with no lock held.
 */
#include "app/tools/analyse/AnalyseWorker.h"

#include "analysis/Analysis.h"

namespace tessarin {

TAnalyseWorker::TAnalyseWorker(TDone Done) : FDone(std::move(Done)), FThread([this] { Run(); }) {}

TAnalyseWorker::~TAnalyseWorker() {
    {
        std::lock_guard<std::mutex> Lock(FMutex);
        // Set under the lock, so that the worker cannot test the flag, miss the wake-up and then
        // sleep for good.
        FStopping = true;
        FWaiting.reset();
    }
    FWake.notify_all();
    FThread.join();
}

// Numbers start at 1. With job 1 running and job 2 waiting, a third call replaces job 2 by job 3,
// and job 1 ends at its next poll because FLatest is 3.
uint64_t TAnalyseWorker::Submit(const TMatrix& M, std::vector<std::string> Texts) {
    uint64_t Id;
    {
        std::lock_guard<std::mutex> Lock(FMutex);
        Id = FLatest + 1;
        FLatest = Id;
        FWaiting.emplace(TJob{Id, M, std::move(Texts)});
    }
    FWake.notify_all();
    return Id;
}

void TAnalyseWorker::SetGate(std::function<void(uint64_t)> Gate) {
    std::lock_guard<std::mutex> Lock(FMutex);
    FGate = std::move(Gate);
}

void TAnalyseWorker::Run() {
    for (;;) {
        std::optional<TJob> Job;
        std::function<void(uint64_t)> Gate;
        {
            std::unique_lock<std::mutex> Lock(FMutex);
            FWake.wait(Lock, [this] { return FStopping || FWaiting; });
            if (FStopping) break;
            Job = std::move(FWaiting);
            // Moving from an optional leaves it engaged, so without the reset the next wait would
            // return at once with a moved-from job.
            FWaiting.reset();
            Gate = FGate;
        }
        if (Gate) Gate(Job->Id);
        const uint64_t Id = Job->Id;
        auto Poll = [this, Id] {
            if (FStopping || FLatest != Id) throw TSuperseded{};
        };
        try {
            Poll();
            const TAnalyseReport Report = AnalyseMatrix(Job->M, Job->Texts, Poll);
            if (!FStopping) FDone(Id, Report);
        } catch (const TSuperseded&) {
            // A newer matrix is waiting, or the window is closing.
        } catch (const std::exception& E) {
            // Out of memory, or any other failure: say so instead of an answer.
            TAnalyseReport Report;
            Report.Rows = Job->M.FRows;
            Report.Cols = Job->M.FCols;
            Report.Abandoned = E.what();
            if (!FStopping) FDone(Id, Report);
        }
    }
    ReleaseThreadCaches();
}

} // namespace tessarin
