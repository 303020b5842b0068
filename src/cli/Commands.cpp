/*
 * Turns the program's arguments into one run of a command and an exit status. A first argument
 * that asks for help or the version is answered here; any other is looked up in the table gathered
 * from the command areas, and the remaining arguments go to that command as operands. A command
 * writes its result to one stream and its messages to the other, and reports failure by throwing;
 * the kind of exception decides the status. The code also holds the shared steps for reading a
 * matrix, turning its cell texts into exact values and writing rows.
 */
#include "cli/Commands.h"

#include "cli/CommandTable.h"
#include "cli/InputFile.h"
#include "exact/ExactDomain.h"
#include "exact/ExactNumber.h"
#include "exact/ExactText.h"
#include "exact/Parametric.h"
#include "text/NumberText.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>

namespace tessarin {

namespace {

// Every area of commands, in the order --help lists them. A new area adds
// its line here.
const std::vector<TCliArea>& Areas() {
    // Built once, on the first call, and kept for the rest of the run, so the pointers FindCommand
    // returns into it stay valid while a command runs.
    static const std::vector<TCliArea> All = {
        CalculatorArea(), ExactArea(),     FactorArea(), StepsArea(),
        SolveArea(),      RowReduceArea(), EvalArea(),   CaseArea(),
    };
    return All;
}

// The match is exact, case included, and the first hit in area order wins, so a name used by two
// areas would reach only the earlier one. Null means unknown, which RunCli turns into a usage
// error.
const TCliCommand* FindCommand(const std::string& Name) {
    for (const TCliArea& Area : Areas())
        for (const TCliCommand& Command : Area.Commands)
            if (Command.Name == Name) return &Command;
    return nullptr;
}

// Out flushed: Status, or ExitWrite with the system's reason when the
// writing failed (a full disk, a closed standard output).
int Flushed(std::ostream& Out, std::ostream& Err, int Status) {
    // Cleared first so that a value left by some earlier call is not reported as the reason for
    // this failure.
    errno = 0;
    Out.flush();
    // A stream keeps its failed state, so this also catches a write that failed before the flush.
    // The reason may then be gone from errno, and EIO stands in for it.
    if (Out) return Status;
    const int Error = errno != 0 ? errno : EIO;
    Err << "tessarin-cli: write error: " << SystemErrorText(Error) << '\n';
    return ExitWrite;
}

int UsageError(std::ostream& Err, const std::string& Message) {
    Err << "tessarin-cli: " << Message << "\nTry 'tessarin-cli --help'.\n";
    return ExitUsage;
}

} // namespace

// Texts holds the cells column by column: in a matrix of 3 rows, row 1 of column 2 is at 1 * 3 + 0
// = 3. The first pass goes down the columns, so with parameters at row 2, column 1 and at row 1,
// column 2, the message names row 2, column 1.
std::unique_ptr<TAnalysis> TCliMatrix::Analyse() const {
    // The analysis takes numbers only: an entry with parameters is refused
    // in the reader's own words.
    for (int c = 0; c < Grid.FCols; ++c)
        for (int r = 0; r < Grid.FRows; ++r)
            if (const std::string& Text = Texts[size_t(c) * size_t(Grid.FRows) + size_t(r)];
                HasParameters(Text))
                throw EInputError("Row " + std::to_string(r + 1) + ", column " +
                                  std::to_string(c + 1) + " is not a number: " + Text);
    // The analysis takes fractions only: any other entry is named here, row
    // by row, rather than as a bare text the analysis could not read.
    for (int r = 0; r < Grid.FRows; ++r)
        for (int c = 0; c < Grid.FCols; ++c) {
            const std::optional<TExactNumber> X =
                ExactNumberOfText(Texts[size_t(c) * size_t(Grid.FRows) + size_t(r)]);
            // A text with no exact value is let through here and left to the analysis; only a
            // value known to lie outside the rationals is refused.
            if (!X || X->Domain() == TExactDomain::Rational) continue;
            // EError ends in exit status 1, since the input was read well but this answer does not
            // cover it; the parameter refusal above ends in status 2.
            throw EError("This answer is worked out over the rationals only: row " +
                         std::to_string(r + 1) + ", column " + std::to_string(c + 1) + " is " +
                         X->Text() +
                         (X->IsReal() ? ", an irrational number" : ", a complex number"));
        }
    return std::make_unique<TAnalysis>(Grid, Texts);
}

TExactMatrix TCliMatrix::Exact() const {
    TExactMatrix Value = TExactMatrix::Zero(Grid.FRows, Grid.FCols);
    for (int c = 0; c < Grid.FCols; ++c)
        for (int r = 0; r < Grid.FRows; ++r) {
            const std::string& Text = Texts[size_t(c) * size_t(Grid.FRows) + size_t(r)];
            const std::optional<TExactNumber> X = ExactNumberOfText(Text);
            // An entry with parameters, for a command that takes none: the
            // reader's own words for a cell that is no number.
            if (!X && HasParameters(Text))
                throw EInputError("Row " + std::to_string(r + 1) + ", column " +
                                  std::to_string(c + 1) + " is not a number: " + Text);
            if (!X) throw EError("'" + Text + "' is not a number");
            Value.Set(r, c, *X);
        }
    return Value;
}

// Only the reader's warnings go through the callback; its exceptions pass on to RunCli. The
// Overflowed flag and NotRealNote are not acted on here, which leaves commands that use the texts
// free to go on.
TCliMatrix ReadCliMatrix(const std::string& FileName, std::ostream& Err) {
    return ReadCliInput(
        FileName, [&](const std::string& Message) { Err << "tessarin-cli: " << Message << '\n'; });
}

TCliMatrix ReadCliElements(const std::string& FileName, std::ostream& Err) {
    TCliMatrix M = ReadCliMatrix(FileName, Err);
    // Checked before the matrix is handed out, because the callers compute with the grid's
    // elements and not with the texts.
    if (M.Overflowed) RaiseOverflow();
    // Only these commands work on the 0 that stands for a cell that is not
    // real; every other takes the entry as written or refuses it by name.
    if (!M.NotRealNote.empty()) Err << "tessarin-cli: " << M.NotRealNote << '\n';
    return M;
}

// No operand gives "-", the name for standard input. Empty strings do not arrive from the command
// line, since RunCli refuses them first.
std::string SingleFileOperand(const std::vector<std::string>& Operands) {
    if (Operands.size() > 1) throw EUsage("too many arguments");
    return Operands.empty() ? "-" : Operands[0];
}

void WriteRows(std::ostream& Out, const TMatrix& M) {
    for (int r = 0; r < M.FRows; ++r) {
        for (int c = 0; c < M.FCols; ++c) {
            if (c > 0) Out << ' ';
            // FData is indexed by column first, then row, although the output runs row by row.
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
        "Reads a matrix from FILE, or from standard input when FILE is absent or\n"
        "\"-\", strictly, because a script cannot see what was read:\n"
        "  - Lines are rows; numbers are separated by blanks or tabs. Blank lines\n"
        "    before the first row and after the last are passed over.\n"
        "  - Every cell is a number: a decimal (\"-1.5\", \".5\", \"2.5E-7\", with \".\"\n"
        "    as the point) or a fraction p/q (\"-3/4\"), as tessarin-cli writes\n"
        "    them; the sign may be \"+\", \"-\" or the Unicode minus.\n"
        "  - Every row has as many numbers as the first.\n"
        "  - A FILE ending in .csv, .tsv or .tab is a table, read as Tessarin's Open\n"
        "    reads it: cells separated by commas, or by tabs or semicolons (then a\n"
        "    comma is the decimal point), a header row passed over with a note;\n"
        "    every cell must be a number and every row as long as the first.\n"
        "  - UTF-16 and UTF-32 text with a byte-order mark is read; a file with\n"
        "    NUL bytes and no such mark is not text.\n"
        "Anything else is an error naming the row and the column (\"Row 2, column\n"
        "3 is not a number: hello\", \"Row 2 has 3 numbers; row 1 has 2\", \"The\n"
        "input holds no number\"). At most 20 rows and 20 columns are kept, with a\n"
        "warning for each count that is cut; reading stops after the 21st row.\n"
        "The calculator's own commands take each decimal as the grid shows it,\n"
        "to 15 significant digits, and each fraction as the nearest element.\n"
        "The exact commands take every number exactly as written, every digit\n"
        "of it, so that \"tessarin-cli exact-inv A | tessarin-cli exact-inv\"\n"
        "gives A back.\n"
        "The result goes to standard output, one row per line, numbers separated\n"
        "by one blank, always with \".\" as the point.\n";
    // Each area brings its own help, so a new line in Areas() is enough to list it. The text of an
    // area must end with a newline, or the blank line before the next section is lost.
    for (const TCliArea& Area : Areas())
        Text += "\n" + Area.Help;
    Text += "\n"
            "Options:\n"
            "  --help     show this text and exit\n"
            "  --version  show the version and exit\n"
            "\n"
            "Every message goes to standard error and starts with \"tessarin-cli: \":\n"
            "errors, notes and the size warnings (\"Number of columns is limited to\n"
            "20\", \"Number of rows is limited to 20\").\n"
            "Exit status: 0 success; 1 an arithmetic error or a matrix of the wrong\n"
            "shape (\"Matrix must be square to calculate determinant\", \"Floating\n"
            "point division by zero\", \"Matrix is singular\", ...); 2 a usage error\n"
            "(an empty FILE included), a file that cannot be read, or input that is\n"
            "not a plain matrix of numbers; 3 a write error (\"tessarin-cli: write\n"
            "error: No space left on device\").\n";
    return Text;
}

int RunCli(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err) {
    if (Args.empty()) return UsageError(Err, "missing COMMAND");
    const std::string& Name = Args[0];
    if (Name == "--help" || Name == "-h") {
        Out << UsageText();
        return Flushed(Out, Err, ExitSuccess);
    }
    if (Name == "--version") {
        // TESSARIN_VERSION must be a string literal, as it is joined to its neighbours at compile
        // time.
        Out << "tessarin-cli " TESSARIN_VERSION "\n";
        return Flushed(Out, Err, ExitSuccess);
    }
    const TCliCommand* Command = FindCommand(Name);
    if (!Command) return UsageError(Err, "unknown command '" + Name + "'");
    const std::vector<std::string> Operands(Args.begin() + 1, Args.end());
    // An empty FILE (or any empty operand) is a slip in a script, such as
    // an unset variable: never standard input.
    for (const std::string& Operand : Operands)
        if (Operand.empty()) return UsageError(Err, "empty operand");
    int Status = ExitSuccess;
    // A usage fault returns at once with the hint to try --help. The other two kinds only set
    // Status and go on to the flush, so what the command had already written still goes out, and a
    // failed write replaces their status with ExitWrite.
    try {
        Command->Run(Operands, Out, Err);
    } catch (const EUsage& E) {
        return UsageError(Err, E.what());
    } catch (const EInputError& E) {
        Err << "tessarin-cli: " << E.what() << '\n';
        Status = ExitUsage;
    } catch (const EError& E) {
        Err << "tessarin-cli: " << E.what() << '\n';
        Status = ExitArithmetic;
    }
    return Flushed(Out, Err, Status);
}

} // namespace tessarin
