// One certified eigenvalue: its real and imaginary part, each correctly
// rounded to 15 significant digits. A value of its own, so that the rounding
// (CertifiedRounding.h) and the eigenvalues (Eigenvalues.h) share it without
// either including the other.
#pragma once

#include "analysis/DecimalRounding.h"

namespace tessarin {

// Im is zero for a real eigenvalue.
struct TEigenvalue {
    TDecimal Re;
    TDecimal Im;
};

} // namespace tessarin
