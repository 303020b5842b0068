/*
 * Puts fuzz bytes through a parser and then puts the text written from the result through the same
 * parser, so that a fault shows as text that does not come back the same. The first reading may
 * refuse its input, provided the error is well formed. The second reading starts from the
 * program's own output and may not be refused, with the nesting depth of an expression as the one
 * exception.
 */
#include "ExpressionChecks.h"

#include "expr/ExprParser.h"
#include "workspace/WorkspaceFile.h"

#include <string_view>

namespace tessarin::fuzz {

std::string CheckExpression(const uint8_t* Data, size_t Size) {
    const std::string_view Line(reinterpret_cast<const char*>(Data), Size);
    std::string Tree;
    try {
        const TStatement S = ParseExpression(Line);
        Tree = BracketedText(*S.Root);
    } catch (const EExpressionError& E) {
        // End may equal the line's length, so an error at the very end of the line passes.
        if (E.Span().Begin > E.Span().End || E.Span().End > Line.size())
            return "the span of \"" + std::string(E.what()) + "\" lies outside the line";
        if (std::string_view(E.what()).empty()) return "an error without a message";
        return {};
    }
    try {
        const std::string Again = BracketedText(*ParseExpression(Tree).Root);
        if (Again != Tree) return "\"" + Tree + "\" reads back as \"" + Again + "\"";
    } catch (const EExpressionError& E) {
        // Every operation in parentheses nests deeper than the line did.
        if (std::string_view(E.what()).find("operations deep") != std::string_view::npos) return {};
        return "\"" + Tree + "\" does not read back: " + E.what();
    }
    return {};
}

std::string CheckWorkspaceFile(const uint8_t* Data, size_t Size) {
    const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
    std::string Written;
    try {
        Written = WorkspaceText(ReadWorkspaceText(Text));
    } catch (const EWorkspaceFileError& E) {
        if (std::string_view(E.what()).substr(0, 5) != "Line ")
            return std::string("a fault that names no line: ") + E.what();
        return {};
    }
    // Written is compared with its own rewriting, not with Text, since the input may be spelled in
    // other ways.
    try {
        const std::string Again = WorkspaceText(ReadWorkspaceText(Written));
        if (Again != Written) return "the written workspace reads back differently";
    } catch (const EWorkspaceFileError& E) {
        return std::string("the written workspace does not read back: ") + E.what();
    }
    return {};
}

} // namespace tessarin::fuzz
