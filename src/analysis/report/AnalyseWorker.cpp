#include "analysis/report/AnalyseWorker.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace tessarin {

namespace {

// Thrown by the poll of a job that is no longer wanted.
struct TSuperseded {};

} // namespace

// Everything the thread touches; the thread holds it to its end.
struct TAnalyseWorker::TShared {
    std::mutex Mutex;
    std::condition_variable Wake;
    std::optional<std::pair<uint64_t, TJob>> Waiting;
    TDone Done; // empty once the owner is gone
    std::function<void(uint64_t)> Gate;
    std::atomic<uint64_t> Latest{0};
    std::atomic<bool> Stopping{false};

    void Run() {
        for (;;) {
            std::optional<std::pair<uint64_t, TJob>> Job;
            std::function<void(uint64_t)> JobGate;
            {
                std::unique_lock<std::mutex> Lock(Mutex);
                Wake.wait(Lock, [this] { return Stopping || Waiting; });
                if (Stopping) break;
                Job = std::move(Waiting);
                Waiting.reset();
                JobGate = Gate;
            }
            const uint64_t Id = Job->first;
            if (JobGate) JobGate(Id);
            const TPoll Poll = [this, Id] {
                if (Stopping || Latest != Id) throw TSuperseded{};
            };
            std::optional<TReportPage> Page;
            try {
                Poll();
                Page = Job->second(Poll);
            } catch (const TSuperseded&) {
                // A newer job is waiting, the job was cancelled, or the
                // owner is gone.
            } catch (const std::exception& E) {
                // Out of memory, or any other failure: say so instead.
                Page.emplace();
                Page->Abandoned = E.what();
            }
            if (!Page) continue;
            auto Shared = std::make_shared<const TReportPage>(std::move(*Page));
            std::lock_guard<std::mutex> Lock(Mutex);
            if (Done && Latest == Id) Done(Id, std::move(Shared));
        }
        ReleaseThreadCaches();
    }
};

TAnalyseWorker::TAnalyseWorker(TDone Done) : F(std::make_shared<TShared>()) {
    F->Done = std::move(Done);
    std::thread([Shared = F] { Shared->Run(); }).detach();
}

TAnalyseWorker::~TAnalyseWorker() {
    {
        // Done runs under the mutex, so once this block ends it never runs
        // again.
        std::lock_guard<std::mutex> Lock(F->Mutex);
        F->Stopping = true;
        F->Waiting.reset();
        F->Done = nullptr;
        F->Gate = nullptr;
    }
    F->Wake.notify_all();
}

uint64_t TAnalyseWorker::Submit(TJob Job) {
    uint64_t Id;
    {
        std::lock_guard<std::mutex> Lock(F->Mutex);
        Id = F->Latest + 1;
        F->Latest = Id;
        F->Waiting.emplace(Id, std::move(Job));
    }
    F->Wake.notify_all();
    return Id;
}

void TAnalyseWorker::Cancel() {
    std::lock_guard<std::mutex> Lock(F->Mutex);
    F->Latest = F->Latest + 1;
    F->Waiting.reset();
}

void TAnalyseWorker::SetGate(std::function<void(uint64_t)> Gate) {
    std::lock_guard<std::mutex> Lock(F->Mutex);
    F->Gate = std::move(Gate);
}

} // namespace tessarin
