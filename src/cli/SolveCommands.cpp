// Solving systems, the four spaces, the polynomials, eigenvectors and
// diagonalization.
#include "analysis/Eigenvectors.h"
#include "analysis/Polynomials.h"
#include "analysis/Solve.h"
#include "analysis/Spaces.h"
#include "cli/CommandTable.h"
#include "exact/ExactLimits.h"
#include "exact/ExactMinimalPolynomial.h"
#include "exact/ExactSolve.h"
#include "exact/ExactSpaces.h"
#include "exact/MatrixForms.h"

#include <ostream>

namespace tessarin {

namespace {

// A matrix one row per line; nothing at all when it has no rows or no
// columns (a basis of the space {0}).
void WriteMatrix(std::ostream& Out, const TFractionMatrix& M) {
    if (M.Rows > 0 && M.Cols > 0) Out << PlainText(M);
}

// Writes the numbers with single blanks between them and none at the end: the coefficients of x^2
// - 4x + 3 give "1 -4 3".
void WriteLine(std::ostream& Out, const std::vector<std::string>& Numbers) {
    for (size_t i = 0; i < Numbers.size(); ++i)
        Out << (i > 0 ? " " : "") << Numbers[i];
    Out << '\n';
}

// X, or X0, an empty line and the null-space basis.
void WriteSolutions(std::ostream& Out, const TSolutionSet& Set) {
    // For the one equation x + y = 2, X is the column 2, 0 with the free variable y at 0, and
    // NullBasis is the column -1, 1. A unique solution ends after X, without the empty line.
    WriteMatrix(Out, Set.X);
    if (Set.Unique) return;
    Out << '\n';
    WriteMatrix(Out, Set.NullBasis);
}

// Writes the heading, then the solutions. All three kinds share the last call, since an answer of
// kind None still carries solutions, those of the least-squares problem.
void WriteSolve(std::ostream& Out, const TSolveAnswer& Answer) {
    switch (Answer.Kind()) {
    case TSolveKind::Unique:
        Out << "unique\n";
        break;
    case TSolveKind::Infinite:
        Out << "infinite\n";
        break;
    case TSolveKind::None:
        // Here Unique speaks of the least-squares solutions. The equations x = 1 and x = 3 have no
        // common solution, but A^T A = 2 and A^T B = 4 give the single value 2, so "none" is
        // followed by "least-squares unique".
        Out << "none\n"
            << (Answer.Solutions.Unique ? "least-squares unique\n" : "least-squares infinite\n");
        break;
    }
    WriteSolutions(Out, Answer.Solutions);
}

// A matrix of exact numbers as WriteMatrix writes one.
void WriteExactMatrix(std::ostream& Out, const TExactMatrix& M) {
    if (M.Rows() > 0 && M.Cols() > 0) Out << ExactRowsText(M);
}

// The exact answer has the flags Consistent and Unique in place of a kind; the words and the
// layout must stay those of WriteSolve and WriteSolutions, so that readers of the output need not
// know which path ran.
void WriteExactSolve(std::ostream& Out, const TExactSolveAnswer& Answer) {
    const TExactSolutionSet& S = Answer.Solutions;
    // Consistency is tested first because Unique means something different in each case: one
    // solution of the system, or one least-squares solution.
    if (!Answer.Consistent)
        Out << "none\n" << (S.Unique ? "least-squares unique\n" : "least-squares infinite\n");
    else
        Out << (S.Unique ? "unique\n" : "infinite\n");
    WriteExactMatrix(Out, S.X);
    if (S.Unique) return;
    Out << '\n';
    WriteExactMatrix(Out, S.NullBasis);
}

// Tries three kinds of arithmetic in a fixed order, with parameters first, then algebraic numbers,
// then the rational analysis. The first that accepts the input writes the whole answer. The same
// order holds for one file and for two.
void RunSolve(const std::vector<std::string>& Operands, std::ostream& Out, std::ostream& Err) {
    if (Operands.size() > 2) throw EUsage("too many arguments");
    // Without operands the empty name stands for standard input.
    const TCliMatrix M = ReadCliMatrix(Operands.empty() ? "" : Operands[0], Err);
    // With a single matrix the right-hand side is its last column; with two files it is the whole
    // second matrix, which may have several columns.
    if (Operands.size() < 2) {
        // A true result means that the answer has been written already, so nothing more may be
        // printed. The null pointer says that there is no separate B.
        if (RunParametricSolve(M, nullptr, Out)) return;
        // Complex or radical entries: over the algebraic numbers.
        if (const std::optional<TExactMatrix> Exact = AlgebraicInput(M)) {
            // With one column, nothing would be left for A once the right-hand side is taken off.
            if (Exact->Cols() < 2)
                throw EMatrixError("Matrix must have at least two columns to solve: the last "
                                   "column is the right-hand side");
            // N is the number of unknowns and also the index of the last column: a 3 x 4 input
            // gives N = 3, with columns 0 to 2 as A and column 3 as B.
            const int N = Exact->Cols() - 1;
            TExactMatrix B = TExactMatrix::Zero(Exact->Rows(), 1);
            for (int r = 0; r < Exact->Rows(); ++r)
                B.Set(r, 0, Exact->At(r, N));
            // Resizing to N columns leaves the right-hand side out of A; it has just been copied
            // to B.
            WriteExactSolve(Out, SolveExactly(Exact->Resized(Exact->Rows(), N), B));
            return;
        }
        // SolveAugmented gets the whole matrix and separates the last column itself, so nothing is
        // split here.
        WriteSolve(Out, SolveAugmented(*M.Analyse()));
        return;
    }
    const TCliMatrix B = ReadCliMatrix(Operands[1], Err);
    if (RunParametricSolve(M, &B, Out)) return;
    // Both are tested because one matrix with complex or radical entries is enough to leave the
    // rational path.
    const std::optional<TExactMatrix> ExactA = AlgebraicInput(M), ExactB = AlgebraicInput(B);
    if (ExactA || ExactB) {
        // The matrix that is purely rational is brought in through Exact(), so that both sides
        // have the same number type: a rational A can be solved against a B that holds sqrt(2).
        WriteExactSolve(Out,
                        SolveExactly(ExactA ? *ExactA : M.Exact(), ExactB ? *ExactB : B.Exact()));
        return;
    }
    // Reached when neither matrix has parameters or algebraic entries.
    WriteSolve(Out, Solve(*M.Analyse(), *B.Analyse()));
}

// Each block is a heading line and then the basis as columns. The heading "2 3 1" means eigenvalue
// 2 with algebraic multiplicity 3 and one independent eigenvector.
void WriteEigenvectors(std::ostream& Out, const std::vector<TEigenBlock>& Blocks) {
    for (size_t i = 0; i < Blocks.size(); ++i) {
        const TEigenBlock& B = Blocks[i];
        // The empty line goes before each block but the first, so none trails the last.
        if (i > 0) Out << '\n';
        Out << B.Value << ' ' << B.Algebraic << ' ' << B.Geometric << '\n';
        WriteMatrix(Out, B.Basis);
    }
}

// P and D are printed just when the matrix is diagonalizable; otherwise the one line is the whole
// answer, and it counts as an answer, not as an error.
void WriteDiagonalization(std::ostream& Out, const TDiagonalization& D) {
    if (!D.Diagonalizable) {
        Out << "not diagonalizable\n";
        return;
    }
    Out << "diagonalizable\n";
    WriteMatrix(Out, D.P);
    Out << '\n';
    WriteMatrix(Out, D.D);
}

void WriteExactEigenvectors(std::ostream& Out, const std::vector<TExactEigenBlock>& Blocks) {
    for (size_t i = 0; i < Blocks.size(); ++i) {
        const TExactEigenBlock& B = Blocks[i];
        if (i > 0) Out << '\n';
        // The exact block has no field printed for the geometric multiplicity: it is the number of
        // basis columns, the dimension of the eigenspace.
        Out << B.Value.Text() << ' ' << B.Algebraic << ' ' << B.Basis.Cols() << '\n';
        WriteExactMatrix(Out, B.Basis);
    }
}

// Works from the eigenvector blocks, not from the matrix, so the eigenvectors are found once by
// the caller and passed in.
void WriteExactDiagonalization(std::ostream& Out, const std::vector<TExactEigenBlock>& Blocks) {
    const std::optional<TExactDiagonalization> D = ExactDiagonalization(Blocks);
    // No value means too few independent eigenvectors. The matrix with rows 1 1 and 0 1 has the
    // eigenvalue 1 twice but a single eigenvector, so it ends here.
    if (!D) {
        Out << "not diagonalizable\n";
        return;
    }
    Out << "diagonalizable\n";
    WriteExactMatrix(Out, D->P);
    Out << '\n';
    WriteExactMatrix(Out, D->D);
}

// A command that analyses the exact values of the one matrix it reads (it
// never reads an entry as 0: the analysis refuses what is not rational),
// or answers over complex and radical entries with Algebraic.
TCliCommand AnalysisCommand(std::string Name, std::function<void(TAnalysis&, std::ostream&)> Body,
                            std::function<void(const TExactMatrix&, std::ostream&)> Algebraic) {
    return RationalOrAlgebraicCommand(std::move(Name), std::move(Body), std::move(Algebraic));
}

// A command that prints a basis.
TCliCommand BasisCommand(std::string Name, TFractionMatrix (*Basis)(TAnalysis&),
                         TExactMatrix (*Exact)(const TExactMatrix&)) {
    // Basis and Exact are plain function pointers, captured by value, so the closures stay valid
    // after this call returns. Both bodies print nothing for a basis without columns, through the
    // tests in WriteMatrix and WriteExactMatrix.
    return AnalysisCommand(
        std::move(Name), [Basis](TAnalysis& A, std::ostream& Out) { WriteMatrix(Out, Basis(A)); },
        [Exact](const TExactMatrix& A, std::ostream& Out) { WriteExactMatrix(Out, Exact(A)); });
}

// charpoly: over the algebraic numbers too, each coefficient as exact-eig
// writes its values.
void RunCharacteristicPolynomial(const std::vector<std::string>& Operands, std::ostream& Out,
                                 std::ostream& Err) {
    const TCliMatrix M = ReadCliMatrix(SingleFileOperand(Operands), Err);
    // Parameters are tried before algebraic numbers, as in RunSolve; true means that the
    // polynomial has been written.
    if (RunParametric("charpoly", M, Out)) return;
    if (const std::optional<TExactMatrix> Exact = AlgebraicInput(M)) {
        std::vector<std::string> Texts;
        // The coefficients are turned into text in the order received, so this path and the
        // rational one below share WriteLine and its layout.
        for (const TExactNumber& C : CharacteristicCoefficients(*Exact))
            Texts.push_back(C.Text());
        WriteLine(Out, Texts);
        return;
    }
    WriteLine(Out, CharacteristicPolynomial(*M.Analyse()));
}

// minpoly: the same way.
void RunMinimalPolynomial(const std::vector<std::string>& Operands, std::ostream& Out,
                          std::ostream& Err) {
    // Unlike charpoly, this has no step for parameters. For the diagonal matrix 2, 2, 3 the answer
    // is (x - 2)(x - 3), printed as "1 -5 6", where charpoly gives "1 -7 16 -12".
    const TCliMatrix M = ReadCliMatrix(SingleFileOperand(Operands), Err);
    if (const std::optional<TExactMatrix> Exact = AlgebraicInput(M)) {
        std::vector<std::string> Texts;
        for (const TExactNumber& C : MinimalCoefficients(*Exact))
            Texts.push_back(C.Text());
        WriteLine(Out, Texts);
        return;
    }
    WriteLine(Out, MinimalPolynomial(*M.Analyse()));
}

} // namespace

// Ties each command name to its function. The four spaces differ just in the pair of functions
// given to BasisCommand, the rational one first; both must return the basis in the same
// arrangement, since it is printed as it comes.
TCliArea SolveArea() {
    TCliArea Area;
    Area.Commands = {
        {"solve", RunSolve},
        BasisCommand("nullspace", NullSpace, ExactNullSpace),
        BasisCommand("leftnull", LeftNullSpace, ExactLeftNullSpace),
        BasisCommand("colspace", ColumnSpace, ExactColumnSpace),
        BasisCommand("rowspace", RowSpace, ExactRowSpace),
        {"charpoly", RunCharacteristicPolynomial},
        {"minpoly", RunMinimalPolynomial},
        AnalysisCommand(
            "eigvec",
            [](TAnalysis& A, std::ostream& Out) { WriteEigenvectors(Out, Eigenvectors(A)); },
            [](const TExactMatrix& A, std::ostream& Out) {
                WriteExactEigenvectors(Out, ExactEigenvectors(A));
            }),
        AnalysisCommand(
            "diag",
            [](TAnalysis& A, std::ostream& Out) { WriteDiagonalization(Out, Diagonalize(A)); },
            [](const TExactMatrix& A, std::ostream& Out) {
                // diag starts from the same ExactEigenvectors call as eigvec, so both commands
                // work from the same eigenvalues and bases.
                WriteExactDiagonalization(Out, ExactEigenvectors(A));
            }),
    };
    // The size limit at the end is built from MaxExactFormOrder and follows the constant, but the
    // 10 rows and columns given for minpoly are plain text and must be changed by hand.
    Area.Help = "Solving and eigenvectors (exact numbers as above; a basis is printed as\n"
                "the columns of a matrix, and blocks are separated by one empty line):\n"
                "  solve      [FILE [BFILE]] solves A X = B: B is the last column of FILE,\n"
                "             or the matrix in BFILE (as many rows as A). First line\n"
                "             \"unique\" then X; \"infinite\" then X0 (free variables 0),\n"
                "             an empty line and the null-space basis N (every solution\n"
                "             is X0 + N T); or \"none\", then \"least-squares unique\" or\n"
                "             \"least-squares infinite\" and the solutions of\n"
                "             A^T A X = A^T B in the same form; over complex or radical\n"
                "             entries each number as exact-eig writes values, and the\n"
                "             least squares with the conjugate transpose A^*\n"
                "  nullspace  basis of the null space {x : A x = 0}: for each column\n"
                "             without a pivot in the reduced row echelon form R, 1 in its\n"
                "             place and minus R's entries in the pivot places\n"
                "  leftnull   basis of the null space of the transpose {y : A^T y = 0},\n"
                "             read the same way (the transpose, not A^*)\n"
                "  colspace   the pivot columns of the matrix itself\n"
                "  rowspace   the nonzero rows of the reduced row echelon form, one per\n"
                "             line; these four print nothing for the space {0}\n"
                "  charpoly   coefficients of det(x I - A), highest degree first; over\n"
                "             complex or radical entries each as exact-eig writes values\n"
                "  minpoly    coefficients of the minimal polynomial, the same way (over\n"
                "             complex or radical entries up to 10 rows and columns)\n"
                "  eigvec     per distinct eigenvalue, in the order of eig, a line VALUE\n"
                "             ALGEBRAIC GEOMETRIC (multiplicities), then the basis of\n"
                "             its eigenspace; VALUE a fraction when rational, else as eig\n"
                "             writes it; the vectors are exact for a rational eigenvalue,\n"
                "             else each part is correctly rounded to 15 significant\n"
                "             digits (RE+IMi when complex; an exact zero is 0)\n"
                "  diag       \"diagonalizable\", then P (the eigenvectors of eigvec as\n"
                "             columns), an empty line and D, with A = P D P^-1; or\n"
                "             \"not diagonalizable\"\n"
                "  Over complex or radical entries (3+4i, sqrt(2)) the four spaces,\n"
                "  eigvec and diag are exact, each number as exact-eig writes values,\n"
                "  for matrices up to " +
                std::to_string(MaxExactFormOrder) + " x " + std::to_string(MaxExactFormOrder) +
                "\n";
    return Area;
}

} // namespace tessarin
