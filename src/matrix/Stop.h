// Stopping the engine's long expansions from outside.
//
// The determinant, adjoint and inverse of order 20 take a fraction of a
// second on ordinary numbers but tens of seconds on numbers near 1E-300,
// whose minors fall below the double range and are summed as denormals. A
// caller that runs them off its own thread hands them a TStop; the expansion
// asks it between groups of minors, on every thread that shares the work,
// and gives up by raising what it raises. A stopped operation leaves its
// matrix unchanged (see Matrix.h): the caller simply drops the copy it
// computed on.
//
//   TStopFlag Flag;                 // another thread calls Flag.Raise()
//   M.Invert(TStop(Flag));          // -> ECancelled soon after, M unchanged
//   M.Invert(TStop(Poll));          // -> whatever Poll raises
#pragma once

#include <atomic>
#include <exception>
#include <functional>

namespace tessarin {

// A computation stopped because it was no longer wanted. It is no error, so
// it is no EError: nothing reports it, and handlers that catch EError or
// EMathError to keep a partial result let it pass.
class ECancelled : public std::exception {
public:
    const char* what() const noexcept override { return "Cancelled"; }
};

// A request to stop, raised on one thread and read on others.
class TStopFlag {
public:
    void Raise() noexcept { FRaised.store(true, std::memory_order_relaxed); }
    [[nodiscard]] bool Raised() const noexcept { return FRaised.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> FRaised{false};
};

// What an expansion asks whether to go on. It refers to the flag or the poll
// it was made from, which must outlive it.
class TStop {
public:
    // Never stops.
    TStop() = default;
    // Stops with ECancelled once Flag is raised.
    explicit TStop(const TStopFlag& Flag) : FFlag(&Flag) {}
    // Stops when Poll raises (an empty Poll never does). Poll is called from
    // every thread that shares the expansion, possibly at the same time, so
    // it must be safe to call concurrently (reading an atomic is).
    explicit TStop(const std::function<void()>& Poll) : FPoll(&Poll) {}

    void Check() const {
        if (FFlag && FFlag->Raised()) throw ECancelled();
        if (FPoll && *FPoll) (*FPoll)();
    }

private:
    const TStopFlag* FFlag = nullptr;
    const std::function<void()>* FPoll = nullptr;
};

} // namespace tessarin
