// A x = b by Cramer's rule: det A, then each A_i, its determinant and x_i.
#include "analysis/TaskNotation.h"

#include "analysis/ExactValue.h"
#include "exact/Rational.h"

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
        Line("x" + I + " = det A" + I + " / det A = " + Di + " / " + Px(D) + " = " + Xi,
             "x_{" + I + "} = \\frac{\\det A_{" + I + "}}{\\det A} = \\frac{" + Lx(Di) + "}{" +
                 Lx(D) + "} = " + Lx(Xi),
             "x " + I + " is " + Spoken(Di) + " over " + Spoken(D) + ", " + Spoken(Xi) + ".")));
}

} // namespace

TTaskSolution Cramer(TAnalysis& Analysis, TAnalysis* RightHandSide) {
    const flint::TFmpqMat& Whole = TExactFlint::Rational(Analysis.Value());
    long N = Whole.Cols();
    const long Rows = Whole.Rows();
    flint::TFmpqMat B(Rows, 1);
    if (RightHandSide) {
        if (RightHandSide->Rows() != Rows)
            throw EMatrixError("Number of rows of the right-hand side must equal the number "
                               "of rows of the matrix");
        if (RightHandSide->Cols() != 1)
            throw EMatrixError("Cramer's rule takes one right-hand side column");
        const flint::TFmpqMat& From = TExactFlint::Rational(RightHandSide->Value());
        for (long r = 0; r < Rows; ++r)
            fmpq_set(B.At(r, 0), From.At(r, 0));
    } else {
        if (N < 2) throw EMatrixError("The matrix needs a column besides the right-hand side");
        --N;
        for (long r = 0; r < Rows; ++r)
            fmpq_set(B.At(r, 0), Whole.At(r, N));
    }
    if (N != Rows) throw EMatrixError("Matrix must be square to calculate determinant");
    flint::TFmpqMat A(N, N), Both(N, N + 1);
    for (long r = 0; r < N; ++r) {
        for (long c = 0; c < N; ++c) {
            fmpq_set(A.At(r, c), Whole.At(r, c));
            fmpq_set(Both.At(r, c), Whole.At(r, c));
        }
        fmpq_set(Both.At(r, N), B.At(r, 0));
    }
    TTaskSolution S;
    S.Task = TTask::Cramer;
    S.Title = {"cramer",
               "Cramer's rule: $x_i = \\det A_i / \\det A$, $A_i$ being $A$ with column "
               "$i$ replaced by $b$",
               "Cramer's rule: xᵢ = det Aᵢ / det A, Aᵢ being A with column i replaced by b",
               "Cramer's rule: each unknown x i is det A i over det A, A i being A with column i "
               "replaced by b."};
    S.Blocks.push_back(StartBlock(FractionsOf(Both), 1));
    flint::TFmpq Det, DetI, X;
    fmpq_mat_det(Det, A);
    const std::string D = Q(Det);
    S.Blocks.push_back(HeadBlock(
        Line("det A = " + D, "\\det A = " + Lx(D), "The determinant of A is " + Spoken(D) + ".")));
    if (fmpq_is_zero(Det)) {
        S.Conclusion = {"singular",
                        "$\\det A = 0$: Cramer's rule does not apply (there is no unique "
                        "solution).",
                        "det A = 0: Cramer's rule does not apply (there is no unique solution).",
                        "The determinant of A is 0: Cramer's rule does not apply."};
        return S;
    }
    flint::TFmpqMat Ai(N, N);
    std::string Solution;
    for (long i = 0; i < N; ++i) {
        Analysis.CheckPoll();
        Copy(Ai, A);
        for (long r = 0; r < N; ++r)
            fmpq_set(Ai.At(r, i), B.At(r, 0));
        fmpq_mat_det(DetI, Ai);
        fmpq_div(X, DetI, Det);
        const std::string Xi = Q(X);
        CramerUnknown(S, i, FractionsOf(Ai), D, Q(DetI), Xi);
        if (i > 0) Solution += ", ";
        Solution += Xi;
    }
    S.Conclusion = {"unique", "$\\det A \\ne 0$: the solution is unique, $x = (" + Solution + ")$.",
                    "det A ≠ 0: the solution is unique, x = (" + Solution + ").",
                    "The determinant of A is not 0: the solution is unique."};
    return S;
}

} // namespace tessarin::tasks
