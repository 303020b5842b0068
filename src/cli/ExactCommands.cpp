// The exact answers about one matrix.
#include "cli/CommandTable.h"

#include <ostream>

namespace tessarin {

namespace {

std::string DigitsText(const std::optional<int>& D) {
    return D ? std::to_string(*D) : "-";
}

// A command that analyses the exact values of the one matrix it reads.
TCliCommand AnalysisCommand(std::string Name, std::function<void(TAnalysis&, std::ostream&)> Body) {
    return {std::move(Name), [Body = std::move(Body)](const std::vector<std::string>& Operands,
                                                      std::ostream& Out, std::ostream& Err) {
                const TCliMatrix M = ReadCliMatrix(SingleFileOperand(Operands), Err);
                Body(*M.Analyse(), Out);
            }};
}

} // namespace

TCliArea ExactArea() {
    TCliArea Area;
    Area.Commands = {
        AnalysisCommand("exact-det",
                        [](TAnalysis& A, std::ostream& Out) { Out << A.Determinant() << '\n'; }),
        AnalysisCommand("exact-inv",
                        [](TAnalysis& A, std::ostream& Out) {
                            const std::optional<TFractionMatrix> Inverse = A.Inverse();
                            if (!Inverse) throw ENoAnswer("Matrix is singular");
                            Out << PlainText(*Inverse);
                        }),
        AnalysisCommand("exact-adj",
                        [](TAnalysis& A, std::ostream& Out) { Out << PlainText(A.Adjoint()); }),
        AnalysisCommand("rank", [](TAnalysis& A, std::ostream& Out) { Out << A.Rank() << '\n'; }),
        AnalysisCommand("rref", [](TAnalysis& A,
                                   std::ostream& Out) { Out << PlainText(A.ReducedRowEchelon()); }),
        AnalysisCommand(
            "cond", [](TAnalysis& A, std::ostream& Out) { Out << A.ConditionNumber() << '\n'; }),
        AnalysisCommand("eig",
                        [](TAnalysis& A, std::ostream& Out) {
                            for (const std::string& Value : A.Eigenvalues())
                                Out << Value << '\n';
                        }),
        AnalysisCommand("digits",
                        [](TAnalysis& A, std::ostream& Out) {
                            const TTrustedDigits D = A.TrustedDigits();
                            Out << "det " << DigitsText(D.Det) << "\ninv " << DigitsText(D.Inv)
                                << '\n';
                        }),
    };
    Area.Help = "Exact answers (each number taken as the exact decimal it shows; fractions\n"
                "in lowest terms as p/q, the sign on p, integers without /1):\n"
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
                "  digits     correct digits of the calculator's own Det and Inv against\n"
                "             the exact answers, as the lines \"det D\" and \"inv D\" with D\n"
                "             from 0 to 15, or \"-\" where there is no figure\n";
    return Area;
}

} // namespace tessarin
