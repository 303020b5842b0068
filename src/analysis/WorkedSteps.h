// Worked solutions: the row operations that reduce a matrix, invert it, solve
// a system or give its determinant, each recorded exactly with the matrix
// after it, the way a linear algebra course shows them.
//
// The rule is the textbook one, so that the steps are the ones a student
// expects. Columns are taken left to right (on [A | I] and [A | B] only the
// columns of A). In each column the pivot is the first row at or below the
// current pivot row whose entry is not 0; when there is none, the column has
// no pivot and the next column is taken with the same pivot row. The pivot
// row is swapped up if it is not the current one; scaled so that the pivot is
// 1 (not for the determinant); then the column is cleared in every other row
// from top to bottom (for the determinant only in the rows below). An
// operation that would change nothing (a factor 0 or 1, a row swapped with
// itself) is not recorded.
//
//   Inverse of [2 1 / 4 3], on [A | I]:
//     start              [2 1 | 1 0 / 4 3 | 0 1]
//     R1 <- 1/2 R1       [1 1/2 | 1/2 0 / 4 3 | 0 1]
//     R2 <- R2 - 4 R1    [1 1/2 | 1/2 0 / 0 1 | -2 1]
//     R1 <- R1 - 1/2 R2  [1 0 | 3/2 -1/2 / 0 1 | -2 1]
//
// The inverse stops at the first column of A without a pivot: the matrix is
// singular. The determinant goes on to the end, so that its last matrix is
// upper triangular (a column without a pivot leaves a 0 on the diagonal);
// det A is (-1)^swaps times the product of that diagonal.
//
// Everything here is exact (FLINT) and toolkit-free; no FLINT type appears.
// Renderers of the steps are in analysis/StepText.h.
#pragma once

#include "analysis/Analysis.h"
#include "analysis/FractionText.h"

#include <optional>
#include <string>
#include <vector>

namespace tessarin {

enum class TStepTask {
    Rref,        // the reduced row echelon form of A
    Inverse,     // Gauss-Jordan on [A | I]
    Solve,       // Gauss-Jordan on [A | B], pivots in the columns of A only
    Determinant, // to upper triangular form without scaling
};

enum class TOperationKind {
    Swap,        // Row <-> Other
    Scale,       // Row <- Factor Row
    AddMultiple, // Row <- Row + Factor Other
};

// One elementary row operation. Rows count from 0 here; every renderer
// numbers them from 1. Factor is an exact fraction in lowest terms ("-3/2",
// "4"), never 0; for a scaling never 1; empty for a swap.
struct TRowOperation {
    TOperationKind Kind = TOperationKind::Swap;
    int Row = 0;
    int Other = 0; // equal to Row for a scaling
    std::string Factor;

    bool operator==(const TRowOperation&) const = default;
};

struct TStep {
    TRowOperation Operation;
    // The whole matrix after the operation, augmented columns included.
    TFractionMatrix After;
    // The pivot this operation works for (rows and columns from 0).
    int PivotRow = 0;
    int PivotCol = 0;

    // Whether Row changed: Operation.Row, and for a swap Operation.Other.
    [[nodiscard]] bool Changed(int Row) const {
        return Row == Operation.Row ||
               (Operation.Kind == TOperationKind::Swap && Row == Operation.Other);
    }
};

// The cofactor expansion along the first row: det A is the sum over j of
// (-1)^j a_1j det M_1j (j from 0), M_1j being A without row 1 and column j.
struct TCofactorTerm {
    int Col = 0;
    std::string Entry; // a_1j
    TFractionMatrix Minor;
    std::string MinorDeterminant;
};

struct TCofactorExpansion {
    std::vector<TCofactorTerm> Terms;
    std::string Value;
};

// How a worked solution ends.
enum class TOutcome {
    Reduced,     // rref: the last matrix is the reduced form
    Inverted,    // inverse: the last matrix is [I | A^-1]
    Singular,    // inverse: a column of A without a pivot
    Unique,      // solve: one solution
    Infinite,    // solve: infinitely many (a column of A without a pivot)
    None,        // solve: a row 0 ... 0 | b with b not 0
    Determinant, // det: the value is in TWorkedSolution::Determinant
};

struct TWorkedSolution {
    TStepTask Task = TStepTask::Rref;
    // The matrix the steps start from: A, [A | I] or [A | B].
    TFractionMatrix Start;
    // How many of the last columns are right of the bar (0 for rref and det).
    int AugmentedCols = 0;
    std::vector<TStep> Steps;
    TOutcome Outcome = TOutcome::Reduced;
    // For the determinant: its value in lowest terms, the number of swaps
    // and, for orders 2 to 4, the cofactor expansion as well.
    std::string Determinant;
    int Swaps = 0;
    std::optional<TCofactorExpansion> Cofactors;

    // The matrix after step Index, or Start for Index -1.
    [[nodiscard]] const TFractionMatrix& MatrixAfter(int Index) const {
        return Index < 0 ? Start : Steps[size_t(Index)].After;
    }
};

// The most bytes the matrices of one worked solution may hold together (the
// start and the matrix after each step): a 20 x 20 inverse of 15-digit
// decimals takes about 50 MB, and one of 15-digit decimals with exponents
// near 200 would take over a gigabyte, which nobody reads step by step. Its
// text form is about as long; the LaTeX and Markdown forms shorten.
constexpr size_t MaxWorkedSolutionBytes = size_t(64) << 20;

// The worked solution of Task for the matrix of A, polling A between steps.
// For Solve, the right-hand side B is the matrix of RightHandSide, or, when
// that is null, the last column of A (A then needs two columns at least).
// Raises:
//   - EMatrixError for a shape that does not fit: "Matrix must be square to
//     calculate inverse" / "... determinant"; "Number of rows of the
//     right-hand side must equal the number of rows of the matrix"; "The
//     matrix needs a column besides the right-hand side" (Solve on one
//     column, with no RightHandSide);
//   - EAnalysisLimit "The worked solution would pass 64 MB, the limit for a
//     worked solution: its fractions grow too long to follow step by step",
//     raised before the step that would pass MaxWorkedSolutionBytes is kept;
//   - whatever the poll raises.
[[nodiscard]] TWorkedSolution WorkedSolution(TAnalysis& A, TStepTask Task,
                                             TAnalysis* RightHandSide = nullptr);

// The steps of Rule's elimination on Start, a matrix of fraction texts of any
// shape, pivots in all its columns, polling A between steps: Rref's rule
// (scale each pivot to 1, clear above and below) or Determinant's (clear
// below only, no scaling). For the other tasks' steps built on a reduction
// (the eigenspaces' A - x I, the elimination of P A = L U). Outcome is
// Reduced, Swaps counts the swaps.
[[nodiscard]] TWorkedSolution WorkedReduction(const TAnalysis& A, const TFractionMatrix& Start,
                                              TStepTask Rule);

} // namespace tessarin
