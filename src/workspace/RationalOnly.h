// The Workspace works over the rationals (its arithmetic is FLINT's), so a
// value with complex or radical entries is refused by name, never read as
// the 0 the calculator's 80-bit numbers hold for it.
#pragma once

#include "exact/ExactMatrix.h"

#include <optional>
#include <string>

namespace tessarin {

// M's first entry (row by row) that is not rational, as the user reads it;
// empty when every entry is rational or M is unknown.
//   [1 3+4i / 2 sqrt(2)] -> "row 1, column 2 holds 3+4i";  [1 2] -> empty
[[nodiscard]] std::optional<std::string> NotRationalEntry(const std::optional<TExactMatrix>& M);

} // namespace tessarin
