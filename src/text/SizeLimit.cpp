/*
 * Brings 64-bit tallies down to a matrix's 32-bit counts: SaturatedCount narrows them, then
 * LimitToMaxSize cuts them.
 */
#include "text/SizeLimit.h"

#include <string>

namespace tessarin {

int32_t SaturatedCount(uint64_t V) {
    // Comparing in 64 bits keeps 2^32 + 5 from narrowing to 5.
    return V > uint64_t(INT32_MAX) ? INT32_MAX : int32_t(V);
}

void LimitToMaxSize(TMatrix& M, const TWarningHook& Warn) {
    if (M.FCols > MaxSize) {
        if (Warn) Warn("Number of columns is limited to " + std::to_string(MaxSize));
        M.FCols = MaxSize;
    }
    if (M.FRows > MaxSize) {
        if (Warn) Warn("Number of rows is limited to " + std::to_string(MaxSize));
        M.FRows = MaxSize;
    }
}

} // namespace tessarin
