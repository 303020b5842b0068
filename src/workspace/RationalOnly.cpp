/*
 * Scans a matrix row by row for its first entry outside the rationals and words its place.
 */
#include "workspace/RationalOnly.h"

namespace tessarin {

std::optional<std::string> NotRationalEntry(const std::optional<TExactMatrix>& M) {
    // A matrix whose own domain is rational is passed without the scan.
    if (!M || M->Domain() == TExactDomain::Rational) return std::nullopt;
    for (int r = 0; r < M->Rows(); ++r)
        for (int c = 0; c < M->Cols(); ++c)
            if (M->At(r, c).Domain() != TExactDomain::Rational)
                return "row " + std::to_string(r + 1) + ", column " + std::to_string(c + 1) +
                       " holds " + M->Text(r, c);
    return std::nullopt;
}

} // namespace tessarin
