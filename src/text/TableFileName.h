// What a file's name says about the kind of table or text it holds: the
// extension, in any letter case. The window's Open and Export Table and the
// command line's input all go by this one rule.
#pragma once

#include <optional>
#include <string_view>

namespace tessarin {

enum class TTableKind {
    Csv,      // comma separated, "." as the point, CR LF (RFC 4180)
    Tsv,      // tab separated, "." as the point, CR LF
    Latex,    // a bmatrix, numbers as the grid shows them
    Markdown, // a pipe table, numbers as the grid shows them
    Text,     // the grid's matrix text, as Export Text writes it
};

// The kind the extension of FileName (a path with '/' between folders)
// names, or none.
//   "a.csv", "A.CSV" -> Csv;  "a.tsv", "a.tab" -> Tsv;  "a.tex" -> Latex;
//   "a.md", "a.markdown" -> Markdown;  "a.txt" -> Text;
//   "a.dat", "csv", "a.csv/b" -> none
[[nodiscard]] std::optional<TTableKind> TableKindByName(std::string_view FileName);

// True for the names that are read as tables rather than as matrix text:
// those TableKindByName gives Csv or Tsv.
//   "a.csv", "A.TSV", "a.tab" -> true;  "a.txt", "csv", "a.csv/b" -> false
[[nodiscard]] bool IsTableFileName(std::string_view FileName);

} // namespace tessarin
