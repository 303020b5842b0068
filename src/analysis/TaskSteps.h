// Worked solutions beyond the row reductions of WorkedSteps.h: the
// determinant by cofactor expansion, Cramer's rule, P A = L U, Gram-Schmidt
// with Q R, the eigenvalues by det(A - x I) with each rational eigenspace,
// and the diagonalization P D P^-1 = A. Everything is exact (FLINT and
// Calcium inside the .cpp files only); renderers are in analysis/TaskText.h.
//
// A solution is a list of blocks, each a head line, further lines and a
// matrix, or a row reduction worked as WorkedSteps.h works it. Each line is
// written here in every notation at once (ASCII, LaTeX math, Unicode, spoken)
// because the lines of these tasks are equations of their own, not row
// operations a renderer can word from a few fields.
//
// Cells of a block's matrix are fraction texts (FractionText.h), except in
// two tasks: Gram-Schmidt's Q and R hold "C*sqrt(K)" (C a fraction, K an
// integer > 1 with no square factor that FLINT could find: "2/5*sqrt(5)",
// "-sqrt(2)"; a rational cell is written as a fraction), and the eigenvalue
// task's A - x I holds linear polynomials in x without blanks ("2-x", "-x",
// "1/2-x"). Over complex and radical entries every cell is an exact
// number's closed form as TExactNumber::Text writes it ("3+4i",
// "sqrt(2)/2").
//
//   Cofactor expansion of [2 -1 3 / 1 0 4 / 5 2 -2], text form (blocks
//   separated by one empty line; a term of entry 0 is left out):
//     start / 2 -1 3 / 1 0 4 / 5 2 -2
//     det A along row 2 / - 1 A(2,1) / - 4 A(2,3)
//     A(2,1) / -1 3 / 2 -2
//     det A(2,1) = (-1)*(-2) - 3*2 = -4
//     A(2,3) / 2 -1 / 5 2
//     det A(2,3) = 2*2 - (-1)*5 = 9
//     det A = - 1*(-4) - 4*9 = -32
//     det = -32
#pragma once

#include "analysis/Analysis.h"
#include "analysis/FractionText.h"
#include "analysis/WorkedSteps.h"
#include "exact/ExactMatrix.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tessarin {

enum class TTask {
    Cofactor, // det A by cofactor expansion
    Cramer,   // A x = b by Cramer's rule
    Plu,      // P A = L U by elimination
    Gram,     // Gram-Schmidt on the columns of A, then A = Q R
    Eigen,    // det(A - x I), its factors, roots and rational eigenspaces
    Diag,     // the eigenvalue steps, then P, D and P D P^-1 = A
};

// The largest order the cofactor expansion is written out at: every minor
// of order 3 and more is expanded again along its own best line, so order n
// writes about n!/2 minors of order 2 (360 at order 6, some 2500 at 7, which
// passes the 2 MB the LaTeX and Markdown forms allow).
constexpr int MaxCofactorOrder = 6;
// The largest order of the eigenvalue and diagonalization steps: det(A - x I)
// is expanded along a line with each minor's polynomial shown, and each
// rational eigenvalue's eigenspace is a row reduction of its own.
constexpr int MaxEigenOrder = 8;
// The largest number of columns Gram-Schmidt takes: the fractions of the
// projections grow fast, and each squared length's square factor is looked
// for by factoring.
constexpr int MaxGramColumns = 10;

// The line a cofactor expansion runs along.
struct TCofactorLine {
    enum class TKind { Best, Row, Column };
    TKind Kind = TKind::Best;
    int Index = 0; // from 0; for Row and Column only
};

// One line in each notation.
struct TWorkedLine {
    std::string Text;    // ASCII, for reading and for programs to replay
    std::string Latex;   // a paragraph for pdflatex: words and $...$ math
    std::string Unicode; // for Markdown and the window
    std::string Spoken;  // for screen readers
};

struct TWorkedBlock {
    TWorkedLine Head;
    std::vector<TWorkedLine> Lines;
    // Its name in LaTeX math before the matrix ("A_{(2,1)}", "Q"), if any.
    std::string MatrixLatexName;
    std::optional<TFractionMatrix> Matrix;
    int AugmentedCols = 0;
    // A row reduction that follows the head instead of a matrix.
    std::optional<TWorkedSolution> Reduction;
};

struct TTaskSolution {
    TTask Task = TTask::Cofactor;
    TWorkedLine Title;
    std::vector<TWorkedBlock> Blocks;
    // The last line ("det = -32", "unique", "singular", "diagonalizable"...).
    TWorkedLine Conclusion;
};

// The worked solution of Task for the exact matrix A, calling Poll (when
// given) between steps. Along is for Cofactor only; RightHandSide is for
// Cramer only (as in WorkedSolution: null for the last column of A).
// Cofactor, Cramer, Plu and Gram work in the domain of the entries
// (ExactDomain.h), so complex and radical entries are worked as exactly as
// fractions:
//   [1 i / i 2], Cofactor, text form: ... "det A = + 1*2 - i*i = 3" and last
//   "det = 3"; Plu's operations group a sum: "R2 <- R2 - (3+4i) R1"; Gram
//   states the conjugate inner product ("u . v = sum conj(ui) vi") and
//   writes "r12 = (v1 . a2) / (v1 . v1) = -i / 2 = -1/2i"
// Eigen and Diag work over the rationals only.
// Raises EMatrixError for a shape that does not fit ("Matrix must be square
// to calculate determinant", "... eigenvalues", the right-hand side's
// messages of WorkedSolution, "Cramer's rule takes one right-hand side
// column"; a row or column beyond the matrix: "The matrix has no row 5"),
// EMathError for an entry the task does not take ("The eigenvalue steps are
// worked out over the rationals only: row 1, column 1 is i, a complex
// number") or a
// number for which no closed form in square roots is found,
// EAnalysisLimit above the orders above ("Cofactor expansion is written out
// up to order 6; use the row reduction (det) for order 7") or the analysis's
// own limits, EExactLimit beyond the exact layer's, and whatever Poll
// raises. Precondition: both counts of A within MaxSize.
[[nodiscard]] TTaskSolution TaskSolution(const TExactMatrix& A, TTask Task,
                                         const std::function<void()>& Poll = {},
                                         TCofactorLine Along = {},
                                         const TExactMatrix* RightHandSide = nullptr);

// The same for the (rational) matrix of A, polling A, with RightHandSide's
// matrix for Cramer; the tasks built on the analysis's answers use A's own.
[[nodiscard]] TTaskSolution TaskSolution(TAnalysis& A, TTask Task, TCofactorLine Along = {},
                                         TAnalysis* RightHandSide = nullptr);

} // namespace tessarin
