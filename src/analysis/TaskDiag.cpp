// Diagonalization: the eigenvalue steps, then P, D and the check P D P^-1 = A.
#include "analysis/TaskNotation.h"

#include "exact/Rational.h"

#include "analysis/ExactValue.h"
#include "base/Assert.h"

namespace tessarin::tasks {

// EigenSteps appends its blocks to S, and the blocks of P, D and the check follow them. There are
// three ways out: an eigenvalue that is not rational, an eigenspace that is too small, and the
// full decomposition. The first two keep the eigenvalue steps and add only a conclusion.
TTaskSolution Diag(TTaskInput& In) {
    TTaskSolution S;
    S.Task = TTask::Diag;
    S.Title = {"diag",
               "Diagonalization: the eigenvalues and eigenspaces, then $P$ of eigenvectors, $D$ "
               "of eigenvalues and the check $P D P^{-1} = A$",
               "Diagonalization: the eigenvalues and eigenspaces, then P of eigenvectors, D of "
               "eigenvalues and the check P D P⁻¹ = A",
               "Diagonalization: eigenvalues, eigenspaces, then P, D and the check."};
    TEigenvalueSet Set;
    std::vector<TFractionMatrix> Bases;
    // Bases[i] belongs to Set.Rational[i]; the loops below index both lists with the same i.
    EigenSteps(In, S, Set, Bases);
    const flint::TFmpqMat& A = In.Rational();
    const long N = A.Rows();
    if (!Set.AllRational) {
        S.Conclusion = {"not diagonalizable over Q",
                        "Not every eigenvalue is rational: $A$ is not diagonalizable over "
                        "$\\mathbb{Q}$ (it may be over $\\mathbb{R}$ or $\\mathbb{C}$).",
                        "Not every eigenvalue is rational: A is not diagonalizable over ℚ (it may "
                        "be over ℝ or ℂ).",
                        "Not every eigenvalue is rational: A is not diagonalizable over the "
                        "rationals."};
        return S;
    }
    long Vectors = 0;
    for (const TFractionMatrix& B : Bases)
        Vectors += B.Cols;
    // A is diagonalizable only if each eigenspace is as large as the multiplicity of its
    // eigenvalue. (1 1; 0 1) fails: eigenvalue 1 has multiplicity 2 but an eigenspace of dimension
    // 1. The first such eigenvalue, in ascending order, is the one reported.
    for (size_t i = 0; i < Bases.size(); ++i)
        if (Bases[i].Cols < Set.Rational[i].second) {
            const std::string V = Set.Rational[i].first;
            const std::string Why =
                "eigenvalue " + V + " has multiplicity " + std::to_string(Set.Rational[i].second) +
                " but an eigenspace of dimension " + std::to_string(Bases[i].Cols);
            S.Conclusion = {"not diagonalizable: " + Why,
                            "The " + Why + ": $A$ is not diagonalizable.",
                            "The " + Why + ": A is not diagonalizable.",
                            "The " + Why + ": A is not diagonalizable."};
            return S;
        }
    // A dimension never exceeds its multiplicity, so past the loop they are equal, and the
    // multiplicities of N rational roots add up to N. P below is therefore filled completely.
    TESSARIN_ASSERT(Vectors == N);
    flint::TFmpqMat P(N, N), D(N, N), PInverse(N, N), Product(N, N);
    // Col runs on across all the bases, which keeps each eigenvector in P and its eigenvalue in D
    // at the same column. For (2 1; 1 2) the eigenvalues come as 1, 3, so D = diag(1, 3).
    long Col = 0;
    for (size_t i = 0; i < Bases.size(); ++i) {
        flint::TFmpq Value;
        // EigenSteps hands over eigenvalues and basis entries as text, so they are parsed back
        // into exact rationals before any arithmetic.
        ExactTextToRational(Value, Set.Rational[i].first);
        for (int c = 0; c < Bases[i].Cols; ++c, ++Col) {
            for (int r = 0; r < N; ++r)
                ExactTextToRational(P.At(r, Col), Bases[i].At(r, c));
            fmpq_set(D.At(Col, Col), Value);
        }
    }
    // Eigenvectors of different eigenvalues are independent and so are the vectors within one
    // basis, so P must have an inverse.
    const int Invertible = fmpq_mat_inv(PInverse, P);
    TESSARIN_ASSERT(Invertible);
    fmpq_mat_mul(Product, P, D);
    fmpq_mat_mul(Product, Product, PInverse);
    // The product shown in the check block is really computed, and compared with A exactly, entry
    // by entry.
    TESSARIN_ASSERT(fmpq_mat_equal(Product, A));
    S.Blocks.push_back(
        MatrixBlock({"P", "$P$, the basis vectors as columns:", "P, the basis vectors as columns:",
                     "P, the eigenvectors as columns."},
                    "P", FractionsOf(P)));
    S.Blocks.push_back(MatrixBlock({"D", "$D$, their eigenvalues:", "D, their eigenvalues:",
                                    "D, their eigenvalues on the diagonal."},
                                   "D", FractionsOf(D)));
    S.Blocks.push_back(
        MatrixBlock({"P^-1", "$P^{-1}$:", "P⁻¹:", "P inverse."}, "P^{-1}", FractionsOf(PInverse)));
    S.Blocks.push_back(MatrixBlock({"P D P^-1", "Check: $P D P^{-1} = A$:", "Check: P D P⁻¹ = A:",
                                    "Check: P D P inverse equals A."},
                                   "P D P^{-1}", FractionsOf(Product)));
    S.Conclusion = {"diagonalizable", "$A = P D P^{-1}$: $A$ is diagonalizable.",
                    "A = P D P⁻¹: A is diagonalizable.", "A is diagonalizable."};
    return S;
}

} // namespace tessarin::tasks
