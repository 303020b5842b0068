/*
 * Writes an exact matrix as fraction texts, appended row by row, so that entry (r, c) lands at
 * index r * Cols + c.
 */
#include "analysis/ExactValue.h"

namespace tessarin {

TFractionMatrix FractionsOf(const flint::TFmpqMat& M) {
    TFractionMatrix Result;
    Result.Rows = int(M.Rows());
    Result.Cols = int(M.Cols());
    Result.Cells.reserve(size_t(Result.Rows) * size_t(Result.Cols));
    for (long r = 0; r < M.Rows(); ++r)
        for (long c = 0; c < M.Cols(); ++c)
            Result.Cells.push_back(RationalText(M.At(r, c)));
    return Result;
}

} // namespace tessarin
