// Matrices for the analysis tests written as rows of cell texts, and the
// printing of fraction matrices in failure messages.
#pragma once

#include "analysis/Analysis.h"
#include "text/NumberText.h"

#include <ostream>
#include <string>
#include <vector>

namespace tessarin {

// Shows the differing matrix as rows when an expectation fails.
inline void PrintTo(const TFractionMatrix& M, std::ostream* Out) {
    *Out << M.Rows << " x " << M.Cols << "\n" << PlainText(M);
}

namespace testing_rows {

using TRows = std::vector<std::vector<std::string>>;

// The matrix whose rows are Rows, each cell read as the grid reads it.
inline TMatrix FromRows(const TRows& Rows) {
    TMatrix M;
    M.SetSize(int(Rows[0].size()), int(Rows.size()), true);
    for (int r = 0; r < M.FRows; ++r)
        for (int c = 0; c < M.FCols; ++c)
            M.FData[c][r] = TextToElement(Rows[size_t(r)][size_t(c)]);
    return M;
}

// The fraction matrix of Rows; Cols gives the width of a matrix without rows.
inline TFractionMatrix Fractions(const TRows& Rows, int Cols = 0) {
    TFractionMatrix F;
    F.Rows = int(Rows.size());
    F.Cols = Rows.empty() ? Cols : int(Rows[0].size());
    for (const auto& Row : Rows)
        F.Cells.insert(F.Cells.end(), Row.begin(), Row.end());
    return F;
}

// A basis of no vectors in a space of Rows components.
inline TFractionMatrix NoVectors(int Rows) {
    TFractionMatrix F;
    F.Rows = Rows;
    return F;
}

struct TAnalysed {
    TMatrix M;
    TAnalysis A;
    explicit TAnalysed(const TRows& Rows, std::function<void()> Poll = {})
        : M(FromRows(Rows)), A(M, CellTexts(M), std::move(Poll)) {}
};

} // namespace testing_rows

} // namespace tessarin
