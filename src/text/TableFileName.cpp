/*
 * Maps the text after a file name's last dot to a table kind through a small fixed list; the table
 * test accepts just the two separated-value kinds.
 */
#include "text/TableFileName.h"

#include <algorithm>
#include <utility>

namespace tessarin {

namespace {

// Only Text is folded, so Lower must already be lower case. Comparing both ranges to their ends
// makes lengths count: "cs" does not match "csv".
bool SameLetters(std::string_view Text, std::string_view Lower) {
    const auto ToLower = [](char C) { return C >= 'A' && C <= 'Z' ? char(C - 'A' + 'a') : C; };
    return std::equal(Text.begin(), Text.end(), Lower.begin(), Lower.end(),
                      [&](char T, char L) { return ToLower(T) == L; });
}

} // namespace

std::optional<TTableKind> TableKindByName(std::string_view FileName) {
    const std::size_t Dot = FileName.rfind('.');
    // A slash after the last dot means the dot belongs to a folder, as in "a.csv/b".
    if (Dot == std::string_view::npos || FileName.find('/', Dot) != std::string_view::npos)
        return {};
    const std::string_view Extension = FileName.substr(Dot + 1);
    const std::pair<std::string_view, TTableKind> Kinds[] = {
        {"csv", TTableKind::Csv},     {"tsv", TTableKind::Tsv},
        {"tab", TTableKind::Tsv},     {"tex", TTableKind::Latex},
        {"md", TTableKind::Markdown}, {"markdown", TTableKind::Markdown},
        {"txt", TTableKind::Text},
    };
    for (const auto& [Name, Kind] : Kinds)
        if (SameLetters(Extension, Name)) return Kind;
    return {};
}

bool IsTableFileName(std::string_view FileName) {
    const std::optional<TTableKind> Kind = TableKindByName(FileName);
    return Kind == TTableKind::Csv || Kind == TTableKind::Tsv;
}

} // namespace tessarin
