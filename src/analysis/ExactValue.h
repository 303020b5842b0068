// Exact rational matrices as the analysis's fraction texts. The exact value
// of number text and the nearest element (NormalFormToRational,
// ExactTextToRational, RationalToElement, ...) are the exact layer's,
// exact/Rational.h.
#pragma once

#include "analysis/Flint.h"
#include "analysis/FractionText.h"
#include "exact/Rational.h"

namespace tessarin {

// The matrix's entries as RationalText, row by row.
[[nodiscard]] TFractionMatrix FractionsOf(const flint::TFmpqMat& M);

} // namespace tessarin
