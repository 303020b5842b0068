/*
 * Turns arithmetic faults into exceptions, choosing the division error by dividend.
 */
#include "matrix/Element.h"

namespace tessarin {

void RaiseOverflow() {
    throw EOverflow();
}

void RaiseDivideFault(Element Dividend) {
    if (Dividend == 0) throw EInvalidOp();
    throw EZeroDivide();
}

} // namespace tessarin
