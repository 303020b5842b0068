/*
 * Runs one piece of work on its own thread and hands its outcome back: Serve stores any exception
 * and the ended flag under FLock, and Finish joins, then rethrows.
 */
#include "calculator/WorkThread.h"

#include "matrix/FloatControl.h"

namespace tessarin {

TWorkThread::TWorkThread(const ILongWork::TWork& Work) {
    // Read here, on the starting thread; inside the lambda it would give the new thread's own
    // state.
    const TFloatControl Control = CurrentFloatControl();
    FThread = std::thread([this, Work, Control] {
        SetFloatControl(Control);
        Serve(Work);
    });
}

TWorkThread::~TWorkThread() {
    if (FThread.joinable()) {
        Cancel();
        FThread.join();
    }
}

void TWorkThread::Serve(const ILongWork::TWork& Work) {
    std::exception_ptr Fault;
    try {
        Work(TStop(FStop));
    } catch (...) {
        Fault = std::current_exception();
    }
    std::lock_guard Lock(FLock);
    FFault = Fault;
    FEnded = true;
    FEnd.notify_all();
}

bool TWorkThread::WaitFor(std::chrono::milliseconds Time) {
    std::unique_lock Lock(FLock);
    return FEnd.wait_for(Lock, Time, [this] { return FEnded; });
}

bool TWorkThread::Ended() const {
    std::lock_guard Lock(FLock);
    return FEnded;
}

void TWorkThread::Cancel() {
    FStop.Raise();
}

void TWorkThread::Finish() {
    // Joining first lets FFault be read without the lock, as Serve has returned by then.
    if (FThread.joinable()) FThread.join();
    if (FStop.Raised()) throw ECancelled();
    if (FFault) std::rethrow_exception(FFault);
}

} // namespace tessarin
