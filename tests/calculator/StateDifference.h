// Comparing two calculator states in a test, naming what differs.
#pragma once

#include "calculator/CalculatorState.h"
#include "matrix/TestUtil.h"

#include <string>
#include <utility>

namespace tessarin::test {

// Names the first register, grid cell or field where two states differ.
inline std::string Difference(const TCalculatorState& A, const TCalculatorState& B) {
    // Pointers to members let one loop serve the three registers; the names are only for the
    // message.
    const std::pair<const char*, const TMatrix TCalculatorState::*> Registers[] = {
        {"FCurrent", &TCalculatorState::Current},
        {"FAccumulator", &TCalculatorState::Accumulator},
        {"FMemory", &TCalculatorState::Memory},
    };
    for (const auto& [Name, Register] : Registers) {
        const TMatrix& MA = A.*Register;
        const TMatrix& MB = B.*Register;
        if (MA.FCols != MB.FCols || MA.FRows != MB.FRows) return std::string(Name) + " size";
        // The whole store is compared, not just FCols x FRows, so a value left outside the visible
        // size counts as a difference too.
        for (int c = 0; c < StoreSize; ++c)
            for (int r = 0; r < StoreSize; ++r)
                if (!SameBits(MA.FData[c][r], MB.FData[c][r]))
                    return std::string(Name) + " element (" + std::to_string(c) + ", " +
                           std::to_string(r) + ")";
    }
    if (A.Operation != B.Operation) return "FOperation";
    if (A.Status != B.Status) return "status \"" + A.Status + "\" vs \"" + B.Status + "\"";
    if (A.GridCols != B.GridCols || A.GridRows != B.GridRows) return "grid size";
    // The grid sizes were compared first, since the same flat index names the same cell only in
    // grids of equal size.
    for (std::size_t i = 0; i < A.Cells.size(); ++i)
        if (A.Cells[i] != B.Cells[i])
            return "cell " + std::to_string(i) + " \"" + A.Cells[i] + "\" vs \"" + B.Cells[i] +
                   "\"";
    if (A.ColsValue != B.ColsValue || A.RowsValue != B.RowsValue) return "spin edits";
    // Empty means equal. Comparing with "" makes a failed test print where the states differ.
    return "";
}

// Being a macro, it reports a failure at the caller's line. Difference is looked up there, so the
// caller must be able to see tessarin::test.
#define EXPECT_SAME_STATE(A, B) EXPECT_EQ(Difference(A, B), "")

} // namespace tessarin::test
