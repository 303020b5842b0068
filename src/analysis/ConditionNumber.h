// The 1-norm condition number of an exact regular matrix, from the matrix and
// its inverse (both already known: nothing is inverted here).
#pragma once

#include "analysis/Flint.h"

#include <functional>

namespace tessarin {

// ||A||_1 ||Inverse||_1, each norm the largest column sum of magnitudes.
// Poll runs per column. Precondition: A and Inverse square, the same order.
//   [1 2 / 3 4], [-2 1 / 3/2 -1/2] -> 6 x 7/2 = 21
void OneNormCondition(fmpq* Result, const fmpq_mat_struct* A, const fmpq_mat_struct* Inverse,
                      const std::function<void()>& Poll);

} // namespace tessarin
