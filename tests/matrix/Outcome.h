// What an engine operation gave, for comparing two ways of computing it: its
// value and the matrix afterwards, or the fault it raised (type and message)
// and the matrix afterwards.
#pragma once

#include "TestUtil.h"
#include "base/Errors.h"
#include "matrix/Matrix.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>

namespace tessarin::test {

struct TOutcome {
    std::string Fault;
    Element Value = 0;
    TMatrix After;
};

// Runs Operation on a copy of A.
inline TOutcome Outcome(TMatrix A, const std::function<Element(TMatrix&)>& Operation) {
    TOutcome O;
    try {
        O.Value = Operation(A);
    } catch (const EError& E) {
        O.Fault = std::string(typeid(E).name()) + " " + E.what();
    }
    O.After = A;
    return O;
}

// Same fault, same value bits and the same matrix afterwards.
inline void ExpectSame(const TOutcome& Got, const TOutcome& Want, const std::string& What) {
    EXPECT_EQ(Got.Fault, Want.Fault) << What;
    EXPECT_TRUE(SameBits(Got.Value, Want.Value)) << What;
    EXPECT_TRUE(SameMatrix(Got.After, Want.After)) << What;
}

} // namespace tessarin::test
