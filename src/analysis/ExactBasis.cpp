/*
 * Reads pivots and null vectors straight off a matrix that must already be in reduced row echelon
 * form; no elimination happens here.
 */
#include "analysis/ExactBasis.h"

#include "analysis/ExactValue.h"

namespace tessarin {

std::vector<long> PivotColumns(const fmpq_mat_struct* R, long Cols) {
    std::vector<long> Pivots;
    // Row moves down only at a pivot, so a zero at (Row, c) marks c as free and the same row is
    // tried in the next column.
    for (long Row = 0, c = 0; Row < fmpq_mat_nrows(R) && c < Cols; ++c)
        if (!fmpq_is_zero(fmpq_mat_entry(R, Row, c))) {
            Pivots.push_back(c);
            ++Row;
        }
    return Pivots;
}

TFractionMatrix CanonicalNullBasis(const fmpq_mat_struct* R, long Cols) {
    const std::vector<long> Pivots = PivotColumns(R, Cols);
    flint::TFmpqMat Vectors(Cols, Cols - long(Pivots.size()));
    long Vector = 0;
    // Next counts the pivots passed so far, and pivot k belongs to row k of R. In the header's
    // example, f = 3 has Next = 2 and gives [1 0 -3 1].
    for (long f = 0, Next = 0; f < Cols; ++f) {
        if (Next < long(Pivots.size()) && Pivots[size_t(Next)] == f) {
            ++Next;
            continue;
        }
        fmpq_one(Vectors.At(f, Vector));
        // Only the pivots left of f can have a nonzero entry in column f.
        for (long k = 0; k < Next; ++k)
            fmpq_neg(Vectors.At(Pivots[size_t(k)], Vector), fmpq_mat_entry(R, k, f));
        ++Vector;
    }
    return FractionTexts(Vectors);
}

TFractionMatrix FractionTexts(const fmpq_mat_struct* M) {
    TFractionMatrix Result;
    Result.Rows = int(fmpq_mat_nrows(M));
    Result.Cols = int(fmpq_mat_ncols(M));
    for (long r = 0; r < Result.Rows; ++r)
        for (long c = 0; c < Result.Cols; ++c)
            Result.Cells.push_back(RationalText(fmpq_mat_entry(M, r, c)));
    return Result;
}

} // namespace tessarin
