// TAnalyseWorker: one worker thread that computes the latest job only.
//
// Submit hands over a job and returns its number; a job submitted later
// supersedes every earlier one: a waiting job is dropped, a running one stops
// at its next poll (FLINT's and Arb's own calls run to their end). Cancel
// supersedes without a new job. Done is called on the worker thread with the
// page of a job that ran to its end and is still the latest; the caller still
// compares the job number with its latest, because a newer job may arrive
// meanwhile.
//
// The thread is not joined: the worker's destructor returns at once, and the
// thread ends by itself at its next poll, owning everything it touches. So
// closing a window never waits for a long FLINT call; a call still running
// when the program exits ends with the process. Done is never called once the
// destructor has returned.
#pragma once

#include "analysis/report/Report.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace tessarin {

class TAnalyseWorker {
public:
    using TPoll = std::function<void()>;
    using TJob = std::function<TReportPage(const TPoll& Poll)>;
    // The page is handed over, not copied: a worked solution's page can hold
    // tens of megabytes, and Done runs under the lock the owner's destructor
    // takes.
    using TDone = std::function<void(uint64_t Job, std::shared_ptr<const TReportPage> Page)>;

    explicit TAnalyseWorker(TDone Done);
    ~TAnalyseWorker();
    TAnalyseWorker(const TAnalyseWorker&) = delete;
    TAnalyseWorker& operator=(const TAnalyseWorker&) = delete;

    [[nodiscard]] uint64_t Submit(TJob Job);
    // Drops the waiting job and stops the running one at its next poll.
    void Cancel();

    // For tests: runs on the worker thread as each job starts.
    void SetGate(std::function<void(uint64_t Job)> Gate);

private:
    struct TShared;
    std::shared_ptr<TShared> F;
};

} // namespace tessarin
