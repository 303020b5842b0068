/*
 * Splits the bytes at newlines into command operands and parses them as steps options. A refusal
 * must be a usage error with a message; accepted options must keep to their ranges and, written
 * back as operands, parse to the same options.
 */
#include "StepsOptionChecks.h"

#include "cli/CommandTable.h"
#include "cli/StepsOptions.h"

#include <algorithm>
#include <exception>
#include <string_view>
#include <vector>

namespace tessarin::fuzz {

namespace {

// Compares field by field, so a field left out here could change in the round trip unnoticed.
bool Same(const TStepsOptions& A, const TStepsOptions& B) {
    return A.Task == B.Task && A.Format == B.Format && A.AlongGiven == B.AlongGiven &&
           A.Along.Kind == B.Along.Kind && A.Along.Index == B.Along.Index && A.File == B.File &&
           A.RightHandSideFile == B.RightHandSideFile;
}

} // namespace

std::string CheckStepsOptions(const uint8_t* Data, size_t Size) {
    const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
    std::vector<std::string> Operands;
    // The <= lets a trailing newline yield a last empty operand: "a\n" gives "a" and "", and empty
    // input gives one empty operand.
    for (size_t Start = 0; Start <= Text.size();) {
        // Without a further newline find returns npos, which min cuts to the text's end.
        const size_t End = std::min(Text.find('\n', Start), Text.size());
        Operands.emplace_back(Text.substr(Start, End - Start));
        Start = End + 1;
    }
    TStepsOptions Read;
    try {
        Read = ParseStepsOptions(Operands);
    } catch (const EUsage& E) {
        return std::string_view(E.what()).empty() ? "usage error without a message" : "";
    } catch (const std::exception& E) {
        return std::string("not a usage error: ") + E.what();
    }
    // Must come first, since the next test reads through Task.
    if (!Read.Task || !Read.Format) return "no task or no format";
    if (Read.AlongGiven && (Read.Task->Reduction || Read.Task->Task != TTask::Cofactor))
        return "--along taken for the task " + std::string(Read.Task->Name);
    // A line other than Best needs an index from 0 to 9998.
    if (Read.Along.Kind != TCofactorLine::TKind::Best &&
        (Read.Along.Index < 0 || Read.Along.Index >= 9999))
        return "line out of range: " + std::to_string(Read.Along.Index);
    try {
        if (!Same(ParseStepsOptions(StepsOptionsOperands(Read)), Read))
            return "the operands written back read differently";
    } catch (const std::exception& E) {
        return std::string("the operands written back raised: ") + E.what();
    }
    return "";
}

} // namespace tessarin::fuzz
