// The exact values the registers carry beside their 80-bit matrices.
#include "calculator/Calculator.h"
#include "calculator/CellReading.h"
#include "calculator/ExactReading.h"
#include "calculator/TableFiles.h"
#include "exact/ExactLimits.h"
#include "exact/ExactText.h"
#include "text/NumberText.h"

#include <algorithm>

namespace tessarin {

std::optional<TExactMatrix> TCalculator::GridExact() const {
    const IGrid& Grid = FView.MatrixGrid;
    const int Cols = std::clamp(Grid.ColCount(), 1, MaxSize);
    const int Rows = std::clamp(Grid.RowCount(), 1, MaxSize);
    const int WrittenRows = FWrittenCols > 0 ? int(FWritten.size()) / FWrittenCols : 0;
    TExactMatrix M = TExactMatrix::Zero(Rows, Cols);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) {
            const std::string Text = Grid.Cell(c, r);
            // Typed into, even with the text it showed, a cell is the typed
            // text's number: the 15 digits a cell may show for a longer
            // exact value are all the user saw of it.
            const bool Unchanged = c < FWrittenCols && r < WrittenRows && !Grid.Edited(c, r) &&
                                   Text == FWritten[size_t(r) * size_t(FWrittenCols) + size_t(c)];
            if (Unchanged) {
                // Untouched since written: its exact value then, if any.
                if (!FWrittenExact) return std::nullopt;
                if (r < FWrittenExact->Rows() && c < FWrittenExact->Cols()) {
                    M.Set(r, c, FWrittenExact->At(r, c));
                    continue;
                }
            }
            const std::optional<TExactNumber> X = ReadCell(Text).Exact;
            if (!X) return std::nullopt;
            M.Set(r, c, *X);
        }
    return M;
}

void TCalculator::NoteGridWritten() {
    const IGrid& Grid = FView.MatrixGrid;
    FWrittenCols = std::clamp(Grid.ColCount(), 0, StoreSize);
    const int Rows = std::clamp(Grid.RowCount(), 0, StoreSize);
    FWritten.clear();
    FWritten.reserve(size_t(FWrittenCols) * size_t(Rows));
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < FWrittenCols; ++c)
            FWritten.push_back(Grid.Cell(c, r));
    FWrittenExact = FCurrentExact;
}

std::optional<TExactMatrix> TCalculator::ExactOperation() const {
    if (FOperation == opNone) return FCurrentExact;
    if (!FAccumulatorExact || !FCurrentExact) return std::nullopt;
    const TExactMatrix& A = *FAccumulatorExact;
    const TExactMatrix& B = *FCurrentExact;
    try {
        switch (FOperation) {
        case opAdd:
            return A + B;
        case opSubtract:
            return A - B;
        case opMultiply:
            return A * B;
        case opScalarMultiply:
            return A * B.At(0, 0);
        case opScalarDivide:
            return A / B.At(0, 0);
        case opNone:
            break;
        }
    } catch (const EError&) {
        // Past the limits, or an exact 0 where the element is not: unknown.
    }
    return std::nullopt;
}

std::string TCalculator::CellText(int ACol, int ARow) const {
    if (FExactView && FCurrentExact && ARow < FCurrentExact->Rows() &&
        ACol < FCurrentExact->Cols()) {
        std::string Text = FCurrentExact->Text(ARow, ACol);
        if (Text.size() <= MaxExactCellChars) return Text;
    }
    return FormatElement(FCurrent.FData[ACol][ARow], 0);
}

std::string TCalculator::CurrentText() const {
    if (!FExactView || !FCurrentExact) return MatrixText(FCurrent);
    // One line per column, as matrix text always is; every entry exact.
    std::string Text;
    for (int c = 0; c < FCurrentExact->Cols(); ++c) {
        for (int r = 0; r < FCurrentExact->Rows(); ++r)
            Text += (r > 0 ? " " : "") + FCurrentExact->Text(r, c);
        Text += "\r\n";
    }
    return Text;
}

void TCalculator::SetExactView(bool On) {
    ReadGrid();
    FExactView = On;
    ShowMatrix();
}

} // namespace tessarin
