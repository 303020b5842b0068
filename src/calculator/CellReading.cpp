/*
 * Turns a cell's text into an element and an exact value, and gathers the cells that held no
 * number. ReadCell tries a fraction p/q first, then a decimal, then, when the decimal reader
 * throws, an expression. A reading starts as no number and exactly 0, so an early return still
 * leaves a complete result.
 */
#include "calculator/CellReading.h"

#include "exact/ExactLimits.h"
#include "exact/ExactText.h"
#include "text/NumberText.h"
#include "text/TokenValue.h"

#include <string_view>

namespace tessarin {

namespace {

std::optional<TExactNumber> ExactOf(std::string_view Text, char Separator) {
    try {
        // For fractions and decimals, passing the limits only leaves the exact value empty; the
        // element still stands.
        return ExactNumberOfText(Text, CellTextForm(Separator));
    } catch (const EExactLimit&) {
        return std::nullopt;
    }
}

// "3+4i", "(1+sqrt(5))/2": a real one is its nearest element; one that is
// not real has none and is no number, read as 0, its exact value kept.
TCellReading ReadExpression(const std::string& Text, char Separator) {
    TCellReading R;
    R.Exact = TExactNumber();
    const std::optional<TExactNumber> X = ExactOf(Text, Separator);
    if (!X) return R;
    R.Exact = X;
    if (!X->IsReal()) return R;
    // A real value beyond the element range is no number either, so the exact value stored above
    // goes back to 0.
    try {
        R.Value = X->Nearest();
    } catch (const EOverflow&) {
        R.Exact = TExactNumber();
        return R;
    }
    R.IsNumber = true;
    return R;
}

} // namespace

TCellReading ReadCell(const std::string& Text) {
    TCellReading R;
    R.Exact = TExactNumber();
    const char Separator = DecimalSeparator();
    const TExactTextForm Form = CellTextForm(Separator);
    if (IsFractionShape(Text, Form)) {
        // For " 1/3 " First is 1 and the last non-blank is at 3, so 3 + 1 - 1 = 3 characters are
        // kept.
        const std::size_t First = Text.find_first_not_of(' ');
        const std::string_view Trimmed =
            std::string_view(Text).substr(First, Text.find_last_not_of(' ') + 1 - First);
        Element X = 0;
        if (detail::FractionValue(Trimmed, X, Form.Decimal) != detail::TQuotient::Value)
            return R; // q is 0, or beyond the range: no number
        R.Value = X;
        R.IsNumber = true;
        R.Exact = ExactOf(Trimmed, Separator);
        return R;
    }
    try {
        R.Value = TextToElement(Text);
    } catch (const EError&) {
        return ReadExpression(Text, Separator);
    }
    R.IsNumber = true;
    R.Exact = ExactOf(Text, Separator);
    return R;
}

void TNotNumbers::Add(int ACol, int ARow, const std::string& Text) {
    // Every call counts, but only the first cell is remembered, so cells must be added in reading
    // order for Note to name the right one.
    if (FCount++ > 0) return;
    FCol = ACol;
    FRow = ARow;
    FText = Text.size() <= 20 ? Text : Text.substr(0, 20) + "...";
}

std::string TNotNumbers::Note() const {
    const std::string First = "row " + std::to_string(FRow + 1) + ", column " +
                              std::to_string(FCol + 1) + " \"" + FText + "\"";
    if (FCount == 1) return "1 cell is not a number and was read as 0: " + First;
    return std::to_string(FCount) + " cells are not numbers and were read as 0: " + First + "...";
}

} // namespace tessarin
