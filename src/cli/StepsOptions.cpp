#include "cli/StepsOptions.h"

#include "cli/CommandTable.h"

namespace tessarin {

namespace {

constexpr TStepsTaskName Tasks[] = {
    {"rref", true, TStepTask::Rref, {}, false},
    {"inv", true, TStepTask::Inverse, {}, false},
    {"solve", true, TStepTask::Solve, {}, true},
    {"det", true, TStepTask::Determinant, {}, false},
    {"cofactor", false, {}, TTask::Cofactor, false},
    {"cramer", false, {}, TTask::Cramer, true},
    {"plu", false, {}, TTask::Plu, false},
    {"gram", false, {}, TTask::Gram, false},
    {"eigen", false, {}, TTask::Eigen, false},
    {"diag", false, {}, TTask::Diag, false},
};

constexpr TStepsFormat Formats[] = {
    {"text", WorkedText, TaskText},
    {"latex", WorkedLatex, TaskLatex},
    {"markdown", WorkedMarkdown, TaskMarkdown},
};

// The longest N of --along row N: the matrices have at most 20 rows, and a
// longer one is a typing slip.
constexpr size_t MaxLineDigits = 4;

const TStepsFormat& FindFormat(const std::string& Name) {
    for (const TStepsFormat& F : Formats)
        if (Name == F.Name) return F;
    throw EUsage("unknown format '" + Name + "' (text, latex or markdown)");
}

// --along row N, --along column N or --along best (N from 1).
TCofactorLine ParseAlong(const std::vector<std::string>& Operands, size_t& i) {
    const char* Usage = "--along needs row N, column N or best";
    if (i + 1 == Operands.size()) throw EUsage(Usage);
    const std::string& Kind = Operands[++i];
    if (Kind == "best") return {};
    if (Kind != "row" && Kind != "column") throw EUsage(Usage);
    if (i + 1 == Operands.size()) throw EUsage(Usage);
    const std::string& Number = Operands[++i];
    const bool Digits = !Number.empty() && Number.size() <= MaxLineDigits &&
                        Number.find_first_not_of("0123456789") == std::string::npos;
    if (!Digits || std::stoi(Number) < 1)
        throw EUsage("--along " + Kind + " needs a number from 1, not '" + Number + "'");
    return {Kind == "row" ? TCofactorLine::TKind::Row : TCofactorLine::TKind::Column,
            std::stoi(Number) - 1};
}

} // namespace

const char* const StepsTaskList =
    "rref, inv, solve, det, cofactor, cramer, plu, gram, eigen or diag";

TStepsOptions ParseStepsOptions(const std::vector<std::string>& Operands) {
    TStepsOptions Parsed;
    Parsed.Format = &Formats[0];
    std::vector<std::string> Positional;
    const std::string FormatOption = "--format";
    for (size_t i = 0; i < Operands.size(); ++i) {
        const std::string& Operand = Operands[i];
        if (Operand == "--along") {
            Parsed.Along = ParseAlong(Operands, i);
            Parsed.AlongGiven = true;
        } else if (Operand == FormatOption) {
            if (i + 1 == Operands.size()) throw EUsage("--format needs text, latex or markdown");
            Parsed.Format = &FindFormat(Operands[++i]);
        } else if (Operand.rfind(FormatOption + "=", 0) == 0) {
            Parsed.Format = &FindFormat(Operand.substr(FormatOption.size() + 1));
        } else {
            Positional.push_back(Operand);
        }
    }
    if (Positional.empty()) throw EUsage(std::string("missing TASK (") + StepsTaskList + ")");
    for (const TStepsTaskName& T : Tasks)
        if (Positional[0] == T.Name) Parsed.Task = &T;
    if (!Parsed.Task) throw EUsage("unknown task '" + Positional[0] + "' (" + StepsTaskList + ")");
    if (Parsed.AlongGiven && (Parsed.Task->Reduction || Parsed.Task->Task != TTask::Cofactor))
        throw EUsage("--along is for the task cofactor only");
    const size_t Most = Parsed.Task->TakesRightHandSide ? 3 : 2;
    if (Positional.size() > Most) throw EUsage("too many arguments");
    if (Positional.size() > 1) Parsed.File = Positional[1];
    if (Positional.size() > 2) {
        Parsed.RightHandSideFile = Positional[2];
        const auto IsStdin = [](const std::string& F) { return F.empty() || F == "-"; };
        if (IsStdin(Parsed.File) && IsStdin(Parsed.RightHandSideFile))
            throw EUsage("FILE and BFILE cannot both be standard input");
    }
    return Parsed;
}

std::vector<std::string> StepsOptionsOperands(const TStepsOptions& Options) {
    std::vector<std::string> Operands{Options.Task->Name};
    if (!Options.File.empty() || !Options.RightHandSideFile.empty())
        Operands.push_back(Options.File);
    if (!Options.RightHandSideFile.empty()) Operands.push_back(Options.RightHandSideFile);
    Operands.insert(Operands.end(), {"--format", Options.Format->Name});
    if (Options.AlongGiven) {
        Operands.emplace_back("--along");
        if (Options.Along.Kind == TCofactorLine::TKind::Best) {
            Operands.emplace_back("best");
        } else {
            Operands.emplace_back(Options.Along.Kind == TCofactorLine::TKind::Row ? "row"
                                                                                  : "column");
            Operands.push_back(std::to_string(Options.Along.Index + 1));
        }
    }
    return Operands;
}

} // namespace tessarin
