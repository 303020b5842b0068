// Internal to the worked tasks of TaskSteps.h (the Task*.cpp files and their
// renderers in TaskText.cpp): the writers of numbers and lines in every
// notation, the blocks a solution is made of, the square roots of
// Gram-Schmidt and of quadratic eigenvalues, the lines a determinant is
// expanded along, the input a task reads, and each task's own entry. Nothing
// outside those files includes it.
//
// A number's text is a fraction ("-3/2") or, in the tasks that work over
// any domain, an algebraic number as TExactNumber::Text writes it ("3+4i",
// "(1+sqrt(5))/2", "sqrt(2)*i"); the writers below take both.
#pragma once

#include "analysis/Flint.h"
#include "analysis/TaskSteps.h"
#include "exact/ExactMatrix.h"

#include <functional>
#include <memory>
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
// A number in LaTeX math: "-3/2" -> "-\tfrac{3}{2}"; "(1+sqrt(5))/2" ->
// "(1+\sqrt{5})/2"; "sqrt(2)*i" -> "\sqrt{2}\,i".
[[nodiscard]] std::string Lx(const std::string& Number);
// A sum or difference in parentheses, as a factor of a product or a
// divisor: "3+4i" -> "(3+4i)"; "-3/2", "sqrt(2)*i" unchanged.
[[nodiscard]] std::string Grouped(const std::string& Number);
// Negative numbers and sums in parentheses, as factors of a product:
// "(-3/2)", "\left(-\tfrac{3}{2}\right)", "(3+4i)".
[[nodiscard]] std::string Px(const std::string& Number);
[[nodiscard]] std::string LxP(const std::string& Number);
// "-3/2" -> "minus 3 over 2"; "3+4i" -> "3 plus 4 i".
[[nodiscard]] std::string Spoken(const std::string& Number);
// A fraction text (FractionText.h): "-3/2", "4".
[[nodiscard]] std::string Q(const fmpq* Value);
// An exact number's text (TExactNumber::Text). Raises EMathError for a
// number for which no closed form in square roots is found (one may exist:
// Calcium finds forms of degree up to 4 and some others), whose text would
// be a rounded decimal: a worked solution writes every number exactly or
// not at all.
[[nodiscard]] std::string Q(const TExactNumber& Value);
// Every entry of M as Q writes it.
[[nodiscard]] TFractionMatrix CellsOf(const TExactMatrix& M);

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
void RequireSquare(const TExactMatrix& A, const char* What);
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

// The line of the square matrix M with the most zeros; ties go to rows
// before columns, then to the first.
[[nodiscard]] TLineChoice BestLine(const TExactMatrix& M);
// "(2,1)" for (1, 0).
[[nodiscard]] std::string Cell(long Row, long Col);

// ---- What a task reads ----

// The exact matrix of a task, its poll, and an analysis of it for the steps
// built on the analysis's own answers (the row reductions of WorkedSteps.h,
// the factored characteristic polynomial).
class TTaskInput {
public:
    // Value must outlive the input; so must Analysis, when given, whose
    // matrix is Value.
    TTaskInput(const TExactMatrix& Value, std::function<void()> Poll,
               TAnalysis* Analysis = nullptr);
    ~TTaskInput();
    TTaskInput(const TTaskInput&) = delete;
    TTaskInput& operator=(const TTaskInput&) = delete;

    [[nodiscard]] const TExactMatrix& Value() const { return FValue; }
    // Calls the poll, if any (it may raise to stop).
    void Check() const;
    // The entries as FLINT's rationals. Precondition: RequireRational passed.
    [[nodiscard]] const flint::TFmpqMat& Rational() const;
    // The analysis given, or one made of the value on first use (which
    // raises EAnalysisLimit beyond the analysis's size limits).
    // Precondition: RequireRational passed.
    [[nodiscard]] TAnalysis& Analysis();
    // Raises EMathError when an entry is not rational, naming the first and
    // why, after Lead ("The eigenvalue steps are worked out"):
    //   "The eigenvalue steps are worked out over the rationals only: row 1,
    //   column 2 is 3+4i, a complex number"
    void RequireRational(const std::string& Lead) const;

private:
    const TExactMatrix& FValue;
    std::function<void()> FPoll;
    TAnalysis* FAnalysis;
    std::unique_ptr<TAnalysis> FMade;
};

// ---- The tasks (TaskSolution's cases) ----

// Cofactor, Cramer, Plu and Gram work in the domain of their matrices; Eigen
// and Diag require rational ones.
[[nodiscard]] TTaskSolution Cofactor(TTaskInput& In, TCofactorLine Along);
[[nodiscard]] TTaskSolution Cramer(TTaskInput& In, const TExactMatrix* RightHandSide);
[[nodiscard]] TTaskSolution Plu(TTaskInput& In);
[[nodiscard]] TTaskSolution Gram(TTaskInput& In);
[[nodiscard]] TTaskSolution Eigen(TTaskInput& In);
[[nodiscard]] TTaskSolution Diag(TTaskInput& In);

// ---- Shared by the eigenvalue and diagonalization tasks ----

struct TEigenvalueSet {
    std::vector<std::pair<std::string, long>> Rational; // value, multiplicity
    std::vector<std::string> Irrational;                // "roots of x^2 - 2"
    bool AllRational = true;
};

// The eigenvalue steps into S; Set gets the rational eigenvalues and whether
// every eigenvalue is rational, Bases each rational eigenspace's basis.
void EigenSteps(TTaskInput& In, TTaskSolution& S, TEigenvalueSet& Set,
                std::vector<TFractionMatrix>& Bases);

} // namespace tessarin::tasks
