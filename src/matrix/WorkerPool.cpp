#include "matrix/WorkerPool.h"

#include "matrix/FloatControl.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace tessarin {

namespace {

constexpr uint64_t DefaultMinProducts = 30000;

int ClampThreads(long Count) {
    return static_cast<int>(std::clamp<long>(Count, 1, MaxExpansionThreads));
}

struct TSettings {
    std::atomic<int> Threads;
    std::atomic<uint64_t> MinProducts;
};

TSettings& Settings() {
    static TSettings S{DefaultSharing().Threads, DefaultSharing().MinProducts};
    return S;
}

// Waits a little without giving up the processor (the element type ties the
// engine to x86 today, which the build checks; the pool itself does not).
inline void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__) || defined(__arm__)
    asm volatile("yield");
#else
    std::this_thread::yield();
#endif
}

// Set on a thread while it runs a pool run's pieces as the caller: a piece
// that calls RunPieces again runs that call's pieces itself, instead of
// locking the run lock its own thread already holds.
thread_local bool InPoolRun = false;

using TClock = std::chrono::steady_clock;

// Between the levels of one expansion a worker is needed again within
// microseconds, sooner than the system could wake it: it spins this long
// before it sleeps.
constexpr auto SpinTime = std::chrono::microseconds(200);

// The pool. A run is published in State, one word:
//   bits 63..32  generation, one more for every run
//   bit  24      closed: the caller has taken its last piece, nobody joins
//   bits 23..16  how many workers may join
//   bits 15..0   how many workers have joined
// A worker joins by raising the joined count while the run is open, and only
// a worker that joined reads the run's job. The caller closes the run when
// the pieces are all taken and waits for exactly the workers that joined, so
// a worker that wakes late costs the caller nothing.
class TWorkerPool {
public:
    TWorkerPool() {
        const unsigned Cores = std::max(2U, std::thread::hardware_concurrency());
        const int Count = std::min<int>(MaxExpansionThreads, static_cast<int>(Cores)) - 1;
        // Without threads to be had, the calling thread does all the work.
        try {
            FWorkers.reserve(static_cast<std::size_t>(Count));
            for (int i = 0; i < Count; ++i)
                FWorkers.emplace_back([this] { Serve(); });
        } catch (const std::exception&) {
        }
    }

    ~TWorkerPool() {
        FStop.store(true);
        WakeAll();
        for (std::thread& T : FWorkers)
            T.join();
    }

    TWorkerPool(const TWorkerPool&) = delete;
    TWorkerPool& operator=(const TWorkerPool&) = delete;

    // False when another thread's run holds the pool.
    bool Run(int Threads, int Pieces, TPieceJob Job, void* Context) {
        if (InPoolRun) return false;
        std::unique_lock Lock(FRunLock, std::try_to_lock);
        if (!Lock.owns_lock()) return false;
        InPoolRun = true;
        struct TLeave {
            ~TLeave() { InPoolRun = false; }
        } Leave;
        FJob = Job;
        FContext = Context;
        FPieces = Pieces;
        FNext.store(0, std::memory_order_relaxed);
        FLeft.store(0, std::memory_order_relaxed);
        FFaulted.store(false, std::memory_order_relaxed);
        FFault = nullptr;
        FControl = CurrentFloatControl();
        const uint64_t Helpers =
            std::min<uint64_t>(static_cast<uint64_t>(Threads - 1), FWorkers.size());
        ++FGeneration;
        FState.store(FGeneration << 32 | Helpers << 16, std::memory_order_seq_cst);
        WakeAll();

        TakePieces();
        const uint64_t Old = FState.fetch_or(Closed, std::memory_order_acq_rel);
        const uint64_t Joined = Old & 0xFFFF;
        WaitUntil([&] { return FLeft.load(std::memory_order_acquire) == Joined; });
        if (FFault) std::rethrow_exception(FFault);
        return true;
    }

private:
    static constexpr uint64_t Closed = uint64_t(1) << 24;

    // Wakes the sleeping workers. A worker tests for a new run and starts to
    // wait under the lock, so taking it here, after the run is published,
    // means no worker can test before the run and then miss the wake-up.
    void WakeAll() {
        { std::lock_guard L(FSleepLock); }
        FWake.notify_all();
    }

    template <typename Ready> static void WaitUntil(Ready Done) {
        const TClock::time_point Start = TClock::now();
        for (int i = 1; !Done(); ++i) {
            Pause();
            if (i % 64 == 0 && TClock::now() - Start > SpinTime) std::this_thread::yield();
        }
    }

    void TakePieces() {
        while (!FFaulted.load(std::memory_order_relaxed)) {
            const int Piece = FNext.fetch_add(1, std::memory_order_relaxed);
            if (Piece >= FPieces) break;
            try {
                FJob(FContext, Piece);
            } catch (...) {
                std::lock_guard L(FFaultLock);
                if (!FFault) FFault = std::current_exception();
                FFaulted.store(true, std::memory_order_relaxed);
            }
        }
    }

    // Waits for a run newer than Seen; false when the pool is stopping.
    bool AwaitRun(uint64_t Seen, uint64_t& State) {
        auto Fresh = [&] {
            State = FState.load(std::memory_order_acquire);
            return (State >> 32) != Seen || FStop.load();
        };
        const TClock::time_point Start = TClock::now();
        for (int i = 1; !Fresh(); ++i) {
            Pause();
            if (i % 64 == 0 && TClock::now() - Start > SpinTime) {
                std::unique_lock L(FSleepLock);
                FWake.wait(L, Fresh);
                break;
            }
        }
        return !FStop.load();
    }

    void Serve() {
        uint64_t Seen = 0;
        uint64_t State = 0;
        while (AwaitRun(Seen, State)) {
            Seen = State >> 32;
            while ((State >> 32) == Seen && !(State & Closed) &&
                   (State & 0xFFFF) < ((State >> 16) & 0xFF)) {
                if (FState.compare_exchange_weak(State, State + 1, std::memory_order_acq_rel,
                                                 std::memory_order_acquire)) {
                    // The caller's rounding, whatever this thread started with.
                    if (!(CurrentFloatControl() == FControl)) SetFloatControl(FControl);
                    TakePieces();
                    FLeft.fetch_add(1, std::memory_order_release);
                    break;
                }
            }
        }
    }

    std::vector<std::thread> FWorkers;
    std::mutex FRunLock;
    uint64_t FGeneration = 0;
    std::atomic<uint64_t> FState{0};
    std::atomic<bool> FStop{false};
    std::mutex FSleepLock;
    std::condition_variable FWake;

    // The run's job, written before it is published.
    TPieceJob FJob = nullptr;
    void* FContext = nullptr;
    int FPieces = 0;
    TFloatControl FControl;
    std::atomic<int> FNext{0};
    std::atomic<uint64_t> FLeft{0};
    std::atomic<bool> FFaulted{false};
    std::mutex FFaultLock;
    std::exception_ptr FFault;
};

} // namespace

TSharing DefaultSharing() {
    static const TSharing Default = [] {
        long Threads = static_cast<long>(std::thread::hardware_concurrency());
        // Read once, by the first expansion, before any worker exists.
        if (const char* Text = std::getenv("TESSARIN_THREADS")) { // NOLINT(concurrency-mt-unsafe)
            char* End = nullptr;
            const long Count = std::strtol(Text, &End, 10);
            if (End != Text && *End == '\0' && Count > 0) Threads = Count;
        }
        return TSharing{ClampThreads(Threads), DefaultMinProducts};
    }();
    return Default;
}

TSharing Sharing() {
    TSettings& S = Settings();
    return {S.Threads.load(std::memory_order_relaxed),
            S.MinProducts.load(std::memory_order_relaxed)};
}

void SetSharing(TSharing S) {
    Settings().Threads.store(ClampThreads(S.Threads), std::memory_order_relaxed);
    Settings().MinProducts.store(S.MinProducts, std::memory_order_relaxed);
}

void RunPieces(int Threads, int Pieces, TPieceJob Job, void* Context) {
    if (Threads > 1 && Pieces > 1) {
        static TWorkerPool Pool;
        if (Pool.Run(Threads, Pieces, Job, Context)) return;
    }
    for (int Piece = 0; Piece < Pieces; ++Piece)
        Job(Context, Piece);
}

} // namespace tessarin
