// A table of texts as lines with right-aligned columns: how the History
// window's text and the Analyse window show a matrix.
#pragma once

#include <string>
#include <vector>

namespace tessarin {

// One line per row; each column as wide as its widest cell (counted in
// characters of UTF-8 text, so "…" is one), cells right-aligned and two blanks
// apart. Rows may be shorter than others; no trailing blanks are added.
//   {{"1", "-2"}, {"10", "3"}} -> {" 1  -2", "10   3"}
[[nodiscard]] std::vector<std::string>
AlignedColumns(const std::vector<std::vector<std::string>>& Rows);

} // namespace tessarin
