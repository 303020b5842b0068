/*
 * Turns the digits, shape and exponent that Add gathered into an element, applying the sign last.
 */
#include "text/TokenValue.h"

#include "text/ExactScale.h"

namespace tessarin::detail {

bool TTokenValue::TryValue(Element& Out) const {
    if (FDigits.Overflowed()) return false;
    const Element M = FDigits.Value();
    if (FShape.Broken()) {
        Out = M;
        return true;
    }
    if (FSigned && !FShape.Digit() && !FShape.Point()) {
        Out = 0; // a sign alone
        return true;
    }
    // For "2.5E-7", M is 25 and Power is -7 - 1 = -8.
    const int64_t Power = FExponent.Value() - FFraction; // 0 without an exponent
    Element R = 0;
    if (!ScaleByPowerOfTen(M, Power, R)) return false;
    Out = FNegative ? -R : R;
    return true;
}

} // namespace tessarin::detail
