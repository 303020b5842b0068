// The floating-point control state of a thread: the x87 control word
// (precision and rounding of every element operation) and the SSE control
// and status register (rounding of the double conversions a table of minors
// makes, denormals kept or flushed).
//
// Every element result depends on it, and nothing guarantees that a new
// thread starts with its creator's: a thread that computes for another one
// takes the other's state first, so that it computes bit for bit what that
// thread would have computed itself.
//
//   const TFloatControl C = CurrentFloatControl();   // on the asking thread
//   std::thread T([C] { SetFloatControl(C); ... });   // the same results
#pragma once

#include <cstdint>

#if !defined(__x86_64__) && !defined(__i386__)
#error "Tessarin's element type is the x87 extended real: the engine needs an x86 processor"
#endif

namespace tessarin {

struct TFloatControl {
    uint16_t X87 = 0x037F; // 64-bit significands, round to nearest, faults masked
    uint32_t Sse = 0x1F80; // round to nearest, faults masked, no flushing
};

inline TFloatControl CurrentFloatControl() {
    TFloatControl C;
    __asm__ volatile("fnstcw %0" : "=m"(C.X87));
    C.Sse = __builtin_ia32_stmxcsr();
    return C;
}

// Takes C's precision, rounding and masks; the status flags of the SSE
// register are cleared, as they carry no setting.
inline void SetFloatControl(const TFloatControl& C) {
    constexpr uint32_t SseFlags = 0x3F;
    __asm__ volatile("fldcw %0" : : "m"(C.X87));
    __builtin_ia32_ldmxcsr(C.Sse & ~SseFlags);
}

inline bool operator==(const TFloatControl& A, const TFloatControl& B) {
    return A.X87 == B.X87 && (A.Sse & ~0x3FU) == (B.Sse & ~0x3FU);
}

} // namespace tessarin
