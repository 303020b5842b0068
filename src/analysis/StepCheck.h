// Checking the row reduction a student does by hand: given the matrix before
// a step and the matrix the student wrote after it, which elementary row
// operation the step was, or how close it came to one. Also the echelon
// forms and the pivot positions of a matrix.
//
// Everything is exact; cells are exact number text (fractions "p/q" or
// decimals in normal form), read whole.
#pragma once

#include "analysis/RowOperation.h"

#include <string>
#include <vector>

namespace tessarin {

enum class TVerdictKind {
    Correct,         // one elementary row operation gives After
    Wrong,           // one operation nearly does: all but a few entries of one row
    TwoOperations,   // two operations give After, one does not
    NotRowOperation, // none of the above
};

struct TStepVerdict {
    TVerdictKind Kind = TVerdictKind::NotRowOperation;
    // Correct: the operation. Wrong: the closest one. TwoOperations: the first.
    TRowOperation Operation;
    // TwoOperations: the one done after Operation.
    TRowOperation Second;
    // Wrong: the first entry, row by row (from 0), where After differs from
    // Operation's result; After's entry there and the result's.
    int Row = 0;
    int Col = 0;
    std::string Found;
    std::string Expected;
    // NotRowOperation: whether After has the same reduced row echelon form
    // as Before (it could be reached, only not in one or two operations).
    bool RowEquivalent = false;

    bool operator==(const TStepVerdict&) const = default;
};

// What the step from Before to After was. Before and After have the same
// size. The rule, so that the verdicts are predictable:
//   - One operation giving After is Correct. An unchanged matrix is the
//     scaling R1 <- R1 (factor 1). When several give After, a scaling comes
//     before an addition (the lower other row first), and a swap is the only
//     one that changes two rows.
//   - Otherwise two operations giving After are TwoOperations: the first
//     found of a swap, a scaling or an addition that leaves one changed row
//     as After has it, then one operation; or, on a single changed row, a
//     scaling then an addition, or two additions.
//   - Otherwise the closest operation is Wrong when it changes every row the
//     student changed and misses at most half of the entries the student
//     changed. For each row and kind the factor tried is the one most
//     entries agree on (the leftmost of a tie); among those the one missing
//     the fewest entries is closest, an addition before a scaling on a tie
//     (a reduction mostly adds).
//   - In a matrix of one or two columns the pairs on a single row are looked
//     for only after Wrong: their two factors fit any change of such a row,
//     and would hide every slip.
//   - Otherwise NotRowOperation.
//   [1 2 / 3 4] -> [1 2 / 0 -2]: Correct, R2 <- R2 - 3*R1
//   [1 2 / 3 4] -> [1 2 / 0 -1]: Wrong, R2 <- R2 - 3*R1, row 1, column 1 (from
//                                0), found "-1", expected "-2"
//   [1 1 1 / 0 1 2] -> [1 1 1 / 2 5 8]: TwoOperations, R2 <- 3*R2 then
//                                R2 <- R2 + 2*R1
//   [2 4 / 1 1] -> [1 1 / 1 2]:  TwoOperations, R1 <-> R2 then R2 <- 1/2*R2
//   [1 2 / 3 4] -> [1 0 / 0 1]:  NotRowOperation, row-equivalent
// Raises EError for a cell that is not exact number text.
[[nodiscard]] TStepVerdict CheckStep(const TFractionMatrix& Before, const TFractionMatrix& After);

// The verdict as tessarin-cli check-steps prints it (ASCII, rows from 1):
//   "ok R2 <- R2 - 3*R1"
//   "wrong: row 2, column 2 is -1, expected -2 for R2 <- R2 - 3*R1"
//   "not a row operation (two operations: R1 <-> R2, then R2 <- 1/2*R2)"
//   "not a row operation"
[[nodiscard]] std::string VerdictLine(const TStepVerdict& Verdict);

// The verdict as the Row Reduce window says it (Unicode):
//   "R₂ ← R₂ − 3·R₁: correct"
//   "row 2, column 2 is −1; R₂ ← R₂ − 3·R₁ would give −2"
//   "correct, but two row operations: R₁ ↔ R₂, then R₂ ← 1/2·R₂"
//   "not a row operation: this matrix is row-equivalent to the one before, but
//    more than two operations away" / "...: this matrix is not row-equivalent
//    to the one before"
[[nodiscard]] std::string VerdictSentence(const TStepVerdict& Verdict);

enum class TEchelonForm {
    NotReduced,
    RowEchelon,        // zero rows last, each leading entry right of the one above
    ReducedRowEchelon, // and each leading entry 1, the only nonzero of its column
};

// The form of the whole matrix (augmented columns included).
[[nodiscard]] TEchelonForm EchelonFormOf(const TFractionMatrix& M);

// "not reduced", "row echelon form", "reduced row echelon form".
[[nodiscard]] std::string EchelonText(TEchelonForm Form);

struct TPosition {
    int Row = 0;
    int Col = 0;
    bool operator==(const TPosition&) const = default;
};

// The pivot positions of M (from 0): where the leading 1s of its reduced row
// echelon form stand. For a matrix in row echelon form they are its leading
// entries.
//   [0 2 4 / 0 1 2 / 1 0 0] -> (0, 0), (1, 1)
[[nodiscard]] std::vector<TPosition> PivotPositions(const TFractionMatrix& M);

} // namespace tessarin
