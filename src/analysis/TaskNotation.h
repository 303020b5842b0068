// Internal to the worked tasks of TaskSteps.h (the Task*.cpp files): the
// writers of numbers and lines in every notation, the blocks a solution is
// made of, the square roots of Gram-Schmidt and of quadratic eigenvalues,
// the lines a determinant is expanded along, and each task's own entry.
// Nothing outside those files includes it.
#pragma once

#include "analysis/Flint.h"
#include "analysis/TaskSteps.h"

#include <string>
#include <utility>
#include <vector>

namespace tessarin::tasks {

// ---- Numbers in each notation ----

// Each piece appended in turn, for text built inside loops.
template <typename... TParts> std::string Cat(const TParts&... Parts) {
    std::string Text;
    ((Text += Parts), ...);
    return Text;
}

[[nodiscard]] bool IsNegative(const std::string& Number);
// A fraction in LaTeX: "-3/2" -> "-\tfrac{3}{2}".
[[nodiscard]] std::string Lx(const std::string& Number);
// Negative numbers in parentheses, as factors of a product: "(-3/2)",
// "\left(-\tfrac{3}{2}\right)".
[[nodiscard]] std::string Px(const std::string& Number);
[[nodiscard]] std::string LxP(const std::string& Number);
// "-3/2" -> "minus 3 over 2".
[[nodiscard]] std::string Spoken(const std::string& Number);
// A fraction text (FractionText.h): "-3/2", "4".
[[nodiscard]] std::string Q(const fmpq* Value);

// A line the same in ASCII and Unicode ("*" becomes a middle dot, which
// Markdown does not read as emphasis), with its LaTeX math and spoken form.
[[nodiscard]] TWorkedLine Line(std::string Text, const std::string& LatexMath,
                               std::string SpokenText);

[[nodiscard]] TWorkedBlock HeadBlock(TWorkedLine Head);
[[nodiscard]] TWorkedBlock MatrixBlock(TWorkedLine Head, std::string LatexName, TFractionMatrix M,
                                       int Augmented = 0);
// The block "start" with the task's matrix ([A | b] when Augmented).
[[nodiscard]] TWorkedBlock StartBlock(const TFractionMatrix& M, int Augmented = 0);

// Raises the calculator's "Matrix must be square to calculate What".
void RequireSquare(const TAnalysis& A, const char* What);
void Copy(flint::TFmpqMat& To, const flint::TFmpqMat& From);

// ---- Square roots of rationals ----

// sqrt(Value) for Value > 0 as Coefficient * sqrt(Radical), Radical an
// integer >= 1 from which FLINT's factoring took every square factor (for
// numbers of up to 128 bits; a longer one keeps what it has).
void SquareRoot(fmpq* Coefficient, fmpz* Radical, const fmpq* Value);

// C sqrt(K) in each notation: "2/5*sqrt(5)", "-sqrt(2)", "3/4" (K = 1).
struct TRadicalText {
    std::string Text, Latex, Spoken;
};
[[nodiscard]] TRadicalText RadicalText(const fmpq* C, const fmpz* K);

// ---- The lines of a determinant ----

struct TLineChoice {
    bool IsRow = true;
    long Index = 0;
};

// The line with the most zeros; ties go to rows before columns, then to the
// first.
[[nodiscard]] TLineChoice BestLine(const flint::TFmpqMat& M);
// M without Row and Col into Into, which is one smaller each way.
void Minor(flint::TFmpqMat& Into, const flint::TFmpqMat& M, long Row, long Col);
// "(2,1)" for (1, 0).
[[nodiscard]] std::string Cell(long Row, long Col);

// ---- The tasks (TaskSolution's cases) ----

[[nodiscard]] TTaskSolution Cofactor(TAnalysis& Analysis, TCofactorLine Along);
[[nodiscard]] TTaskSolution Cramer(TAnalysis& Analysis, TAnalysis* RightHandSide);
[[nodiscard]] TTaskSolution Plu(TAnalysis& Analysis);
[[nodiscard]] TTaskSolution Gram(TAnalysis& Analysis);
[[nodiscard]] TTaskSolution Eigen(TAnalysis& Analysis);
[[nodiscard]] TTaskSolution Diag(TAnalysis& Analysis);

// ---- Shared by the eigenvalue and diagonalization tasks ----

struct TEigenvalueSet {
    std::vector<std::pair<std::string, long>> Rational; // value, multiplicity
    std::vector<std::string> Irrational;                // "roots of x^2 - 2"
    bool AllRational = true;
};

// The eigenvalue steps into S; Set gets the rational eigenvalues and whether
// every eigenvalue is rational, Bases each rational eigenspace's basis.
void EigenSteps(TAnalysis& Analysis, TTaskSolution& S, TEigenvalueSet& Set,
                std::vector<TFractionMatrix>& Bases);

} // namespace tessarin::tasks
