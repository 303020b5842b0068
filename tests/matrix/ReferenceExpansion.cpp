/*
 * Computes determinants by plain recursion down the first column, and cofactors, adjoint and
 * inverse from them, as the yardstick for the engine's results. SquareDeterminant and
 * ReferenceCofactor call each other until order 3 or less, where written-out formulas end the
 * recursion. Results are compared bit for bit, so the order of operations matters as much as the
 * algebra.
 */
#include "ReferenceExpansion.h"

namespace tessarin::test {

namespace {

Element Det2(const TMatrix& A) {
    const Element P = ElementMul(A.FData[0][0], A.FData[1][1]);
    const Element Q = ElementMul(A.FData[0][1], A.FData[1][0]);
    return ElementSub(P, Q);
}

// The grouping (X * Y) * Z is fixed; another one could round or overflow differently.
Element Term3(Element X, Element Y, Element Z) {
    return ElementMul(ElementMul(X, Y), Z);
}

Element Det3(const TMatrix& A) {
    // Indices are column first, then row.
    const auto& e = A.FData;
    Element S = Term3(e[0][0], e[1][1], e[2][2]);
    S = ElementSub(S, Term3(e[0][0], e[1][2], e[2][1]));
    S = ElementAdd(S, Term3(e[0][1], e[1][2], e[2][0]));
    S = ElementSub(S, Term3(e[0][1], e[1][0], e[2][2]));
    S = ElementAdd(S, Term3(e[0][2], e[1][0], e[2][1]));
    S = ElementSub(S, Term3(e[0][2], e[1][1], e[2][0]));
    return S;
}

Element SquareDeterminant(const TMatrix& A) {
    switch (A.FCols) {
    case 1:
        return A.FData[0][0];
    case 2:
        return Det2(A);
    case 3:
        return Det3(A);
    default:
        break;
    }
    // Order 0 also lands here and gives +0, as there are no rows to add. The cofactor already
    // carries its sign, so terms are just added, from row 0 down.
    Element S = 0;
    for (int r = 0; r < A.FRows; ++r)
        S = ElementAdd(S, ElementMul(ReferenceCofactor(A, 0, r), A.FData[0][r]));
    return S;
}

void BuildAdjoint(const TMatrix& A, TMatrix& T) {
    const int N = A.FCols;
    T.SetSize(N, N, true);
    // Swapping c and r in the call transposes the cofactors. T must not be A, which is read until
    // the last entry.
    for (int c = 0; c < N; ++c)
        for (int r = 0; r < N; ++r)
            T.FData[c][r] = ReferenceCofactor(A, r, c);
}

} // namespace

Element ReferenceDeterminant(const TMatrix& A) {
    if (A.FCols != A.FRows) throw EMatrixError("Matrix must be square to calculate determinant");
    return SquareDeterminant(A);
}

Element ReferenceCofactor(const TMatrix& A, int ACol, int ARow) {
    TMatrix T;
    T.SetSize(A.FCols - 1, A.FRows - 1, true);
    // k and m number the kept rows and columns in the minor, closing the gap at ARow and ACol.
    int k = 0;
    for (int r = 0; r < A.FRows; ++r) {
        if (r == ARow) continue;
        int m = 0;
        for (int c = 0; c < A.FCols; ++c) {
            if (c == ACol) continue;
            T.FData[m][k] = A.FData[c][r];
            ++m;
        }
        ++k;
    }
    const Element D = SquareDeterminant(T);
    // Negating, not subtracting from zero, turns a +0 minor into -0.
    return (ACol + ARow) % 2 == 0 ? D : -D;
}

void ReferenceAdjoint(TMatrix& A) {
    if (A.FCols != A.FRows) throw EMatrixError("Matrix must be square to calculate adjoint");
    // The general path would take the determinant of an empty minor and give 0 instead of 1.
    if (A.FCols == 1) {
        A.FData[0][0] = 1;
        return;
    }
    TMatrix T;
    BuildAdjoint(A, T);
    T.CopyTo(A);
}

void ReferenceInvert(TMatrix& A) {
    if (A.FCols != A.FRows) throw EMatrixError("Matrix must be square to calculate inverse");
    if (A.FCols == 1) {
        A.FData[0][0] = ElementDiv(1, A.FData[0][0]);
        return;
    }
    TMatrix T;
    BuildAdjoint(A, T);
    // A is still intact here, so an overflow in the adjoint or the determinant leaves it
    // unchanged.
    const Element D = SquareDeterminant(A);
    // From here A serves as the 1x1 divisor. If the division faults, A stays that way: {1, 2}, {2,
    // 4} leaves a single 0.
    A.FData[0][0] = D;
    A.SetSize(1, 1, false);
    T.ScalarDivide(A);
    T.CopyTo(A);
}

} // namespace tessarin::test
