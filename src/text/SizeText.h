// How Tessarin names a matrix's size, everywhere: rows first, with words.
#pragma once

#include <string>

namespace tessarin {

//   SizeText(2, 3) -> "2 rows x 3 columns";  SizeText(1, 1) -> "1 row x 1 column"
[[nodiscard]] std::string SizeText(int Rows, int Cols);

} // namespace tessarin
