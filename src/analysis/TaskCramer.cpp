// A x = b by Cramer's rule: det A, then each A_i, its determinant and x_i, in
// the domain of the entries (fractions, complex and radical numbers alike).
#include "analysis/TaskNotation.h"

namespace tessarin::tasks {

namespace {

// The blocks of unknown I (from 0): A_i, its determinant Di and x_i = Xi.
void CramerUnknown(TTaskSolution& S, long Index, TFractionMatrix Ai, const std::string& D,
                   const std::string& Di, const std::string& Xi) {
    const std::string I = std::to_string(Index + 1);
    S.Blocks.push_back(MatrixBlock({"A" + I, "$A_{" + I + "}$, column " + I + " replaced by $b$:",
                                    "A" + I + ", column " + I + " replaced by b:",
                                    "A " + I + ", A with column " + I + " replaced by b."},
                                   "A_{" + I + "}", std::move(Ai)));
    S.Blocks.push_back(HeadBlock(Line("det A" + I + " = " + Di, "\\det A_{" + I + "} = " + Lx(Di),
                                      "The determinant of A " + I + " is " + Spoken(Di) + ".")));
    S.Blocks.push_back(HeadBlock(
        Line("x" + I + " = det A" + I + " / det A = " + Grouped(Di) + " / " + Px(D) + " = " + Xi,
             "x_{" + I + "} = \\frac{\\det A_{" + I + "}}{\\det A} = \\frac{" + Lx(Di) + "}{" +
                 Lx(D) + "} = " + Lx(Xi),
             "x " + I + " is " + Spoken(Di) + " over " + Spoken(D) + ", " + Spoken(Xi) + ".")));
}

} // namespace

// The right-hand side b comes in one of two forms. With RightHandSide given, the whole matrix is A
// and b is that single column. With a null pointer, the last column of the matrix is b and the
// columns before it are A, so a 2 x 3 input gives N = 2 unknowns.
TTaskSolution Cramer(TTaskInput& In, const TExactMatrix* RightHandSide) {
    const TExactMatrix& Whole = In.Value();
    int N = Whole.Cols();
    const int Rows = Whole.Rows();
    TExactMatrix B = TExactMatrix::Zero(Rows, 1);
    if (RightHandSide) {
        if (RightHandSide->Rows() != Rows)
            throw EMatrixError("Number of rows of the right-hand side must equal the number "
                               "of rows of the matrix");
        if (RightHandSide->Cols() != 1)
            throw EMatrixError("Cramer's rule takes one right-hand side column");
        B = *RightHandSide;
    } else {
        // At least one column must be left for A once the last one is split off as b.
        if (N < 2) throw EMatrixError("The matrix needs a column besides the right-hand side");
        --N;
        for (int r = 0; r < Rows; ++r)
            B.Set(r, 0, Whole.At(r, N));
    }
    // Tested after the split, so a 3 x 4 matrix passes without a separate b, while a 3 x 3 one
    // then has N = 2 against 3 rows and is refused.
    if (N != Rows) throw EMatrixError("Matrix must be square to calculate determinant");
    const TExactMatrix A = Whole.Resized(N, N);
    // Column N is written from B in both input forms, so the start block shows A with b beside it
    // either way.
    TExactMatrix Both = Whole.Resized(N, N + 1);
    for (int r = 0; r < N; ++r)
        Both.Set(r, N, B.At(r, 0));
    TTaskSolution S;
    S.Task = TTask::Cramer;
    S.Title = {"cramer",
               "Cramer's rule: $x_i = \\det A_i / \\det A$, $A_i$ being $A$ with column "
               "$i$ replaced by $b$",
               "Cramer's rule: xᵢ = det Aᵢ / det A, Aᵢ being A with column i replaced by b",
               "Cramer's rule: each unknown x i is det A i over det A, A i being A with column i "
               "replaced by b."};
    S.Blocks.push_back(StartBlock(CellsOf(Both), 1));
    const TExactNumber Det = A.Determinant();
    const std::string D = Q(Det);
    S.Blocks.push_back(HeadBlock(
        Line("det A = " + D, "\\det A = " + Lx(D), "The determinant of A is " + Spoken(D) + ".")));
    // The loop below divides by Det, so a zero determinant has to end the task here, with the
    // start block and det A as its steps. The system may then have no solution or infinitely many;
    // the two are not told apart.
    if (Det.IsZero()) {
        S.Conclusion = {"singular",
                        "$\\det A = 0$: Cramer's rule does not apply (there is no unique "
                        "solution).",
                        "det A = 0: Cramer's rule does not apply (there is no unique solution).",
                        "The determinant of A is 0: Cramer's rule does not apply."};
        return S;
    }
    std::string Solution, SolutionLatex;
    for (int i = 0; i < N; ++i) {
        In.Check();
        // Each unknown starts from a fresh copy of A, otherwise the column replaced in the
        // previous round would still hold b.
        TExactMatrix Ai = A;
        for (int r = 0; r < N; ++r)
            Ai.Set(r, i, B.At(r, 0));
        const TExactNumber DetI = Ai.Determinant();
        // For A = (2 1; 1 3) and b = (3, 5), det A = 5. Replacing column 1 gives det A1 = 3*3 -
        // 1*5 = 4 and x1 = 4/5; replacing column 2 gives det A2 = 2*5 - 3*1 = 7 and x2 = 7/5.
        const std::string Xi = Q(DetI / Det);
        CramerUnknown(S, i, CellsOf(Ai), D, Q(DetI), Xi);
        Solution += (i > 0 ? ", " : "") + Xi;
        SolutionLatex += (i > 0 ? ", " : "") + Lx(Xi);
    }
    S.Conclusion = {"unique",
                    "$\\det A \\ne 0$: the solution is unique, $x = (" + SolutionLatex + ")$.",
                    "det A ≠ 0: the solution is unique, x = (" + Solution + ").",
                    "The determinant of A is not 0: the solution is unique."};
    return S;
}

} // namespace tessarin::tasks
