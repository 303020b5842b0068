// Helpers for building matrices in tests and comparing elements bit for bit.
#pragma once

#include "matrix/Matrix.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <random>
#include <string>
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

// A matrix whose every store slot holds 99, to see which elements change.
inline TMatrix Filled(int ACols, int ARows) {
    TMatrix M;
    for (auto& Column : M.FData)
        for (Element& X : Column)
            X = 99;
    M.FCols = ACols;
    M.FRows = ARows;
    return M;
}

// An order-N matrix of mantissas drawn evenly from [-1, 1), the same for a
// seed, each times Factor.
inline TMatrix RandomMatrix(int N, unsigned Seed, Element Factor) {
    std::mt19937_64 R(Seed);
    std::uniform_real_distribution<double> U(-1, 1);
    TMatrix A;
    A.SetSize(N, N, true);
    for (int c = 0; c < N; ++c)
        for (int r = 0; r < N; ++r)
            A.FData[c][r] = Element(U(R)) * Factor;
    return A;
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

// An element as a failure message shows it: its value to 21 digits and its
// bit pattern, so that -0 and +0 or neighbours that print alike differ.
//   1.5L -> "1.5 [3fff c000000000000000]"
inline std::string Describe(Element X) {
    const Bits B = BitsOf(X);
    char Text[96];
    std::snprintf(Text, sizeof Text, "%.21Lg [%02x%02x %02x%02x%02x%02x%02x%02x%02x%02x]", X,
                  B.B[9], B.B[8], B.B[7], B.B[6], B.B[5], B.B[4], B.B[3], B.B[2], B.B[1], B.B[0]);
    return Text;
}

// Success when A and B have the same 80 bits; otherwise says both.
inline testing::AssertionResult SameBits(Element A, Element B) {
    if (BitsOf(A) == BitsOf(B)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << Describe(A) << " differs from " << Describe(B);
}

// Success when both matrices have the same counts and bit-identical in-use
// elements; otherwise names the counts or the first differing element
// (column by column, rows ascending).
inline testing::AssertionResult SameMatrix(const TMatrix& A, const TMatrix& B) {
    if (A.FCols != B.FCols || A.FRows != B.FRows)
        return testing::AssertionFailure()
               << "the sizes differ: " << A.FCols << " x " << A.FRows << " (cols x rows) against "
               << B.FCols << " x " << B.FRows;
    for (int c = 0; c < A.FCols; ++c)
        for (int r = 0; r < A.FRows; ++r)
            if (!(BitsOf(A.FData[c][r]) == BitsOf(B.FData[c][r])))
                return testing::AssertionFailure()
                       << "element (col " << c << ", row " << r << ") is "
                       << Describe(A.FData[c][r]) << ", expected " << Describe(B.FData[c][r]);
    return testing::AssertionSuccess();
}

} // namespace tessarin::test
