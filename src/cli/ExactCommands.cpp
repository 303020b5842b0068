// The exact answers about one matrix.
#include "cli/CommandTable.h"

#include "exact/ExactLimits.h"
#include "exact/ExactMatrix.h"
#include "exact/ExactText.h"
#include "exact/MatrixForms.h"

#include <algorithm>
#include <ostream>

namespace tessarin {

// Decides between the two ways of computing: a matrix comes back only when some entry lies outside
// the rationals, and nullopt sends the caller to TAnalysis. Most of the work is saved by looking
// at the texts first, since exact values are built only when some text is not plain. Exact()
// throws on an entry it cannot read, so this can throw too.
std::optional<TExactMatrix> AlgebraicInput(const TCliMatrix& M) {
    // A quick test that may err only towards "not plain". "-3/4" is plain, because the search for
    // a sign starts at the second character; "3+4i" and "sqrt(2)" are not. The letter e is left
    // out of the list for the sake of exponents, yet "2.5E-7" still fails on its inner minus and
    // is settled by the domain test below.
    const auto IsPlain = [](const std::string& Text) {
        return Text.find_first_of("()*^abcdfghijklmnopqrstuvwxyz") == std::string::npos &&
               Text.find_first_of("+-", 1) == std::string::npos;
    };
    if (std::all_of(M.Texts.begin(), M.Texts.end(), IsPlain)) return std::nullopt;
    TExactMatrix Exact = M.Exact();
    // Notation alone proves nothing: a matrix whose only unusual entry is "2.5E-7" gets this far
    // and is still rational.
    if (Exact.Domain() == TExactDomain::Rational) return std::nullopt;
    return Exact;
}

// Builds a command that makes the same choice as ExactCommand but does not try RunParametric
// first, so an entry with parameters ends as an error. The two bodies are moved into the closure,
// which owns them for as long as the command exists.
TCliCommand
RationalOrAlgebraicCommand(std::string Name, std::function<void(TAnalysis&, std::ostream&)> Body,
                           std::function<void(const TExactMatrix&, std::ostream&)> Algebraic) {
    return {std::move(Name),
            [Body = std::move(Body), Algebraic = std::move(Algebraic)](
                const std::vector<std::string>& Operands, std::ostream& Out, std::ostream& Err) {
                const TCliMatrix M = ReadCliMatrix(SingleFileOperand(Operands), Err);
                if (const std::optional<TExactMatrix> Exact = AlgebraicInput(M))
                    Algebraic(*Exact, Out);
                else
                    Body(*M.Analyse(), Out);
            }};
}

// Gives each row its own newline and puts blanks only between entries. The whole text is built
// before the caller writes it, so an error while an entry is formatted leaves no half-written
// matrix behind.
std::string ExactRowsText(const TExactMatrix& M) {
    std::string Text;
    for (int r = 0; r < M.Rows(); ++r) {
        for (int c = 0; c < M.Cols(); ++c)
            Text += (c > 0 ? " " : "") + M.Text(r, c);
        Text += '\n';
    }
    return Text;
}

namespace {

// No figure is "-", which keeps it apart from a true count of 0.
std::string DigitsText(const std::optional<int>& D) {
    return D ? std::to_string(*D) : "-";
}

// A command that analyses the exact values of the one matrix it reads.
TCliCommand AnalysisCommand(std::string Name, std::function<void(TAnalysis&, std::ostream&)> Body) {
    // For answers that exist over the rationals only: Analyse refuses an entry with parameters,
    // and then an irrational or complex one, before Body runs.
    return {std::move(Name), [Body = std::move(Body)](const std::vector<std::string>& Operands,
                                                      std::ostream& Out, std::ostream& Err) {
                const TCliMatrix M = ReadCliMatrix(SingleFileOperand(Operands), Err);
                // The analysis is a temporary that lives until the end of this statement, so Body
                // must not keep a reference to it.
                Body(*M.Analyse(), Out);
            }};
}

// A command with an answer over the algebraic numbers too.
TCliCommand ExactCommand(const std::string& Name,
                         std::function<void(TAnalysis&, std::ostream&)> Body,
                         std::function<void(const TExactMatrix&, std::ostream&)> Algebraic) {
    // The command tries three ways in turn: with parameters, over the algebraic numbers, over the
    // rationals. Name is captured by value because the closure outlives the argument, and
    // RunParametric needs it to know which answer is wanted.
    return {Name,
            [Name, Body = std::move(Body), Algebraic = std::move(Algebraic)](
                const std::vector<std::string>& Operands, std::ostream& Out, std::ostream& Err) {
                const TCliMatrix M = ReadCliMatrix(SingleFileOperand(Operands), Err);
                // This has to come first, because both ways below throw on an entry with
                // parameters. True means that the command is done and nothing more may be written.
                if (RunParametric(Name, M, Out)) return;
                if (const std::optional<TExactMatrix> Exact = AlgebraicInput(M))
                    Algebraic(*Exact, Out);
                else
                    Body(*M.Analyse(), Out);
            }};
}

// The exact value of the one matrix a command reads, entries as written.
TExactMatrix ExactOperand(const std::vector<std::string>& Operands, std::ostream& Err) {
    // Goes straight to the exact values without a TAnalysis, so rational, irrational and complex
    // entries all take the same path; an entry with parameters is refused by Exact().
    return ReadCliMatrix(SingleFileOperand(Operands), Err).Exact();
}

// gram [--orthogonal] [FILE]
void RunGram(const std::vector<std::string>& Operands, std::ostream& Out, std::ostream& Err) {
    // The option may stand before or after the file, and repeating it changes nothing. Everything
    // else is collected as a file name, and SingleFileOperand then applies the usual rule: none
    // means standard input, more than one is a usage error.
    std::vector<std::string> Files;
    TGramForm Form = TGramForm::Orthonormal;
    for (const std::string& Operand : Operands)
        if (Operand == "--orthogonal")
            Form = TGramForm::Orthogonal;
        else
            Files.push_back(Operand);
    Out << ExactRowsText(GramSchmidt(ExactOperand(Files, Err), Form));
}

} // namespace

// Most commands here carry two bodies, one for TAnalysis and one for TExactMatrix, which must
// print in the same layout, since the entries of the matrix and not the user choose between them.
// A name in the table is what the user types, so it has to agree with the help below.
TCliArea ExactArea() {
    TCliArea Area;
    Area.Commands = {
        ExactCommand(
            "exact-det", [](TAnalysis& A, std::ostream& Out) { Out << A.Determinant() << '\n'; },
            [](const TExactMatrix& M, std::ostream& Out) {
                Out << M.Determinant().Text() << '\n';
            }),
        ExactCommand(
            "exact-inv",
            [](TAnalysis& A, std::ostream& Out) {
                const std::optional<TFractionMatrix> Inverse = A.Inverse();
                // Thrown before anything is written, so a singular matrix leaves standard output
                // empty.
                if (!Inverse) throw ENoAnswer("Matrix is singular");
                Out << PlainText(*Inverse);
            },
            [](const TExactMatrix& M, std::ostream& Out) {
                const std::optional<TExactMatrix> Inverse = M.Inverse();
                // The wording matches the rational body, so the message does not depend on the
                // kind of entries.
                if (!Inverse) throw ENoAnswer("Matrix is singular");
                Out << ExactRowsText(*Inverse);
            }),
        ExactCommand(
            "exact-adj", [](TAnalysis& A, std::ostream& Out) { Out << PlainText(A.Adjoint()); },
            [](const TExactMatrix& M, std::ostream& Out) { Out << ExactRowsText(M.Adjoint()); }),
        ExactCommand(
            "rank", [](TAnalysis& A, std::ostream& Out) { Out << A.Rank() << '\n'; },
            [](const TExactMatrix& M, std::ostream& Out) { Out << M.Rank() << '\n'; }),
        ExactCommand(
            "rref",
            [](TAnalysis& A, std::ostream& Out) { Out << PlainText(A.ReducedRowEchelon()); },
            [](const TExactMatrix& M, std::ostream& Out) {
                Out << ExactRowsText(M.ReducedRowEchelon());
            }),
        AnalysisCommand(
            "cond", [](TAnalysis& A, std::ostream& Out) { Out << A.ConditionNumber() << '\n'; }),
        ExactCommand(
            "eig",
            [](TAnalysis& A, std::ostream& Out) {
                for (const std::string& Value : A.Eigenvalues())
                    Out << Value << '\n';
            },
            [](const TExactMatrix& M, std::ostream& Out) {
                for (const TExactMatrix::TEigenvalue& E : M.Eigenvalues())
                    for (long k = 0; k < E.Multiplicity; ++k)
                        Out << E.Value.DecimalText() << '\n';
            }),
        {"exact-eig",
         [](const std::vector<std::string>& Operands, std::ostream& Out, std::ostream& Err) {
             const TCliMatrix M = ReadCliMatrix(SingleFileOperand(Operands), Err);
             // One path serves every domain here, as Exact() takes rational entries as well. The
             // multiplicity is printed beside the value instead of repeating the line.
             for (const TExactMatrix::TEigenvalue& E : M.Exact().Eigenvalues())
                 Out << E.Value.Text() << ' ' << E.Multiplicity << '\n';
         }},
        {"jordan",
         [](const std::vector<std::string>& Operands, std::ostream& Out, std::ostream& Err) {
             const TJordanForm F = JordanForm(ExactOperand(Operands, Err));
             // The text of J already ends its last row, so the extra newline makes exactly one
             // empty line, by which a script can tell J from P.
             Out << ExactRowsText(F.J) << '\n' << ExactRowsText(F.P);
         }},
        {"orthodiag",
         [](const std::vector<std::string>& Operands, std::ostream& Out, std::ostream& Err) {
             const TOrthogonalDiagonalization F =
                 OrthogonalDiagonalization(ExactOperand(Operands, Err));
             Out << ExactRowsText(F.Q) << '\n' << ExactRowsText(F.D);
         }},
        {"gram", RunGram},
        AnalysisCommand("digits",
                        [](TAnalysis& A, std::ostream& Out) {
                            // The two figures are separate optionals, so one line can show a
                            // number while the other shows "-".
                            const TTrustedDigits D = A.TrustedDigits();
                            Out << "det " << DigitsText(D.Det) << "\ninv " << DigitsText(D.Inv)
                                << '\n';
                        }),
    };
    // The order limit is taken from MaxExactFormOrder, so this text follows a change of the
    // constant; the names and layouts described are plain text and have to be kept in step with
    // the table by hand.
    Area.Help = "Exact answers (each number taken as the exact decimal it shows; fractions\n"
                "in lowest terms as p/q, the sign on p, integers without /1). Entries may\n"
                "be complex or radical (3+4i, (1+sqrt(5))/2): exact-det, exact-inv,\n"
                "exact-adj, rank, rref, eig and exact-eig then answer over them, each\n"
                "number in closed form as it reads back (1/2-3/4i, 2*sqrt(3)):\n"
                "  exact-det  exact determinant\n"
                "  exact-inv  exact inverse\n"
                "  exact-adj  exact adjoint\n"
                "  rank       rank\n"
                "  rref       reduced row echelon form\n"
                "  cond       condition number in the 1-norm, correctly rounded to 15\n"
                "             significant digits, or \"infinity\" when singular\n"
                "  eig        eigenvalues, one per line, repeated by multiplicity, sorted\n"
                "             by real part then imaginary part, each part correctly\n"
                "             rounded to 15 significant digits; complex ones as RE+IMi\n"
                "             or RE-IMi\n"
                "  exact-eig  the distinct eigenvalues, one per line as \"VALUE MULTIPLICITY\",\n"
                "             in eig's order; VALUE in closed form where one in square\n"
                "             roots exists ((3+sqrt(5))/2, 3/5-4/5i), else as eig writes it\n"
                "  jordan     the Jordan form J, an empty line, then P with A = P J P^-1;\n"
                "             blocks in eig's order, for one eigenvalue the larger first\n"
                "  orthodiag  of a symmetric (Hermitian) matrix: Q with orthonormal\n"
                "             columns, an empty line, then D, with A = Q D Q^T (Q D Q^*)\n"
                "  gram       Gram-Schmidt on the columns: the orthonormal columns;\n"
                "             gram --orthogonal FILE the orthogonal ones (0 for a column\n"
                "             that depends on those before it)\n"
                "             jordan, orthodiag and gram write every entry as exact-eig\n"
                "             does, for matrices up to " +
                std::to_string(MaxExactFormOrder) + " x " + std::to_string(MaxExactFormOrder) +
                "\n"
                "  digits     correct digits of the calculator's own Det and Inv against\n"
                "             the exact answers, as the lines \"det D\" and \"inv D\" with D\n"
                "             from 0 to 15, or \"-\" where there is no figure\n";
    return Area;
}

} // namespace tessarin
