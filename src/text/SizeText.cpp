/*
 * Puts both counts into words, with the singular for exactly 1: "0 rows".
 */
#include "text/SizeText.h"

namespace tessarin {

std::string SizeText(int Rows, int Cols) {
    return std::to_string(Rows) + (Rows == 1 ? " row x " : " rows x ") + std::to_string(Cols) +
           (Cols == 1 ? " column" : " columns");
}

} // namespace tessarin
