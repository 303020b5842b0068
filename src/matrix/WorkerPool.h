// The threads that share the larger levels of the cofactor expansion: the
// calling thread and a small fixed pool of workers, started once at the
// first expansion that shares its work and kept until the program ends.
//
// Sharing never changes a result: each minor is computed by one thread with
// the operations of the plain expansion, whichever thread that is and however
// a level is cut. A worker takes the calling thread's floating-point control
// state (FloatControl.h) before it runs the caller's pieces. Only the speed
// depends on these settings.
#pragma once

#include <cstdint>

namespace tessarin {

// At most this many threads, the calling one included, share a level.
constexpr int MaxExpansionThreads = 8;

// How the levels of an expansion are shared.
//   Threads: 1 .. MaxExpansionThreads, the calling thread included; 1 keeps
//            every expansion on the calling thread.
//   MinProducts: a level of fewer multiply-adds than this stays on the
//            calling thread (waking a worker costs more than it saves);
//            0 shares every level, however small.
struct TSharing {
    int Threads;
    uint64_t MinProducts;
};

// The default: the TESSARIN_THREADS environment variable when it holds a
// count (read once, at the first call), else the processor count, at most
// MaxExpansionThreads; levels from 30000 multiply-adds up are shared.
TSharing DefaultSharing();

// The settings in force, DefaultSharing() until SetSharing is called.
TSharing Sharing();
// Replaces them; Threads is clamped to 1 .. MaxExpansionThreads. For tests
// and benchmarks; takes effect at the next level.
//   SetSharing({1, 0}) -> every level on the calling thread
void SetSharing(TSharing S);

// A piece of work: Run(Context, Piece).
using TPieceJob = void (*)(void* Context, int Piece);

// Runs Job for the pieces 0 .. Pieces - 1, each exactly once, on up to
// Threads threads (the calling one and Threads - 1 workers), and returns when
// all have ended. Pieces are taken in ascending order, so neighbouring pieces
// tend to run at the same time. When a piece throws, the pieces not yet
// started are skipped and the first exception caught is rethrown here, on
// the calling thread. A call made while another thread's call is running,
// or from inside a piece (on any thread), runs all its pieces on its own
// thread.
void RunPieces(int Threads, int Pieces, TPieceJob Job, void* Context);

// The same with any callable F(int Piece).
template <typename F> void RunPieces(int Threads, int Pieces, F& Job) {
    RunPieces(
        Threads, Pieces, [](void* C, int Piece) { (*static_cast<F*>(C))(Piece); }, &Job);
}

} // namespace tessarin
