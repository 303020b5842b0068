// P A = L U from the elimination of the determinant's row reduction; over
// complex and radical entries the same elimination in the entries' domain.
#include "analysis/TaskNotation.h"

#include "exact/Rational.h"

#include "analysis/ExactValue.h"
#include "base/Assert.h"

#include <algorithm>

namespace tessarin::tasks {

namespace {

TTaskSolution Titled() {
    TTaskSolution S;
    S.Task = TTask::Plu;
    S.Title = {"plu",
               "$P A = L U$ by elimination: each multiplier goes into $L$, each swap into $P$",
               "P A = L U by elimination: each multiplier goes into L, each swap into P",
               "P A equals L U by elimination: each multiplier goes into L, each swap into P."};
    return S;
}

TWorkedBlock EliminationHead() {
    return HeadBlock({"elimination", "Elimination below each pivot:",
                      "Elimination below each pivot:", "Elimination below each pivot."});
}

// The ASCII form is the bare name, while the LaTeX and Unicode forms end in a colon to lead into
// the matrix below.
TWorkedLine Named(const char* Name, const char* Said) {
    return TWorkedLine{Name, std::string("$") + Name + "$:", Name + std::string(":"), Said};
}

// Both eliminations end here, after asserting P A = L U. For an m by n matrix, P and L are m by m
// and U is m by n.
void FactorBlocks(TTaskSolution& S, TFractionMatrix P, TFractionMatrix L, TFractionMatrix U) {
    S.Blocks.push_back(
        MatrixBlock(Named("P", "P, the identity with the swaps."), "P", std::move(P)));
    S.Blocks.push_back(
        MatrixBlock(Named("L", "L, the multipliers below a diagonal of ones."), "L", std::move(L)));
    S.Blocks.push_back(
        MatrixBlock(Named("U", "U, the last matrix of the elimination."), "U", std::move(U)));
    S.Conclusion = {"P A = L U", "Check: $P A = L U$.", "Check: P A = L U.", "P A equals L U."};
}

// R<Row> <-> R<Other>, in each notation, with the matrix after it.
TWorkedBlock SwapBlock(int Row, int Other, const TExactMatrix& After) {
    const std::string R = std::to_string(Row + 1), O = std::to_string(Other + 1);
    return MatrixBlock({"R" + R + " <-> R" + O, "$R_{" + R + "} \\leftrightarrow R_{" + O + "}$",
                        "R" + R + " \u2194 R" + O, "swap rows " + R + " and " + O},
                       "", CellsOf(After));
}

// R<Row> <- R<Row> - M R<Pivot> for the multiplier M (not 0), the way the
// rational steps write it: a factor 1 left out, a sum in parentheses.
TWorkedBlock EliminationBlock(int Row, int Pivot, const TExactNumber& M,
                              const TExactMatrix& After) {
    const std::string R = std::to_string(Row + 1), O = std::to_string(Pivot + 1);
    const std::string Text = Q(M);
    // A multiplier whose text starts with a minus is shown as adding its opposite: M = -3/2 with
    // Row 1 and Pivot 0 gives "R2 <- R2 + 3/2 R1", not a subtraction of a negative number. Size
    // then holds the text of -M.
    const bool Plus = IsNegative(Text);
    const std::string Size = Plus ? Q(-M) : Text;
    const std::string Factor = Size == "1" ? "" : Grouped(Size) + " ";
    const std::string FactorLatex = Size == "1" ? "" : LxP(Size) + " ";
    const std::string FactorSaid = Size == "1" ? "" : Spoken(Size) + " times ";
    return MatrixBlock({"R" + R + " <- R" + R + (Plus ? " + " : " - ") + Factor + "R" + O,
                        "$R_{" + R + "} \\leftarrow R_{" + R + "}" + (Plus ? " + " : " - ") +
                            FactorLatex + "R_{" + O + "}$",
                        "R" + R + " \u2190 R" + R + (Plus ? " + " : " \u2212 ") + Factor + "R" + O,
                        (Plus ? "add " + FactorSaid + "row " + O + " to row " + R
                              : "subtract " + FactorSaid + "row " + O + " from row " + R)},
                       "", CellsOf(After));
}

// The elimination of WorkedSteps.h's determinant rule (first nonzero pivot
// at or below, swapped up, cleared below) in the domain of A's entries.
TTaskSolution AlgebraicPlu(TTaskInput& In) {
    const TExactMatrix& A = In.Value();
    const int Rows = A.Rows(), Cols = A.Cols();
    TTaskSolution S = Titled();
    S.Blocks.push_back(EliminationHead());
    S.Blocks.push_back(MatrixBlock({"start", "Start:", "Start:", "Start."}, "", CellsOf(A)));
    // L starts as zeros, not as the identity, and gets its diagonal only after the elimination. P
    // starts as the identity and takes part in each row swap.
    TExactMatrix U = A, P = TExactMatrix::Unit(Rows), L = TExactMatrix::Zero(Rows, Rows);
    const auto SwapRows = [](TExactMatrix& M, int I, int J, int Width) {
        for (int c = 0; c < Width; ++c) {
            const TExactNumber X = M.At(I, c);
            M.Set(I, c, M.At(J, c));
            M.Set(J, c, X);
        }
    };
    // Col advances on each pass, Row only when a pivot was found. A column without one is skipped
    // and the same row tries the next column, so U ends in echelon form for rectangular and
    // singular matrices too.
    for (int Col = 0, Row = 0; Col < Cols && Row < Rows; ++Col) {
        In.Check();
        int Pivot = Row;
        // The entries are exact, so the first nonzero one will do as pivot; no search for the
        // largest is needed.
        while (Pivot < Rows && U.At(Pivot, Col).IsZero())
            ++Pivot;
        if (Pivot == Rows) continue;
        if (Pivot != Row) {
            SwapRows(U, Row, Pivot, Cols);
            SwapRows(P, Row, Pivot, Rows);
            // Only the columns before Row hold multipliers so far, and they must follow their
            // rows. A swap of rows 1 and 2 (from 0) moves just column 0 of L.
            SwapRows(L, Row, Pivot, Row);
            S.Blocks.push_back(SwapBlock(Row, Pivot, U));
        }
        for (int r = Row + 1; r < Rows; ++r) {
            if (U.At(r, Col).IsZero()) continue;
            // The multiplier is computed before the loop below, whose first pass turns U.At(r,
            // Col) into zero.
            const TExactNumber M = U.At(r, Col) / U.At(Row, Col);
            for (int c = Col; c < Cols; ++c)
                U.Set(r, c, U.At(r, c) - M * U.At(Row, c));
            // The column of L is the pivot's row, not Col, and the two differ once a column was
            // skipped. For rows (0, 1) and (0, 2), the pivot is in column 1 of row 0, and the
            // multiplier 2 goes to L(1, 0).
            L.Set(r, Row, M);
            S.Blocks.push_back(EliminationBlock(r, Row, M, U));
        }
        ++Row;
    }
    for (int i = 0; i < Rows; ++i)
        L.Set(i, i, TExactNumber::Fraction(1, 1));
    TESSARIN_ASSERT(P * A == L * U);
    FactorBlocks(S, CellsOf(P), CellsOf(L), CellsOf(U));
    return S;
}

} // namespace

TTaskSolution Plu(TTaskInput& In) {
    // Checking the domain here is what meets the precondition of Rational() and Analysis() below.
    // The rational path takes its steps from the worked reduction and only replays them to find P
    // and L.
    if (In.Value().Domain() != TExactDomain::Rational) return AlgebraicPlu(In);
    const flint::TFmpqMat& A = In.Rational();
    const long Rows = A.Rows(), Cols = A.Cols();
    TTaskSolution S = Titled();
    TWorkedBlock Elimination = EliminationHead();
    Elimination.Reduction = WorkedReduction(In.Analysis(), FractionsOf(A), TStepTask::Determinant);
    // L and P from the operations: a multiplier m of R_r <- R_r - m R_p is
    // L's entry (r, p); a swap swaps the rows of P and the multipliers found
    // so far.
    flint::TFmpqMat P(Rows, Rows), L(Rows, Rows), U(Rows, Cols);
    fmpq_mat_one(P);
    // The steps must be replayed in order, because a swap moves only the multipliers recorded
    // before it.
    for (const TStep& Step : Elimination.Reduction->Steps) {
        const TRowOperation& Op = Step.Operation;
        if (Op.Kind == TOperationKind::Swap) {
            fmpq_mat_swap_rows(P, nullptr, Op.Row, Op.Other);
            // The smaller index is the pivot's row, and the multipliers found so far lie in the
            // columns to its left. Entries from that column on stay in place.
            for (long c = 0; c < std::min(Op.Row, Op.Other); ++c)
                fmpq_swap(L.At(Op.Row, c), L.At(Op.Other, c));
        } else {
            TESSARIN_ASSERT(Op.Kind == TOperationKind::AddMultiple);
            ExactTextToRational(L.At(Op.Row, Op.Other), Op.Factor);
            // Factor is what the step adds, while L holds what is subtracted. A step R2 <- R2 +
            // (-3) R1 therefore stores 3 at L(1, 0).
            fmpq_neg(L.At(Op.Row, Op.Other), L.At(Op.Row, Op.Other));
        }
    }
    for (long i = 0; i < Rows; ++i)
        fmpq_one(L.At(i, i));
    // U is read back from the matrix after the last step. It has to be fetched before Elimination
    // is moved into S below.
    const TFractionMatrix Last =
        Elimination.Reduction->MatrixAfter(int(Elimination.Reduction->Steps.size()) - 1);
    for (long r = 0; r < Rows; ++r)
        for (long c = 0; c < Cols; ++c)
            ExactTextToRational(U.At(r, c), Last.At(static_cast<int>(r), static_cast<int>(c)));
    S.Blocks.push_back(std::move(Elimination));
    flint::TFmpqMat PA(Rows, Cols), LU(Rows, Cols);
    fmpq_mat_mul(PA, P, A);
    fmpq_mat_mul(LU, L, U);
    // The product is recomputed in exact arithmetic, so the comparison needs no tolerance. It
    // covers the replayed swaps and signs as well as the reduction itself.
    TESSARIN_ASSERT(fmpq_mat_equal(PA, LU));
    FactorBlocks(S, FractionsOf(P), FractionsOf(L), FractionsOf(U));
    return S;
}

} // namespace tessarin::tasks
