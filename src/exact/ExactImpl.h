// The FLINT values inside TExactNumber and TExactMatrix: for the exact
// layer's own sources only.
#pragma once

#include "exact/Calcium.h"
#include "exact/ExactMatrix.h"
#include "exact/ExactNumber.h"
#include "exact/Flint.h"

#include <memory>
#include <vector>

namespace tessarin {

struct TExactNumber::TImpl {
    TExactDomain Domain = TExactDomain::Rational;
    flint::TFmpq Q; // Rational: canonical, lowest terms, positive denominator
    // Any other domain: the number (Q is then 0). Made only then, so that a
    // rational costs no more than it did.
    std::unique_ptr<calcium::TQqbar> A;
};

struct TExactMatrix::TImpl {
    TImpl(long Rows, long Cols) : Q(Rows, Cols) {}
    TExactDomain Domain = TExactDomain::Rational;
    flint::TFmpqMat Q; // Rational: every entry canonical; otherwise zeros
    // Any other domain: the entries row by row, A[r * Cols + c].
    std::vector<calcium::TQqbar> A;
};

} // namespace tessarin
