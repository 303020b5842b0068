#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace tessarin::bench {

namespace {

std::atomic<std::size_t> Held{0};
std::atomic<std::size_t> Peak{0};

void* Take(std::size_t Size) {
    void* P = std::malloc(Size == 0 ? 1 : Size);
    if (P == nullptr) throw std::bad_alloc();
    const std::size_t Now = Held += malloc_usable_size(P);
    std::size_t Old = Peak.load();
    while (Now > Old && !Peak.compare_exchange_weak(Old, Now)) {
    }
    return P;
}

void Give(void* P) {
    if (P == nullptr) return;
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

} // namespace tessarin::bench

void* operator new(std::size_t Size) {
    return tessarin::bench::Take(Size);
}
void* operator new[](std::size_t Size) {
    return tessarin::bench::Take(Size);
}
void operator delete(void* P) noexcept {
    tessarin::bench::Give(P);
}
void operator delete[](void* P) noexcept {
    tessarin::bench::Give(P);
}
void operator delete(void* P, std::size_t) noexcept {
    tessarin::bench::Give(P);
}
void operator delete[](void* P, std::size_t) noexcept {
    tessarin::bench::Give(P);
}
