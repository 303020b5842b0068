// Determinant, cofactor, adjoint and inverse by cofactor expansion down the
// first column, with the closed forms for orders 1 to 3.
//
// Orders 4 and up are expanded through tables of minors (MinorTables.h): each
// distinct minor of the expansion is computed once, with the operations of
// the plain recursion, so every value, every fault and every state after a
// fault is that of the plain recursion, in about n * 2^n operations instead
// of n!.
#include "matrix/ClosedForms.h"
#include "matrix/Matrix.h"
#include "matrix/MinorTables.h"

#include <algorithm>

namespace tessarin {

namespace {

// The determinant of the leading order x order block of A.
Element SquareDeterminant(const TMatrix& A, int Order) {
    auto E = [&](int c, int r) { return A.FData[c][r]; };
    switch (Order) {
    case 1:
        return A.FData[0][0];
    case 2:
        return Det2(E);
    case 3:
        return Det3(E);
    default:
        break;
    }
    if (Order <= 0) return 0;
    TMinorTable T = FirstMinorTable(A, Order, Order - 3, Order - 2, Order - 1);
    for (int k = 4; k <= Order; ++k)
        T = NextMinorTable(A, Order, Order - k, T);
    return T.Values[0];
}

Element Signed(Element D, int Parity) {
    return Parity % 2 == 0 ? D : -D;
}

// Column J of the adjoint, T(i, J) = Cofactor(J, i), from the table of the
// order N - 1 minors without column J.
void StoreAdjointColumn(TMatrix& T, int N, int J, const TMinorTable& Top) {
    for (int i = 0; i < N; ++i)
        T.FData[i][J] = Signed(Top.Values[N - 1 - i], i + J);
}

// Raises a table of the minors without column J to order N - 1. Above the
// order of T, those minors keep column N - 1 - k in front (k their order).
TMinorTable RaiseToTop(const TMatrix& A, int N, TMinorTable T) {
    for (int k = T.Order + 1; k <= N - 1; ++k)
        T = NextMinorTable(A, N, N - 1 - k, T);
    return T;
}

// The adjoint of A (order N >= 4) into T, and with Det its determinant.
//
// The minors of order k without column J keep the last k columns but J. For
// k <= N - 1 - J those are the last k columns of A: the determinant's own
// table serves. Above it, column J needs tables of its own, which are built,
// used and freed in turn. The determinant's tables are raised one order at a
// time, serving column J = N - 1 - k at order k, so that only one of them is
// alive at a time.
void ExpandAdjoint(const TMatrix& A, int N, TMatrix& T, Element* Det) {
    T.SetSize(N, N, true);
    // Columns J >= N - 3 share no table with the determinant.
    for (int J = N - 1; J >= std::max(1, N - 3); --J) {
        int Cols[3];
        int Count = 0;
        for (int c = N - 4; c < N; ++c)
            if (c != J) Cols[Count++] = c;
        StoreAdjointColumn(T, N, J,
                           RaiseToTop(A, N, FirstMinorTable(A, N, Cols[0], Cols[1], Cols[2])));
    }
    TMinorTable Shared = FirstMinorTable(A, N, N - 3, N - 2, N - 1);
    for (int k = 3; k < N - 1; ++k) {
        const int J = N - 1 - k;
        StoreAdjointColumn(T, N, J, RaiseToTop(A, N, NextMinorTable(A, N, J - 1, Shared)));
        Shared = NextMinorTable(A, N, N - 1 - k, Shared);
    }
    StoreAdjointColumn(T, N, 0, Shared);
    if (Det != nullptr) *Det = NextMinorTable(A, N, 0, Shared).Values[0];
}

// The adjoint of a square matrix of order 0 or >= 2, into T.
void BuildAdjoint(const TMatrix& A, TMatrix& T, Element* Det) {
    const int N = A.FCols;
    if (N >= 4) {
        ExpandAdjoint(A, N, T, Det);
        return;
    }
    T.SetSize(N, N, true);
    for (int c = 0; c < N; ++c)
        for (int r = 0; r < N; ++r)
            T.FData[c][r] = A.Cofactor(r, c);
    if (Det != nullptr) *Det = SquareDeterminant(A, N);
}

} // namespace

Element TMatrix::Determinant() const {
    if (!IsSquare()) throw EMatrixError("Matrix must be square to calculate determinant");
    return SquareDeterminant(*this, FCols);
}

Element TMatrix::Cofactor(int ACol, int ARow) const {
    TMatrix T;
    T.SetSize(FCols - 1, FRows - 1, true);
    int k = 0;
    for (int r = 0; r < FRows; ++r) {
        if (r == ARow) continue;
        int m = 0;
        for (int c = 0; c < FCols; ++c) {
            if (c == ACol) continue;
            T.FData[m][k] = FData[c][r];
            ++m;
        }
        ++k;
    }
    return Signed(SquareDeterminant(T, T.FCols), ACol + ARow);
}

void TMatrix::Adjoint() {
    if (!IsSquare()) throw EMatrixError("Matrix must be square to calculate adjoint");
    if (FCols == 1) {
        FData[0][0] = 1;
        return;
    }
    TMatrix T;
    BuildAdjoint(*this, T, nullptr);
    T.CopyTo(*this);
}

void TMatrix::Invert() {
    if (!IsSquare()) throw EMatrixError("Matrix must be square to calculate inverse");
    if (FCols == 1) {
        FData[0][0] = ElementDiv(1, FData[0][0]);
        return;
    }
    TMatrix T;
    Element D;
    BuildAdjoint(*this, T, &D);
    FData[0][0] = D;
    SetSize(1, 1, false);
    T.ScalarDivide(*this);
    T.CopyTo(*this);
}

} // namespace tessarin
