/*
 * Carries out sizing, copying, transposing and arithmetic on the fixed column-first store. Sizing
 * clamps its counts first, so its loops stay inside the array. Elementwise operations share one
 * visitor that writes straight into the matrix, while the product is built in a temporary and
 * copied back at the end. Addition, subtraction and the scalar operations check sizes before the
 * first write.
 */
#include "matrix/Matrix.h"

#include <algorithm>
#include <utility>

namespace tessarin {

namespace {

int InStore(int Count) {
    return std::clamp(Count, 0, StoreSize);
}

// Visits the in-use positions in loop order (columns outside, rows inside),
// storing each result before the next is computed, so that a fault leaves the
// positions before it new and the rest old.
template <typename Op> void ForEachInUse(TMatrix& A, Op Compute) {
    for (int c = 0; c < A.FCols; ++c)
        for (int r = 0; r < A.FRows; ++r)
            A.FData[c][r] = Compute(c, r);
}

} // namespace

std::string NotSquareMessage(std::string_view What) {
    return "Matrix must be square to calculate " + std::string(What);
}

void RequireSquare(long Cols, long Rows, std::string_view What) {
    if (Cols != Rows) throw EMatrixError(NotSquareMessage(What));
}

void TMatrix::SetSize(int ACols, int ARows, bool Clear) {
    ACols = InStore(ACols);
    ARows = InStore(ARows);
    // With Clear the old block counts as empty, so the first loop below zeroes the whole new
    // block. Otherwise that loop fills the added columns and the second the added rows: growing 2
    // x 2 to 3 x 3 zeroes column 2, then row 2 of columns 0 and 1.
    const int OldCols = Clear ? 0 : FCols;
    const int OldRows = Clear ? 0 : FRows;
    FCols = ACols;
    FRows = ARows;
    for (int c = OldCols; c < ACols; ++c)
        for (int r = 0; r < ARows; ++r)
            FData[c][r] = 0;
    for (int r = OldRows; r < ARows; ++r)
        for (int c = 0; c < OldCols; ++c)
            FData[c][r] = 0;
}

void TMatrix::GetSize(int& ACols, int& ARows) const {
    ACols = FCols;
    ARows = FRows;
}

void TMatrix::CopyTo(TMatrix& Dest) const {
    if (&Dest == this) return;
    for (int c = 0; c < FCols; ++c)
        std::copy_n(FData[c], FRows, Dest.FData[c]);
    Dest.FCols = FCols;
    Dest.FRows = FRows;
}

void TMatrix::MakeUnit(int N) {
    N = InStore(N);
    FCols = N;
    FRows = N;
    for (int c = 0; c < N; ++c)
        std::fill_n(FData[c], N, Element(0));
    for (int i = 0; i < N; ++i)
        FData[i][i] = 1;
}

void TMatrix::Negate() {
    ForEachInUse(*this, [&](int c, int r) { return -FData[c][r]; });
}

void TMatrix::Transpose() {
    // Swapping over the larger count moves a non-square block whole: for 3 columns by 1 row, K is
    // 3 and row 0 becomes column 0.
    const int K = std::max(FCols, FRows);
    for (int i = 0; i < K; ++i)
        for (int j = i + 1; j < K; ++j)
            std::swap(FData[i][j], FData[j][i]);
    std::swap(FCols, FRows);
}

void TMatrix::Add(const TMatrix& M) {
    if (M.FCols != FCols || M.FRows != FRows)
        throw EMatrixError("Matrices must be identical sizes for addition");
    ForEachInUse(*this, [&](int c, int r) { return ElementAdd(FData[c][r], M.FData[c][r]); });
}

void TMatrix::Subtract(const TMatrix& M) {
    if (M.FCols != FCols || M.FRows != FRows)
        throw EMatrixError("Matrices must be identical sizes for subtraction");
    ForEachInUse(*this, [&](int c, int r) { return ElementSub(FData[c][r], M.FData[c][r]); });
}

void TMatrix::Multiply(const TMatrix& M) {
    if (M.FRows != FCols) throw EMatrixError("Matrices must be conformable for multiplication");
    // Each sum needs a full row of the left operand, so results wait in T; this also allows M to
    // be *this.
    TMatrix T;
    T.SetSize(M.FCols, FRows, true);
    for (int j = 0; j < M.FCols; ++j)
        for (int i = 0; i < FRows; ++i) {
            Element Sum = 0;
            for (int k = 0; k < FCols; ++k)
                Sum = ElementAdd(Sum, ElementMul(M.FData[j][k], FData[k][i]));
            T.FData[j][i] = Sum;
        }
    T.CopyTo(*this);
}

void TMatrix::ScalarMultiply(const TMatrix& M) {
    if (M.FCols != 1 || M.FRows != 1)
        throw EMatrixError("You must provide a scalar (1 element) value for scalar multiplication");
    const Element S = M.FData[0][0];
    ForEachInUse(*this, [&](int c, int r) { return ElementMul(FData[c][r], S); });
}

void TMatrix::ScalarDivide(const TMatrix& M) {
    if (M.FCols != 1 || M.FRows != 1)
        throw EMatrixError("You must provide a scalar (1 element) value for scalar division");
    // A zero divisor faults at the first element visited, before anything is stored; a matrix with
    // no elements raises nothing.
    const Element S = M.FData[0][0];
    ForEachInUse(*this, [&](int c, int r) { return ElementDiv(FData[c][r], S); });
}

} // namespace tessarin
