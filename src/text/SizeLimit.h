// The size a text reader gives its matrix. Readers tally rows, columns and
// tokens in 64 bits; a matrix holds 32-bit counts of at most MaxSize. Both
// readers (matrix text and tables) cut the same way and warn in the same
// words.
#pragma once

#include "base/Warning.h"
#include "matrix/Matrix.h"

#include <cstdint>

namespace tessarin {

// A tally as a count: V itself, or 2^31 - 1 when V is larger.
//   SaturatedCount(7) -> 7;  SaturatedCount(1ull << 40) -> 2147483647
int32_t SaturatedCount(uint64_t V);

// Cuts M's counts to MaxSize, columns first, and tells Warn (when set) of
// each count it cut: "Number of columns is limited to 20", then "Number of
// rows is limited to 20". Counts within the limit are left as they are.
void LimitToMaxSize(TMatrix& M, const TWarningHook& Warn);

} // namespace tessarin
