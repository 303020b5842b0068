#include "text/TokenValue.h"

#include "text/ExactScale.h"

namespace tessarin::detail {

Element TTokenValue::Value() const {
    const Element M = FDigits.Value();
    if (FStopped) return M;
    if (FSigned && !FAnyAfterSign) return 0;
    Element R = M;
    // A division never overflows, so this cannot fail.
    ScaleByPowerOfTen(M, -FFraction, R);
    return FNegative ? -R : R;
}

} // namespace tessarin::detail
