/*
 * Replaces the global operator new and delete with versions that go through malloc and free and
 * keep three shared atomic counters. Take adds a block's usable size and raises the peak; Give
 * subtracts that size again.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace tessarin::bench {

namespace {

std::atomic<std::size_t> Held{0};
std::atomic<std::size_t> Peak{0};
std::atomic<std::size_t> Calls{0};

void* Take(std::size_t Size, std::size_t Align = alignof(std::max_align_t)) {
    // malloc(0) may return null, which would look like a failure below.
    if (Size == 0) Size = 1;
    // aligned_alloc gets a multiple of the alignment: 100 bytes at 64 become 128.
    void* P = Align <= alignof(std::max_align_t)
                  ? std::malloc(Size)
                  : std::aligned_alloc(Align, (Size + Align - 1) / Align * Align);
    if (P == nullptr) throw std::bad_alloc();
    ++Calls;
    // The usable size can exceed Size, but Give can read it back from the pointer alone, so the
    // two balance.
    const std::size_t Now = Held += malloc_usable_size(P);
    std::size_t Old = Peak.load();
    // A failed exchange reloads Old, so the loop ends once another thread has stored a higher
    // peak.
    while (Now > Old && !Peak.compare_exchange_weak(Old, Now)) {
    }
    return P;
}

void Give(void* P) {
    if (P == nullptr) return;
    // Must precede free, after which the block's size can't be read.
    Held -= malloc_usable_size(P);
    std::free(P);
}

} // namespace

std::size_t HeldBytes() {
    return Held.load();
}
void ResetPeak() {
    Peak = Held.load();
}
std::size_t PeakBytes() {
    return Peak.load();
}
std::size_t Allocations() {
    return Calls.load();
}

} // namespace tessarin::bench

using tessarin::bench::Give;
using tessarin::bench::Take;

void* operator new(std::size_t Size) {
    return Take(Size);
}
void* operator new[](std::size_t Size) {
    return Take(Size);
}
void* operator new(std::size_t Size, std::align_val_t Align) {
    return Take(Size, static_cast<std::size_t>(Align));
}
void* operator new[](std::size_t Size, std::align_val_t Align) {
    return Take(Size, static_cast<std::size_t>(Align));
}
void operator delete(void* P) noexcept {
    Give(P);
}
void operator delete[](void* P) noexcept {
    Give(P);
}
void operator delete(void* P, std::size_t) noexcept {
    Give(P);
}
void operator delete[](void* P, std::size_t) noexcept {
    Give(P);
}
void operator delete(void* P, std::align_val_t) noexcept {
    Give(P);
}
void operator delete[](void* P, std::align_val_t) noexcept {
    Give(P);
}
void operator delete(void* P, std::size_t, std::align_val_t) noexcept {
    Give(P);
}
void operator delete[](void* P, std::size_t, std::align_val_t) noexcept {
    Give(P);
}
