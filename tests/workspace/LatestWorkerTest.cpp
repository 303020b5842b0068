// The worker the Workspace window evaluates on: a newer job supersedes an
// older one, whose result is dropped, and a stopped worker reports nothing.
#include "workspace/LatestWorker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tessarin {
namespace {

struct TReports {
    std::mutex Mutex;
    std::condition_variable Changed;
    std::vector<std::pair<uint64_t, int>> Done; // job, result

    void Add(uint64_t Job, int Result) {
        const std::lock_guard<std::mutex> Lock(Mutex);
        Done.emplace_back(Job, Result);
        Changed.notify_all();
    }
    bool WaitFor(std::size_t Count) {
        std::unique_lock<std::mutex> Lock(Mutex);
        return Changed.wait_for(Lock, std::chrono::seconds(20),
                                [&] { return Done.size() >= Count; });
    }
};

TEST(LatestWorker, ANewerJobStopsTheRunningOneAndOnlyItReports) {
    TReports Reports;
    TLatestWorker<int> Worker([&](uint64_t Job, int Result) { Reports.Add(Job, Result); });
    std::atomic<bool> Started{false};
    // Polls until it is superseded: it never reports.
    const uint64_t First = Worker.Submit([&](const TLatestWorker<int>::TPoll& Poll) {
        Started = true;
        for (;;) {
            Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return 1;
    });
    while (!Started)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const uint64_t Second = Worker.Submit([](const TLatestWorker<int>::TPoll&) { return 2; });
    ASSERT_TRUE(Reports.WaitFor(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // nothing more comes
    const std::lock_guard<std::mutex> Lock(Reports.Mutex);
    EXPECT_LT(First, Second);
    EXPECT_EQ(Reports.Done, (std::vector<std::pair<uint64_t, int>>{{Second, 2}}));
}

TEST(LatestWorker, ADestroyedWorkerReportsNothing) {
    auto Reports = std::make_shared<TReports>();
    // Shared with the job, which may outlive the test's frame.
    auto Release = std::make_shared<std::atomic<bool>>(false);
    {
        TLatestWorker<int> Worker([Reports](uint64_t Job, int R) { Reports->Add(Job, R); });
        (void)Worker.Submit([Release](const TLatestWorker<int>::TPoll&) {
            while (!*Release)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return 3;
        });
    } // returns at once, the job still running
    *Release = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::lock_guard<std::mutex> Lock(Reports->Mutex);
    EXPECT_TRUE(Reports->Done.empty());
}

} // namespace
} // namespace tessarin
