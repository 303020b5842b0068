// The FLINT values inside TExactNumber and TExactMatrix: for the exact
// layer's own sources only.
#pragma once

#include "exact/ExactMatrix.h"
#include "exact/ExactNumber.h"
#include "exact/Flint.h"

namespace tessarin {

struct TExactNumber::TImpl {
    TExactDomain Domain = TExactDomain::Rational;
    flint::TFmpq Q; // canonical: lowest terms, positive denominator
};

struct TExactMatrix::TImpl {
    TImpl(long Rows, long Cols) : Q(Rows, Cols) {}
    TExactDomain Domain = TExactDomain::Rational;
    flint::TFmpqMat Q; // every entry canonical
};

} // namespace tessarin
