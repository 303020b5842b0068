// TLatestWorker: one worker thread that computes the latest job only, for a
// window that must not block while a line is evaluated.
//
// Submit hands over a job and returns its number; a later job supersedes
// every earlier one: a waiting job is dropped, a running one stops at its
// next poll (which raises ECancelled). Done runs on the worker thread with
// the result of a job that ran to its end and is still the latest. The
// thread starts with the floating-point control of the thread that made the
// worker, so the engine's results have the bits that thread would get.
//
// The thread is not joined: the destructor returns at once and the thread
// ends by itself, owning what it touches; Done is never called once the
// destructor has returned.
#pragma once

#include "analysis/Analysis.h"
#include "matrix/FloatControl.h"
#include "matrix/Stop.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace tessarin {

template <class TResult> class TLatestWorker {
public:
    using TPoll = std::function<void()>;
    using TJob = std::function<TResult(const TPoll& Poll)>;
    using TDone = std::function<void(uint64_t Job, TResult Result)>;

    explicit TLatestWorker(TDone Done) : F(std::make_shared<TShared>()) {
        F->Done = std::move(Done);
        std::thread([S = F, Control = CurrentFloatControl()] {
            SetFloatControl(Control);
            Run(*S);
            ReleaseThreadCaches();
        }).detach();
    }
    ~TLatestWorker() {
        const std::lock_guard<std::mutex> Lock(F->Mutex);
        F->Stopped = true;
        F->Done = {};
        ++F->Latest;
        F->Wake.notify_all();
    }
    TLatestWorker(const TLatestWorker&) = delete;
    TLatestWorker& operator=(const TLatestWorker&) = delete;

    [[nodiscard]] uint64_t Submit(TJob Job) {
        const std::lock_guard<std::mutex> Lock(F->Mutex);
        F->Job = std::move(Job);
        F->Wake.notify_all();
        return ++F->Latest;
    }
    void Cancel() {
        const std::lock_guard<std::mutex> Lock(F->Mutex);
        F->Job = {};
        ++F->Latest;
    }

private:
    struct TShared {
        std::mutex Mutex;
        std::condition_variable Wake;
        TJob Job;
        std::atomic<uint64_t> Latest{0};
        bool Stopped = false;
        TDone Done;
    };

    static void Run(TShared& S) {
        for (;;) {
            TJob Job;
            uint64_t Number = 0;
            {
                std::unique_lock<std::mutex> Lock(S.Mutex);
                S.Wake.wait(Lock, [&S] { return S.Stopped || bool(S.Job); });
                if (S.Stopped) return;
                Job = std::move(S.Job);
                S.Job = {};
                Number = S.Latest;
            }
            const TPoll Poll = [&S, Number] {
                if (S.Latest.load() != Number) throw ECancelled();
            };
            try {
                TResult Result = Job(Poll);
                const std::lock_guard<std::mutex> Lock(S.Mutex);
                if (S.Latest == Number && S.Done) S.Done(Number, std::move(Result));
            } catch (const ECancelled&) {
                // superseded: nothing to report
            }
        }
    }

    std::shared_ptr<TShared> F;
};

} // namespace tessarin
