#include "cli/Commands.h"

#include "cli/CommandTable.h"
#include "cli/InputFile.h"
#include "text/NumberText.h"

#include <ostream>

namespace tessarin {

namespace {

// Every area of commands, in the order --help lists them. A new area adds
// its line here.
const std::vector<TCliArea>& Areas() {
    static const std::vector<TCliArea> All = {
        CalculatorArea(),
        ExactArea(),
        SolveArea(),
    };
    return All;
}

const TCliCommand* FindCommand(const std::string& Name) {
    for (const TCliArea& Area : Areas())
        for (const TCliCommand& Command : Area.Commands)
            if (Command.Name == Name) return &Command;
    return nullptr;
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

std::unique_ptr<TAnalysis> TCliMatrix::Analyse() const {
    return std::make_unique<TAnalysis>(Grid, Texts);
}

TCliMatrix ReadCliMatrix(const std::string& FileName, std::ostream& Err) {
    const TMatrix Read =
        ReadMatrixFile(FileName, [&](const std::string& Message) { Err << Message << '\n'; });
    TCliMatrix Result{AsGridShowsIt(Read), {}};
    Result.Texts = CellTexts(Result.Grid);
    return Result;
}

std::string SingleFileOperand(const std::vector<std::string>& Operands) {
    if (Operands.size() > 1) throw EUsage("too many arguments");
    return Operands.empty() ? "" : Operands[0];
}

void WriteRows(std::ostream& Out, const TMatrix& M) {
    for (int r = 0; r < M.FRows; ++r) {
        for (int c = 0; c < M.FCols; ++c) {
            if (c > 0) Out << ' ';
            Out << FormatElement(M.FData[c][r], 0);
        }
        Out << '\n';
    }
}

std::string UsageText() {
    std::string Text =
        "Usage: tessarin-cli COMMAND [OPERANDS] [FILE]\n"
        "       tessarin-cli --help | --version\n"
        "\n"
        "Reads a matrix as text from FILE, or from standard input when FILE is\n"
        "absent or \"-\", the way Tessarin's Import Text reads it with Auto Size:\n"
        "every run of the characters 0-9 + - . is one number, the numbers of the\n"
        "first line give the number of columns, and the matrix is filled row by\n"
        "row (at most 20 x 20). Each number is then taken as the grid shows it,\n"
        "to 15 significant digits. The result goes to standard output, one row\n"
        "per line, numbers separated by one blank, always with \".\" as the point.\n";
    for (const TCliArea& Area : Areas())
        Text += "\n" + Area.Help;
    Text += "\n"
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
    return Text;
}

int RunCli(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err) {
    if (Args.empty()) return UsageError(Err, "missing COMMAND");
    const std::string& Name = Args[0];
    if (Name == "--help" || Name == "-h") {
        Out << UsageText();
        return ExitSuccess;
    }
    if (Name == "--version") {
        Out << "tessarin-cli " TESSARIN_VERSION "\n";
        return ExitSuccess;
    }
    const TCliCommand* Command = FindCommand(Name);
    if (!Command) return UsageError(Err, "unknown command '" + Name + "'");
    try {
        Command->Run(std::vector<std::string>(Args.begin() + 1, Args.end()), Out, Err);
        Out.flush();
        return ExitSuccess;
    } catch (const EUsage& E) {
        return UsageError(Err, E.what());
    } catch (const EInputError& E) {
        Err << E.what() << '\n';
        return ExitUsage;
    } catch (const EError& E) {
        Err << E.what() << '\n';
        return ExitArithmetic;
    }
}

} // namespace tessarin
