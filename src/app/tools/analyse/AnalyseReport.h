// What the Analyse window shows for one matrix, computed in one go off the
// user-interface thread. Plain data and text only: no toolkit here.
#pragma once

#include "analysis/FractionText.h"
#include "matrix/Matrix.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tessarin {

// An answer or the reason there is none.
template <typename T> struct TAnswer {
    std::optional<T> Value;
    std::string Message; // when Value is empty: "singular", a limit, ...
};

struct TAnalyseReport {
    int Rows = 0;
    int Cols = 0;
    // Set when nothing could be computed (the numbers are too long).
    std::string Abandoned;

    int Rank = 0;
    TFractionMatrix Rref;

    bool Square = false; // the rows below only when square
    std::string Determinant;
    std::string DeterminantDecimal;
    TAnswer<TFractionMatrix> Inverse;
    TFractionMatrix Adjoint;
    TAnswer<std::vector<std::string>> Eigenvalues;
    std::string Condition; // "infinity" when singular
    int DigitsAtRisk = 0;
    std::string DetDigits; // 0..15 or "-"
    std::string InvDigits;
};

// Analyses M, whose exact values are Texts (see CellTexts). Poll is called
// between steps and may raise to stop a job nobody wants any more; that
// exception leaves this function.
TAnalyseReport AnalyseMatrix(const TMatrix& M, const std::vector<std::string>& Texts,
                             const std::function<void()>& Poll);

} // namespace tessarin
