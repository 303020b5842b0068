// TAnalyseWorker: one worker thread that analyses the latest matrix only.
//
// Submit hands over a matrix and returns its job number; a job submitted
// later supersedes every earlier one: a waiting job is dropped, a running one
// stops at its next step (FLINT's own calls run to their end). Done is called
// on the worker thread with the report of a job that ran to its end; the
// caller still compares the job number with its latest, because a newer
// job may have arrived meanwhile. No toolkit here.
#pragma once

#include "app/tools/analyse/AnalyseReport.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace tessarin {

class TAnalyseWorker {
public:
    using TDone = std::function<void(uint64_t Job, const TAnalyseReport& Report)>;

    explicit TAnalyseWorker(TDone Done);
    // Supersedes the running job and waits for the thread to end.
    ~TAnalyseWorker();
    TAnalyseWorker(const TAnalyseWorker&) = delete;
    TAnalyseWorker& operator=(const TAnalyseWorker&) = delete;

    uint64_t Submit(const TMatrix& M, std::vector<std::string> Texts);

    // For tests: runs on the worker thread as each job starts.
    void SetGate(std::function<void(uint64_t Job)> Gate);

private:
    struct TJob {
        uint64_t Id;
        TMatrix M;
        std::vector<std::string> Texts;
    };
    struct TSuperseded {};

    void Run();

    TDone FDone;
    std::mutex FMutex;
    std::condition_variable FWake;
    std::optional<TJob> FWaiting;
    std::function<void(uint64_t)> FGate;
    std::atomic<uint64_t> FLatest{0};
    std::atomic<bool> FStopping{false};
    std::thread FThread; // last: starts once everything above exists
};

} // namespace tessarin
