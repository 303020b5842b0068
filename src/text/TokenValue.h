// TTokenValue: the value of one matrix text token, taken a character at a
// time, so that a token of any length can be read in pieces without being
// stored. TokenToElement and the matrix text reader both use it.
//
// The rules: an optional leading sign; digits; at most one point followed by
// digits. A well-formed token gives its digits, gathered into one whole
// number, divided by 10^(digits after the point) and given its sign. At the
// first character that breaks these rules (a later sign, a second point, any
// non-number character) the token's value becomes the whole number gathered
// so far, sign and point disregarded, and the rest is passed over. A sign
// alone is 0.
//   "-2.5" -> -2.5;  "-." -> -0;  "-" -> 0;  "1.5-2" -> 15;  "--5" -> 0
#pragma once

#include "text/DigitAccumulator.h"

#include <cstdint>

namespace tessarin::detail {

class TTokenValue {
public:
    void Add(char C) {
        if (FState == TState::Done) return;
        if (C >= '0' && C <= '9') {
            FDigits.Add(C - '0');
            FFraction += FState == TState::Fraction ? 1 : 0;
            FAnyAfterSign = true;
            if (FDigits.Overflowed()) FState = TState::Done;
            FStarted = true;
            return;
        }
        if (C == '.' && FState == TState::Whole) {
            FState = TState::Fraction;
            FAnyAfterSign = true;
            FStarted = true;
            return;
        }
        if ((C == '+' || C == '-') && !FStarted) {
            FNegative = C == '-';
            FSigned = true;
            FStarted = true;
            return;
        }
        FState = TState::Done;
        FStopped = true;
        FStarted = true;
    }

    // True when gathering the digits went beyond the element range: the
    // token's value is then the overflow fault.
    bool Overflowed() const { return FDigits.Overflowed(); }

    // The token's value; meaningful only when !Overflowed().
    Element Value() const;

private:
    enum class TState : uint8_t { Whole, Fraction, Done };

    TDigitAccumulator FDigits;
    int64_t FFraction = 0; // digits after the point
    TState FState = TState::Whole;
    bool FStarted = false;
    bool FSigned = false;
    bool FNegative = false;
    bool FAnyAfterSign = false;
    bool FStopped = false; // a character broke the rules
};

} // namespace tessarin::detail
