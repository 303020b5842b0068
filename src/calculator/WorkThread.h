// TWorkThread: one piece of long work (ILongWork::TWork) on a thread of its
// own, for a window that must keep drawing while it runs.
//
// The thread first takes the starting thread's floating-point control state
// (matrix/FloatControl.h), so the work computes bit for bit what it would
// have computed on the starting thread. It is always joined: Cancel makes the
// work's TStop raise at its next check (the engine asks between groups of
// minors, milliseconds apart at most), so joining after a Cancel is prompt.
//
//   TWorkThread T([&](const TStop& S) { M.Invert(S); });
//   if (!T.WaitFor(std::chrono::milliseconds(300))) { ...show progress...; }
//   T.Finish(); // raises what Invert raised, or ECancelled after Cancel
#pragma once

#include "calculator/Interfaces.h"
#include "matrix/Stop.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace tessarin {

class TWorkThread {
public:
    // Starts a copy of Work at once; what Work refers to must outlive this.
    explicit TWorkThread(const ILongWork::TWork& Work);
    // Cancels the work if it is still running and joins the thread.
    ~TWorkThread();
    TWorkThread(const TWorkThread&) = delete;
    TWorkThread& operator=(const TWorkThread&) = delete;

    // Waits at most Time for the work to end; true when it has.
    [[nodiscard]] bool WaitFor(std::chrono::milliseconds Time);
    [[nodiscard]] bool Ended() const;
    // Asks the work to stop. From then on the outcome is ECancelled, even
    // if the work ends on its own before its next check: a cancelled
    // command did not happen.
    void Cancel();
    // Waits for the work to end and joins the thread; then raises
    // ECancelled after Cancel, else what the work raised, else returns.
    void Finish();

private:
    void Serve(const ILongWork::TWork& Work);

    TStopFlag FStop;
    mutable std::mutex FLock;
    std::condition_variable FEnd;
    bool FEnded = false;
    std::exception_ptr FFault;
    std::thread FThread;
};

} // namespace tessarin
