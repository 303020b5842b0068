// The command table of tessarin-cli: each area of commands (the calculator's,
// the exact answers, solving, factorizations, worked steps, row reduction
// checked) lives in a file of its own and hands its entries to Commands.cpp,
// which runs them.
//
// A command gets the operands after its name (FILE, and for some a K or a
// BFILE) and writes its answer to Out. It reports a usage fault by raising
// EUsage (exit status 2), an unreadable file by EInputError (2), and every
// error of the arithmetic or of the matrix's shape by any other EError (1),
// whose what() is the user's text in the calculator's own words.
#pragma once

#include "analysis/Analysis.h"
#include "base/Errors.h"
#include "exact/ExactMatrix.h"
#include "matrix/Matrix.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace tessarin {

// Input that cannot be taken: a file that cannot be opened or read, text
// that is not a plain matrix of numbers; exit status 2.
//   "Cannot open file \"m.txt\". No such file or directory"
//   "Row 2 has 3 numbers; row 1 has 2"
class EInputError : public EError {
public:
    using EError::EError;
};

// A usage fault: a missing, extra or malformed operand. what() is the text
// after "tessarin-cli: ".
class EUsage : public EError {
public:
    using EError::EError;
};

// Raised by a command that has no answer for this matrix (exit status 1).
class ENoAnswer : public EError {
public:
    using EError::EError;
};

// A matrix read from a file or standard input.
struct TCliMatrix {
    // The matrix as the grid would hold it: each element the value of its
    // cell text (what the calculator's own commands work on).
    TMatrix Grid;
    // The exact value of each element as text, column by column (Texts[c *
    // rows + r]); what TAnalysis takes.
    std::vector<std::string> Texts;
    // The note for cells that are not real ("3+4i"), which Grid holds as 0;
    // empty when there are none.
    std::string NotRealNote;
    // A number beyond the element range, which Grid holds as 0: the exact
    // commands take it whole (Texts), the calculator's own raise EOverflow
    // (ReadCliElements).
    bool Overflowed = false;

    // A new analysis of the exact values.
    [[nodiscard]] std::unique_ptr<TAnalysis> Analyse() const;
    // The exact value of the matrix read, entries as written (complex and
    // radical ones too).
    [[nodiscard]] TExactMatrix Exact() const;
};

// Reads FileName ("" or "-" for standard input) strictly, as ReadCliInput
// (cli/InputFile.h) says: lines are rows, every cell a number (fractions p/q
// too), every row as long as the first. Warnings and notes go to Err, each
// on a line of its own after "tessarin-cli: ". The note for cells that are
// not real is not among them: the commands that read this way take such
// entries as written or refuse them by name, never work on the 0.
// Raises EInputError for input that cannot be read or taken.
// A number beyond the element range does not stop the reading: it is in
// Texts whole, and Overflowed says so.
[[nodiscard]] TCliMatrix ReadCliMatrix(const std::string& FileName, std::ostream& Err);
// ReadCliMatrix for the commands that work on Grid, the calculator's: raises
// EOverflow for a number beyond the range, and otherwise writes the note for
// cells that are not real, which Grid holds as 0.
//   "1e5000" -> EOverflow ("Floating point overflow"); exact-det takes it
//   "3+4i 1" -> "tessarin-cli: 1 cell is not real and was read as 0: ..."
[[nodiscard]] TCliMatrix ReadCliElements(const std::string& FileName, std::ostream& Err);

// The matrix's exact value when some entry is not rational ("3+4i",
// "sqrt(2)"): then the exact commands answer over the algebraic numbers,
// in closed form. Empty for rational input, which keeps the analysis's
// answers as they are.
[[nodiscard]] std::optional<TExactMatrix> AlgebraicInput(const TCliMatrix& M);

// M one row per line, each entry's exact text (TExactMatrix::Text), one
// blank between them.
[[nodiscard]] std::string ExactRowsText(const TExactMatrix& M);

using TCliRun = std::function<void(const std::vector<std::string>& Operands, std::ostream& Out,
                                   std::ostream& Err)>;

struct TCliCommand {
    std::string Name;
    TCliRun Run;
};

// One area of commands and its paragraph of --help.
struct TCliArea {
    std::vector<TCliCommand> Commands;
    std::string Help;
};

// The operands of a command that reads one matrix: none (standard input,
// given as "-") or FILE. Raises EUsage for more.
[[nodiscard]] std::string SingleFileOperand(const std::vector<std::string>& Operands);

// Writes a matrix of the grid's numbers: one row per line, 15 significant
// digits, "." as the point, one blank between numbers.
void WriteRows(std::ostream& Out, const TMatrix& M);

// The answer of exact-det, exact-inv, exact-adj, rank, rref or charpoly
// (Command) when some entry of Input holds a parameter ("2k+1"), over the
// rational functions in them; false, and nothing written, when none does.
// Raises ENoAnswer for another command.
bool RunParametric(const std::string& Command, const TCliMatrix& Input, std::ostream& Out);
// The same for solve, A X = B with B the last column of A when B is null.
bool RunParametricSolve(const TCliMatrix& A, const TCliMatrix* B, std::ostream& Out);

// The areas, in the order --help lists them.
TCliArea CalculatorArea();
TCliArea ExactArea();
TCliArea FactorArea();
TCliArea StepsArea();
TCliArea SolveArea();
TCliArea RowReduceArea();
TCliArea EvalArea();
TCliArea CaseArea();

// A command on the one matrix it reads: Algebraic answers when some entry is
// complex or radical (AlgebraicInput), Body otherwise, on the analysis of the
// rational values (which refuses any other entry by name).
[[nodiscard]] TCliCommand
RationalOrAlgebraicCommand(std::string Name, std::function<void(TAnalysis&, std::ostream&)> Body,
                           std::function<void(const TExactMatrix&, std::ostream&)> Algebraic);

} // namespace tessarin
