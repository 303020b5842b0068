// Matrices of certified decimals, as the factorizations and matrix functions
// hand them to the layers above.
#pragma once

#include "analysis/FractionText.h"

namespace tessarin {

// A matrix of numbers each correctly rounded to 15 significant digits and
// certified, as text in the general format with "." as the point
// ("0.707106781186548", "-1.5E-7", "2"; an exact zero is "0"). It has the
// layout of TFractionMatrix (row by row), so PlainText and LatexText write it.
using TDecimalMatrix = TFractionMatrix;

} // namespace tessarin
