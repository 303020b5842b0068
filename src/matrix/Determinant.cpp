// Determinant, cofactor, adjoint and inverse by cofactor expansion down the
// first column.
//
// This is the plain recursive expansion. It is exact to the letter but costs
// n! work; see the memoised evaluation for larger orders.
#include "matrix/Matrix.h"

namespace tessarin {

namespace {

Element Det2(const TMatrix& A) {
    const Element P = ElementMul(A.FData[0][0], A.FData[1][1]);
    const Element Q = ElementMul(A.FData[0][1], A.FData[1][0]);
    return ElementSub(P, Q);
}

Element Term3(Element X, Element Y, Element Z) { return ElementMul(ElementMul(X, Y), Z); }

Element Det3(const TMatrix& A) {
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
    case 1: return A.FData[0][0];
    case 2: return Det2(A);
    case 3: return Det3(A);
    default: break;
    }
    Element S = 0;
    for (int r = 0; r < A.FRows; ++r)
        S = ElementAdd(S, ElementMul(A.Cofactor(0, r), A.FData[0][r]));
    return S;
}

// The adjoint of a square matrix of order 0 or >= 2, into T.
void BuildAdjoint(const TMatrix& A, TMatrix& T) {
    const int N = A.FCols;
    T.SetSize(N, N, true);
    for (int c = 0; c < N; ++c)
        for (int r = 0; r < N; ++r)
            T.FData[c][r] = A.Cofactor(r, c);
}

} // namespace

Element TMatrix::Determinant() const {
    if (!IsSquare())
        throw EMatrixError("Matrix must be square to calculate determinant");
    return SquareDeterminant(*this);
}

Element TMatrix::Cofactor(int ACol, int ARow) const {
    TMatrix T;
    T.SetSize(FCols - 1, FRows - 1, true);
    int k = 0;
    for (int r = 0; r < FRows; ++r) {
        if (r == ARow)
            continue;
        int m = 0;
        for (int c = 0; c < FCols; ++c) {
            if (c == ACol)
                continue;
            T.FData[m][k] = FData[c][r];
            ++m;
        }
        ++k;
    }
    const Element D = SquareDeterminant(T);
    return (ACol + ARow) % 2 == 0 ? D : -D;
}

void TMatrix::Adjoint() {
    if (!IsSquare())
        throw EMatrixError("Matrix must be square to calculate adjoint");
    if (FCols == 1) {
        FData[0][0] = 1;
        return;
    }
    TMatrix T;
    BuildAdjoint(*this, T);
    T.CopyTo(*this);
}

void TMatrix::Invert() {
    if (!IsSquare())
        throw EMatrixError("Matrix must be square to calculate inverse");
    if (FCols == 1) {
        FData[0][0] = ElementDiv(1, FData[0][0]);
        return;
    }
    TMatrix T;
    BuildAdjoint(*this, T);
    const Element D = SquareDeterminant(*this);
    FData[0][0] = D;
    SetSize(1, 1, false);
    T.ScalarDivide(*this);
    T.CopyTo(*this);
}

} // namespace tessarin
