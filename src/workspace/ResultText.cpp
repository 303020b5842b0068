/*
 * Turns matrices into lines of text, one per row, and scores an engine result against the exact
 * one. The three text functions share Rows and differ only in how they word a cell; the score is
 * that of the worst element.
 */
#include "workspace/ResultText.h"

#include "analysis/DecimalRounding.h"
#include "base/Assert.h"
#include "exact/Rational.h"
#include "text/NumberText.h"

#include <algorithm>
#include <functional>

namespace tessarin {

namespace {

// Cell is called with row, then column, from 0; the blank goes before each cell but a row's first.
std::vector<std::string> Rows(int RowCount, int ColCount,
                              const std::function<std::string(int, int)>& Cell) {
    std::vector<std::string> Lines;
    for (int r = 0; r < RowCount; ++r) {
        std::string Line;
        for (int c = 0; c < ColCount; ++c)
            Line += (c > 0 ? " " : "") + Cell(r, c);
        Lines.push_back(std::move(Line));
    }
    return Lines;
}

} // namespace

std::vector<std::string> ExactRows(const TExactMatrix& M) {
    return Rows(M.Rows(), M.Cols(), [&](int r, int c) { return M.Text(r, c); });
}

std::vector<std::string> DecimalRows(const TExactMatrix& M) {
    const fmpq_mat_struct* Q = TExactFlint::Rational(M);
    return Rows(M.Rows(), M.Cols(), [&](int r, int c) {
        TDecimal D;
        RoundSignificant(D, fmpq_mat_entry(Q, r, c), 15);
        return DecimalText(D, 15);
    });
}

std::vector<std::string> EngineRows(const TMatrix& M) {
    // FData is indexed by column first, so the indices swap.
    return Rows(M.FRows, M.FCols,
                [&](int r, int c) { return FormatElement(M.FData[c][r], 0, '.'); });
}

int CorrectDigits(const TExactMatrix& Exact, const TMatrix& Engine) {
    TESSARIN_ASSERT(Exact.Rows() == Engine.FRows && Exact.Cols() == Engine.FCols);
    const fmpq_mat_struct* Q = TExactFlint::Rational(Exact);
    // Starting at 15 caps the count and is the answer for a matrix without elements.
    int Fewest = 15;
    for (int r = 0; r < Exact.Rows(); ++r)
        for (int c = 0; c < Exact.Cols(); ++c)
            Fewest = std::min(Fewest, CorrectDigits(fmpq_mat_entry(Q, r, c), Engine.FData[c][r]));
    return Fewest;
}

} // namespace tessarin
