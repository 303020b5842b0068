// How large an exact value Tessarin keeps, and what passing the limits means.
//
// FLINT and GMP end the program when an allocation fails, and their long
// operations cannot be interrupted, so sizes are checked before the work
// starts: an exact value within these limits takes at most about a second
// for any one operation of ExactMatrix.h at order 20 and a few megabytes of
// memory. A result beyond them is not computed: the operation raises
// EExactLimit, and whoever keeps the value (the calculator's registers) marks
// it unknown. Nothing is ever rounded to stay within them.
#pragma once

#include "base/Errors.h"

#include <cstddef>

namespace tessarin {

// The size measure of an exact matrix (TExactMatrix::CostBits): about the
// bits of the determinant of the integer matrix FLINT makes by clearing each
// row's denominators (the sum over rows of each row's longest scaled entry)
// plus the bits of the product of those denominators. 20 x 20 numbers of 15
// digits measure about 2300, 20 x 20 at E-300 about 22000. The analysis
// refuses its exact answers at the same figure (TAnalysis::MaxSizeBits).
constexpr long MaxExactCostBits = 50000;

// The longest number text whose exact value is taken: digits of the
// mantissa plus the magnitude of the power of ten it is scaled by, for p and
// for q of a fraction alike. "1E-4951", the smallest denormal's neighbour,
// and 20-digit integers lie well within it; a million-digit numerator does not.
constexpr std::size_t MaxExactTextDigits = 10000;

// The longest an exact value of a command may take before it is given up as
// unknown, in seconds; checked by whoever runs the work on its own thread.
constexpr double MaxExactSeconds = 2.0;

// An exact result that would pass the limits above. what() says which.
class EExactLimit : public EError {
public:
    using EError::EError;
};

} // namespace tessarin
