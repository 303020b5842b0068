// Exact solutions of A X = B: the one solution, every solution, or, when
// there is none, every least-squares solution.
//
// A is m x n, B is m x k (k right-hand sides at once). Every solution set is
// written as X0 + N T: X0 (n x k) the particular solution with every free
// variable 0, N (n x (n - rank A)) the canonical basis of the null space of A
// (see Spaces.h), T any (n - rank A) x k matrix. When A X = B has no solution,
// the least-squares solutions, those of A^T A X = A^T B, take its place; they
// always exist, and their null space is again that of A.
//
// Example: A = [1 1 / 1 1], b = [1 / 3]: no solution (rank A 1, rank [A | b]
// 2); least squares x1 + x2 = 2: X0 = [2 / 0], N = [-1 / 1].
#pragma once

#include "analysis/Analysis.h"
#include "analysis/FractionText.h"

namespace tessarin {

// One set of solutions X0 + N T.
struct TSolutionSet {
    // True when N has no columns: X0 is the only solution.
    bool Unique = false;
    // X (the only solution) or X0, n x k.
    TFractionMatrix X;
    // The null space basis N, n x (n - rank A); no columns when Unique.
    TFractionMatrix NullBasis;
};

enum class TSolveKind { Unique, Infinite, None };

struct TSolveAnswer {
    // Whether A X = B has a solution: rank A == rank [A | B].
    bool Consistent = false;
    int RankA = 0;
    int RankAugmented = 0;
    // The solutions when Consistent, else the least-squares solutions.
    TSolutionSet Solutions;

    // What A X = B has: one solution, infinitely many or none.
    TSolveKind Kind() const {
        if (!Consistent) return TSolveKind::None;
        return Solutions.Unique ? TSolveKind::Unique : TSolveKind::Infinite;
    }
};

// Solves A X = B. Raises EMatrixError "Number of rows of the right-hand side
// must equal the number of rows of the matrix" when they differ, and what the
// polls of A and B raise.
[[nodiscard]] TSolveAnswer Solve(TAnalysis& A, TAnalysis& B);

// Solves A x = b for the augmented matrix [A | b] held in Augmented: its last
// column is b, the others are A. Raises EMatrixError when it has one column
// only (no A).
[[nodiscard]] TSolveAnswer SolveAugmented(TAnalysis& Augmented);

} // namespace tessarin
