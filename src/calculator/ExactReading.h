// The exact value of a matrix a text reader has just filled.
#pragma once

#include "calculator/CellReading.h"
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

// The elements of the numbers a reader only delimited, written as
// expressions ("3+4i", "(1+sqrt(5))/2"; IsExpression(c, r)), as a grid cell
// reads them: a real one is the element nearest to it; any other (not real,
// not a number, beyond the range or the exact layer's limits) is 0 and is
// counted in the returned note, row by row. The exact values are
// ExactOfRead's.
template <typename TIsExpression, typename TTextOf>
[[nodiscard]] TNotNumbers SettleExpressions(TMatrix& M, TIsExpression IsExpression,
                                            TTextOf TextOf) {
    TNotNumbers NotNumbers;
    for (int r = 0; r < M.FRows; ++r)
        for (int c = 0; c < M.FCols; ++c) {
            if (!IsExpression(c, r)) continue;
            const std::string Text(TextOf(c, r).value_or(std::string_view()));
            M.FData[c][r] = 0;
            try {
                const std::optional<TExactNumber> X = ExactNumberOfText(Text);
                if (X && X->IsReal()) {
                    M.FData[c][r] = X->Nearest();
                    continue;
                }
            } catch (const EExactLimit&) {
            } catch (const EOverflow&) {
            }
            NotNumbers.Add(c, r, Text);
        }
    return NotNumbers;
}

} // namespace tessarin
