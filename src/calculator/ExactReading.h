// The exact value of a matrix a text reader has just filled.
#pragma once

#include "exact/ExactLimits.h"
#include "exact/ExactMatrix.h"
#include "exact/ExactText.h"
#include "matrix/Matrix.h"

#include <optional>
#include <string_view>

namespace tessarin {

// M as a reader filled it, and TextOf(c, r) the number text of element
// (c, r) as the reader kept it ("" for none: 0; nullopt: too long to keep).
// Each number's exact value is its text's, every digit; a token the lenient
// reader took apart ("1.5-2" is 15) is exactly the element it gave. Empty
// when one is unknown.
template <typename TTextOf>
[[nodiscard]] std::optional<TExactMatrix> ExactOfRead(const TMatrix& M, TTextOf TextOf) {
    TExactMatrix Exact = TExactMatrix::Zero(M.FRows, M.FCols);
    try {
        for (int c = 0; c < M.FCols; ++c)
            for (int r = 0; r < M.FRows; ++r) {
                const std::optional<std::string_view> Text = TextOf(c, r);
                if (!Text) return std::nullopt;
                if (Text->empty()) continue;
                const std::optional<TExactNumber> X = ExactNumberOfText(*Text);
                Exact.Set(r, c, X ? *X : TExactNumber::OfElement(M.FData[c][r]));
            }
    } catch (const EExactLimit&) {
        return std::nullopt;
    }
    return Exact;
}

} // namespace tessarin
