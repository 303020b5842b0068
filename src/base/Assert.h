// TESSARIN_ASSERT: checks a precondition that a header states.
//
// The checks are compiled in when TESSARIN_ASSERTIONS is defined, whatever
// NDEBUG says: the sanitizer test build defines it, so every test run checks
// every stated contract; a Release build compiles them out and does not
// evaluate the condition. A failed check names the condition and its place on
// standard error and aborts: a broken contract is a bug of ours, never a
// user's error, so it is not an exception.
//   TESSARIN_ASSERT(B != 0);   // "Tessarin: BigNum.cpp:42: assertion failed: B != 0"
#pragma once

#include <cstdio>
#include <cstdlib>

namespace tessarin::detail {

[[noreturn]] inline void AssertionFailed(const char* Condition, const char* File, int Line) {
    std::fprintf(stderr, "Tessarin: %s:%d: assertion failed: %s\n", File, Line, Condition);
    std::abort();
}

} // namespace tessarin::detail

#if defined(TESSARIN_ASSERTIONS)
#define TESSARIN_ASSERT(Condition)                                                                 \
    ((Condition) ? static_cast<void>(0)                                                            \
                 : ::tessarin::detail::AssertionFailed(#Condition, __FILE__, __LINE__))
#else
#define TESSARIN_ASSERT(Condition) static_cast<void>(sizeof(!(Condition)))
#endif
