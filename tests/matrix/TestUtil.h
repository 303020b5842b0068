// Helpers for building matrices in tests and comparing elements bit for bit.
#pragma once

#include "matrix/Matrix.h"

#include <cstring>
#include <initializer_list>
#include <vector>

namespace tessarin::test {

// A matrix from its rows, as written on paper: {{1, 2}, {3, 4}}.
inline TMatrix FromRows(std::initializer_list<std::initializer_list<Element>> Rows) {
    TMatrix M;
    const int R = static_cast<int>(Rows.size());
    const int C = R == 0 ? 0 : static_cast<int>(Rows.begin()->size());
    M.SetSize(C, R, true);
    int r = 0;
    for (auto& Row : Rows) {
        int c = 0;
        for (Element X : Row)
            M.FData[c++][r] = X;
        ++r;
    }
    return M;
}

// The 80 significant bits of an element (sign, exponent, significand).
struct Bits {
    unsigned char B[10];
    bool operator==(const Bits& O) const { return std::memcmp(B, O.B, 10) == 0; }
};

inline Bits BitsOf(Element X) {
    Bits R;
    std::memcpy(R.B, &X, 10);
    return R;
}

inline bool SameBits(Element A, Element B) { return BitsOf(A) == BitsOf(B); }

// True when both matrices have the same counts and bit-identical in-use elements.
inline bool SameMatrix(const TMatrix& A, const TMatrix& B) {
    if (A.FCols != B.FCols || A.FRows != B.FRows)
        return false;
    for (int c = 0; c < A.FCols; ++c)
        for (int r = 0; r < A.FRows; ++r)
            if (!SameBits(A.FData[c][r], B.FData[c][r]))
                return false;
    return true;
}

} // namespace tessarin::test
