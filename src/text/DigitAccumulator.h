// Gathers decimal digits into a whole number the way both readers of number
// text do: N := N * 10 + digit, each product and each sum rounded to the
// element format on its own. Up to 2^64 this is plain integer arithmetic
// (every step is exact there); beyond it the element format takes over.
//   digits 1 2 3 -> 123;  twenty 9s -> 99999999999999999999 rounded to 64 bits
//   4933 digits 9 -> Overflowed()
#pragma once

#include "matrix/Element.h"

#include <cstdint>

namespace tessarin::detail {

class TDigitAccumulator {
public:
    void Add(int Digit) {
        if (!FWide) {
            if (FExact <= ExactLimit) {
                FExact = FExact * 10 + uint64_t(Digit);
                return;
            }
            FWide = true;
            FValue = Element(FExact);
        }
        if (FOverflowed) return;
        FValue = FValue * 10;
        FValue = FValue + Digit;
        if (__builtin_isinf(FValue)) FOverflowed = true;
    }

    // True once a step went beyond the element range; the value is then lost.
    bool Overflowed() const { return FOverflowed; }
    // The number gathered so far (not meaningful once Overflowed()).
    Element Value() const { return FWide ? FValue : Element(FExact); }

private:
    // Largest N for which N * 10 + 9 still fits in 64 bits.
    static constexpr uint64_t ExactLimit = (UINT64_MAX - 9) / 10;

    uint64_t FExact = 0;
    Element FValue = 0;
    bool FWide = false;
    bool FOverflowed = false;
};

} // namespace tessarin::detail
