#include "cli/Commands.h"

#include "analysis/Analysis.h"
#include "cli/InputFile.h"
#include "text/NumberText.h"

#include <functional>
#include <map>
#include <ostream>

namespace tessarin {

namespace {

// Raised by a command that has no answer for this matrix (exit status 1).
class ENoAnswer : public EError {
public:
    using EError::EError;
};

void WriteRows(std::ostream& Out, const TMatrix& M) {
    for (int r = 0; r < M.FRows; ++r) {
        for (int c = 0; c < M.FCols; ++c) {
            if (c > 0) Out << ' ';
            Out << FormatElement(M.FData[c][r], 0);
        }
        Out << '\n';
    }
}

void WriteFractions(std::ostream& Out, const TFractionMatrix& M) {
    Out << PlainText(M);
}

std::string DigitsText(const std::optional<int>& D) {
    return D ? std::to_string(*D) : "-";
}

using TCommand = std::function<void(TMatrix& M, std::ostream& Out)>;

// The engine's commands change the matrix as the buttons do.
TCommand EngineCommand(void (TMatrix::*Operation)()) {
    return [Operation](TMatrix& M, std::ostream& Out) {
        (M.*Operation)();
        WriteRows(Out, M);
    };
}

// The analysis commands work on the cell texts of the matrix.
TCommand AnalysisCommand(std::function<void(TAnalysis&, std::ostream&)> Body) {
    return [Body](TMatrix& M, std::ostream& Out) {
        TAnalysis A(M, CellTexts(M));
        Body(A, Out);
    };
}

const std::map<std::string, TCommand>& Commands() {
    static const std::map<std::string, TCommand> Table = {
        {"det",
         [](TMatrix& M, std::ostream& Out) { Out << FormatElement(M.Determinant(), 0) << '\n'; }},
        {"adj", EngineCommand(&TMatrix::Adjoint)},
        {"inv", EngineCommand(&TMatrix::Invert)},
        {"trans", EngineCommand(&TMatrix::Transpose)},
        {"neg", EngineCommand(&TMatrix::Negate)},
        {"exact-det",
         AnalysisCommand([](TAnalysis& A, std::ostream& Out) { Out << A.Determinant() << '\n'; })},
        {"exact-inv", AnalysisCommand([](TAnalysis& A, std::ostream& Out) {
             const std::optional<TFractionMatrix> Inverse = A.Inverse();
             if (!Inverse) throw ENoAnswer("Matrix is singular");
             WriteFractions(Out, *Inverse);
         })},
        {"exact-adj",
         AnalysisCommand([](TAnalysis& A, std::ostream& Out) { WriteFractions(Out, A.Adjoint()); })},
        {"rank", AnalysisCommand([](TAnalysis& A, std::ostream& Out) { Out << A.Rank() << '\n'; })},
        {"rref", AnalysisCommand([](TAnalysis& A, std::ostream& Out) {
             WriteFractions(Out, A.ReducedRowEchelon());
         })},
        {"cond", AnalysisCommand([](TAnalysis& A, std::ostream& Out) {
             Out << A.ConditionNumber() << '\n';
         })},
        {"eig", AnalysisCommand([](TAnalysis& A, std::ostream& Out) {
             for (const std::string& Value : A.Eigenvalues())
                 Out << Value << '\n';
         })},
        {"digits", AnalysisCommand([](TAnalysis& A, std::ostream& Out) {
             const TTrustedDigits D = A.TrustedDigits();
             Out << "det " << DigitsText(D.Det) << "\ninv " << DigitsText(D.Inv) << '\n';
         })},
    };
    return Table;
}

int UsageError(std::ostream& Err, const std::string& Message) {
    Err << "tessarin-cli: " << Message << "\nTry 'tessarin-cli --help'.\n";
    return ExitUsage;
}

} // namespace

TMatrix AsGridShowsIt(const TMatrix& M) {
    TMatrix Grid;
    Grid.SetSize(std::max(1, M.FCols), std::max(1, M.FRows), true);
    for (int c = 0; c < Grid.FCols; ++c)
        for (int r = 0; r < Grid.FRows; ++r) {
            try {
                Grid.FData[c][r] = TextToElement(FormatElement(M.FData[c][r], 0));
            } catch (const EError&) {
                // The cell text does not read back (beyond the range): 0.
            }
        }
    return Grid;
}

std::string UsageText() {
    return "Usage: tessarin-cli COMMAND [FILE]\n"
           "       tessarin-cli --help | --version\n"
           "\n"
           "Reads a matrix as text from FILE, or from standard input when FILE is\n"
           "absent or \"-\", the way Tessarin's Import Text reads it with Auto Size:\n"
           "every run of the characters 0-9 + - . is one number, the numbers of the\n"
           "first line give the number of columns, and the matrix is filled row by\n"
           "row (at most 20 x 20). Each number is then taken as the grid shows it,\n"
           "to 15 significant digits. The result goes to standard output, one row\n"
           "per line, numbers separated by one blank, always with \".\" as the point.\n"
           "\n"
           "The calculator's own commands (the values the grid would show):\n"
           "  det        determinant\n"
           "  adj        adjoint\n"
           "  inv        inverse\n"
           "  trans      transpose\n"
           "  neg        negation\n"
           "\n"
           "Exact answers (each number taken as the exact decimal it shows; fractions\n"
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
           "             from 0 to 15, or \"-\" where there is no figure\n"
           "\n"
           "Options:\n"
           "  --help     show this text and exit\n"
           "  --version  show the version and exit\n"
           "\n"
           "Errors and the size warnings (\"Number of columns is limited to 20\",\n"
           "\"Number of rows is limited to 20\") go to standard error.\n"
           "Exit status: 0 success; 1 an arithmetic error or a matrix of the wrong\n"
           "shape (\"Matrix must be square to calculate determinant\", \"Floating\n"
           "point division by zero\", \"Matrix is singular\", ...); 2 a usage error or\n"
           "a file that cannot be read.\n";
}

int RunCli(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err) {
    if (Args.empty()) return UsageError(Err, "missing COMMAND");
    const std::string& Command = Args[0];
    if (Command == "--help" || Command == "-h") {
        Out << UsageText();
        return ExitSuccess;
    }
    if (Command == "--version") {
        Out << "tessarin-cli " TESSARIN_VERSION "\n";
        return ExitSuccess;
    }
    const auto Found = Commands().find(Command);
    if (Found == Commands().end()) return UsageError(Err, "unknown command '" + Command + "'");
    if (Args.size() > 2) return UsageError(Err, "too many arguments");
    const std::string FileName = Args.size() == 2 ? Args[1] : "";
    try {
        TMatrix Read =
            ReadMatrixFile(FileName, [&](const std::string& Message) { Err << Message << '\n'; });
        TMatrix M = AsGridShowsIt(Read);
        Found->second(M, Out);
        Out.flush();
        return ExitSuccess;
    } catch (const EInputError& E) {
        Err << E.what() << '\n';
        return ExitUsage;
    } catch (const EError& E) {
        Err << E.what() << '\n';
        return ExitArithmetic;
    }
}

} // namespace tessarin
