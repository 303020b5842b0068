// The closed-form determinants of orders 2 and 3, shared by whole matrices and
// by the order-3 minors at the leaves of larger expansions.
//
// E(c, r) gives the element at column c, row r of the (sub)matrix. Every
// product and sum goes through the checked element arithmetic, so an overflow
// raises EOverflow. Examples:
//   rows [1 2 / 3 4]              -> Det2 = 1*4 - 2*3 = -2
//   rows [2 0 0 / 0 3 0 / 0 0 4]  -> Det3 = 24
#pragma once

#include "matrix/Element.h"

namespace tessarin {

// e(0,0) * e(1,1) - e(0,1) * e(1,0).
template <typename ElementAt> Element Det2(ElementAt E) {
    const Element P = ElementMul(E(0, 0), E(1, 1));
    const Element Q = ElementMul(E(0, 1), E(1, 0));
    return ElementSub(P, Q);
}

// The expansion down the first column, each term's three factors multiplied
// left to right in ascending column order, the six terms combined left to
// right: ((((t1 - t2) + t3) - t4) + t5) - t6.
template <typename ElementAt> Element Det3(ElementAt E) {
    auto Term = [&](int R0, int R1, int R2) {
        return ElementMul(ElementMul(E(0, R0), E(1, R1)), E(2, R2));
    };
    Element S = Term(0, 1, 2);
    S = ElementSub(S, Term(0, 2, 1));
    S = ElementAdd(S, Term(1, 2, 0));
    S = ElementSub(S, Term(1, 0, 2));
    S = ElementAdd(S, Term(2, 0, 1));
    S = ElementSub(S, Term(2, 1, 0));
    return S;
}

} // namespace tessarin
