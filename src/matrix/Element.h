// The element type and its arithmetic.
//
// An element is the 80-bit extended real: 64-bit significand, 15-bit exponent.
// Each operation below is rounded once (to nearest, ties to even) and stores
// nothing when it faults: a result that overflows raises EOverflow, a non-zero
// value divided by zero raises EZeroDivide, zero divided by zero raises
// EInvalidOp. Results below the normal range become denormals or zero quietly.
//
// Faults are found by testing operands and results, never by traps: since no
// element ever holds an infinity or a NaN, an infinite result is exactly an
// overflow. Examples:
//   ElementMul(2, 3)                 -> 6
//   ElementMul(LDBL_MAX, 2)          -> throws EOverflow ("Floating point overflow")
//   ElementDiv(1, -0.0L)             -> throws EZeroDivide
//   ElementDiv(-0.0L, 0)             -> throws EInvalidOp
//   ElementAdd(LDBL_MIN, -LDBL_MIN/2) -> a denormal, no fault
#pragma once

#include "base/Errors.h"

#include <limits>

namespace tessarin {

using Element = long double;

static_assert(
    std::numeric_limits<Element>::digits == 64 &&
        std::numeric_limits<Element>::max_exponent == 16384,
    "Tessarin needs long double to be the 80-bit extended type with a 64-bit significand");

[[noreturn]] void RaiseOverflow();
[[noreturn]] void RaiseDivideFault(Element Dividend);

// Passes a rounded result through, or raises the overflow fault when it is
// out of range.
inline Element CheckedResult(Element R) {
    if (__builtin_isinf(R)) [[unlikely]]
        RaiseOverflow();
    return R;
}

inline Element ElementAdd(Element A, Element B) {
    return CheckedResult(A + B);
}
inline Element ElementSub(Element A, Element B) {
    return CheckedResult(A - B);
}
inline Element ElementMul(Element A, Element B) {
    return CheckedResult(A * B);
}

inline Element ElementDiv(Element A, Element B) {
    if (B == 0) [[unlikely]]
        RaiseDivideFault(A);
    return CheckedResult(A / B);
}

} // namespace tessarin
