// Worked solutions: the row operations of a reduction, an inverse, a solve or
// a determinant, step by step (analysis/WorkedSteps.h).
#include "analysis/StepText.h"
#include "cli/CommandTable.h"

#include <ostream>

namespace tessarin {

namespace {

// Pairs the word typed as TASK with the task it selects. ParseOperands compares the whole word,
// case included, so "Det" is not "det".
struct TTaskName {
    const char* Name;
    TStepTask Task;
};

constexpr TTaskName Tasks[] = {
    {"rref", TStepTask::Rref},
    {"inv", TStepTask::Inverse},
    {"solve", TStepTask::Solve},
    {"det", TStepTask::Determinant},
};

// Ties a value of --format to the function that renders a finished solution in that form, so
// RunSteps can call through the pointer without a switch over the forms.
struct TFormat {
    const char* Name;
    std::string (*Render)(const TWorkedSolution&);
};

// The first entry is the default of TStepsOperands::Format, so its place in the table decides what
// a call without --format prints.
constexpr TFormat Formats[] = {
    {"text", WorkedText},
    {"latex", WorkedLatex},
    {"markdown", WorkedMarkdown},
};

// The operands of steps: TASK [FILE] [BFILE] with --format F or --format=F
// anywhere among them.
struct TStepsOperands {
    TStepTask Task = TStepTask::Rref;
    std::string File;
    std::string RightHandSideFile; // solve only; empty for the last column
    // Points into the static table, so it is never null and stays valid when the struct is
    // returned by value.
    const TFormat* Format = &Formats[0];
};

// Needs the exact name. An unknown or empty one raises EUsage, so a returned reference is always
// to a table entry, and its address may be kept.
const TFormat& FindFormat(const std::string& Name) {
    for (const TFormat& F : Formats)
        if (Name == F.Name) return F;
    throw EUsage("unknown format '" + Name + "' (text, latex or markdown)");
}

// Works in two passes: the loop takes the format options out wherever they stand, then the
// remaining words are read by position. From "solve --format latex a b" it leaves solve, a and b,
// giving File a and RightHandSideFile b.
TStepsOperands ParseOperands(const std::vector<std::string>& Operands) {
    TStepsOperands Parsed;
    std::vector<std::string> Positional;
    const std::string FormatOption = "--format";
    for (size_t i = 0; i < Operands.size(); ++i) {
        const std::string& Operand = Operands[i];
        if (Operand == FormatOption) {
            // The value is the next operand, so a trailing --format has to be caught before ++i
            // steps past the end.
            if (i + 1 == Operands.size()) throw EUsage("--format needs text, latex or markdown");
            // The increment consumes the value, which keeps it out of Positional. If the option is
            // repeated, the last one wins.
            Parsed.Format = &FindFormat(Operands[++i]);
        } else if (Operand.rfind(FormatOption + "=", 0) == 0) {
            // The prefix with its "=" is 8 + 1 characters, so "--format=latex" leaves "latex";
            // "--format=" leaves an empty name, which FindFormat refuses.
            Parsed.Format = &FindFormat(Operand.substr(FormatOption.size() + 1));
        } else {
            Positional.push_back(Operand);
        }
    }
    if (Positional.empty()) throw EUsage("missing TASK (rref, inv, solve or det)");
    const TTaskName* Found = nullptr;
    for (const TTaskName& T : Tasks)
        if (Positional[0] == T.Name) Found = &T;
    if (!Found) throw EUsage("unknown task '" + Positional[0] + "' (rref, inv, solve or det)");
    Parsed.Task = Found->Task;
    // The limit counts TASK itself: solve takes TASK, FILE and BFILE, the others TASK and FILE. A
    // third word below therefore implies solve.
    const size_t Most = Parsed.Task == TStepTask::Solve ? 3 : 2;
    if (Positional.size() > Most) throw EUsage("too many arguments");
    if (Positional.size() > 1) Parsed.File = Positional[1];
    if (Positional.size() > 2) {
        Parsed.RightHandSideFile = Positional[2];
        // An empty name stands for standard input just as "-" does. One stream cannot supply two
        // matrices, so "solve - -" is refused.
        const auto IsStdin = [](const std::string& F) { return F.empty() || F == "-"; };
        if (IsStdin(Parsed.File) && IsStdin(Parsed.RightHandSideFile))
            throw EUsage("FILE and BFILE cannot both be standard input");
    }
    return Parsed;
}

void RunSteps(const std::vector<std::string>& Operands, std::ostream& Out, std::ostream& Err) {
    // Operands are parsed before anything is read, so a usage error never waits for input.
    const TStepsOperands Parsed = ParseOperands(Operands);
    const TCliMatrix M = ReadCliMatrix(Parsed.File, Err);
    const std::unique_ptr<TAnalysis> A = M.Analyse();
    // Stays null without a BFILE, and B.get() passes that on to WorkedSolution.
    std::unique_ptr<TAnalysis> B;
    if (!Parsed.RightHandSideFile.empty())
        B = ReadCliMatrix(Parsed.RightHandSideFile, Err).Analyse();
    const TWorkedSolution Solution = WorkedSolution(*A, Parsed.Task, B.get());
    Out << Parsed.Format->Render(Solution);
    // The steps up to the missing pivot are the answer; the status says
    // there is no inverse.
    if (Solution.Outcome == TOutcome::Singular) throw ENoAnswer("Matrix is singular");
}

} // namespace

TCliArea StepsArea() {
    TCliArea Area;
    Area.Commands = {{"steps", RunSteps}};
    Area.Help = "Worked solutions (exact, in the row operations a course shows):\n"
                "  steps TASK [FILE] [BFILE] [--format text|latex|markdown]\n"
                "             TASK rref (reduced row echelon form), inv (Gauss-Jordan on\n"
                "             [A | I]), solve (Gauss-Jordan on [A | b], b the last column\n"
                "             of FILE, or [A | B] with B read from BFILE) or det (row\n"
                "             reduction to upper triangular form, no scaling). Columns\n"
                "             left to right (only those of A); the pivot is the first row\n"
                "             at or below the pivot row whose entry is not 0, swapped up,\n"
                "             scaled to 1 (not for det); then the column is cleared in\n"
                "             every other row top to bottom (for det only below).\n"
                "             Operations that change nothing are left out.\n"
                "             Text: a block \"start\" and the first matrix, then per step\n"
                "             a block of the operation (R1 <-> R3, R2 <- 1/4 R2,\n"
                "             R2 <- R2 - 3/2 R1, R3 <- R3 + 2 R1; rows from 1) and the\n"
                "             whole matrix after it, blocks separated by one empty line.\n"
                "             det ends with \"det = VALUE\"; inv stops at a column without\n"
                "             a pivot with \"singular\" (exit status 1); solve ends with\n"
                "             \"unique\", \"infinite\" or \"none\". latex gives a document body\n"
                "             for pdflatex with amsmath, markdown the same in Unicode;\n"
                "             both group the steps by pivot and add, for det of order 2\n"
                "             to 4, the cofactor expansion along the first row (the text\n"
                "             form leaves it out, so that it holds row operations only)\n";
    return Area;
}

} // namespace tessarin
