#include "cli/StrictText.h"

#include "cli/CommandTable.h"
#include "exact/ExactLimits.h"
#include "exact/ExactText.h"
#include "exact/Parametric.h"
#include "text/NumberGrammar.h"
#include "text/Parser.h"

#include <algorithm>

namespace tessarin {

namespace {

// A decimal: the first rule of matrix text tokens ([sign] digits [point
// digits], at least one digit), then an exponent with a digit, and nothing
// after it.
//   "-1.5", "5.", ".5E-3", "+1e+5" -> true;  "1E", "1E+", "1-2", "1.2.3", "." -> false
bool IsDecimal(std::string_view Text) {
    detail::TTokenShape Shape;
    std::size_t At = 0;
    for (; At < Text.size() && IsNumberChar(Text[At]); ++At)
        Shape.Add(Text[At]);
    if (!Shape.TakesExponent()) return false;
    At += detail::ExponentLength(Text, At);
    return At == Text.size();
}

std::string Numbers(uint64_t Count) {
    return std::to_string(Count) + (Count == 1 ? " number" : " numbers");
}

[[noreturn]] void Mismatch(uint64_t Line, uint64_t Count, uint64_t FirstLine, uint64_t FirstCount) {
    throw EInputError("Row " + std::to_string(Line) + " has " + Numbers(Count) + "; row " +
                      std::to_string(FirstLine) + " has " + std::to_string(FirstCount));
}

// The cell as a message shows it: at most 40 characters.
std::string Shown(const std::string& Cell) {
    return Cell.size() <= 40 ? Cell : Cell.substr(0, 40) + "...";
}

// The second and third bytes of the minus; FMinusBytes - 1 indexes the one due next.
constexpr char MinusTail[] = "\x88\x92";

// An entry with parameters ("2k+1"), read on its own so that a fault is
// found where it is written.
void RequireParametric(const std::string& Cell) {
    try {
        static_cast<void>(TParametricMatrix::OfTexts(1, 1, {Cell}));
    } catch (const EError& E) {
        // "'kk' is not a number" names the cell, which the caller does too.
        const std::string Why = E.what();
        const std::string NoNumber = "' is not a number";
        const bool Named =
            Why.size() >= NoNumber.size() &&
            Why.compare(Why.size() - NoNumber.size(), NoNumber.size(), NoNumber) == 0;
        throw EInputError(Named ? Shown(Cell) : Why);
    }
}

} // namespace

bool TStrictTextReader::IsFraction(std::string_view Text) {
    if (!IsFractionShape(Text)) return false;
    // q must not be 0.
    const detail::TDecimalScan Q = detail::ScanDecimal(Text.substr(Text.find('/') + 1));
    const auto NonZero = [](std::string_view Digits) {
        return Digits.find_first_not_of('0') != std::string_view::npos;
    };
    return NonZero(Q.Whole) || NonZero(Q.Fraction);
}

std::optional<TExactNumber> TStrictTextReader::Expression(std::string_view Text) {
    try {
        return ExactNumberOfText(Text);
    } catch (const EExactLimit& E) {
        throw EInputError(E.what());
    }
}

void TStrictTextReader::FeedText(std::string_view Chunk) {
    for (const char C : Chunk) {
        if (Settled()) return;
        if (const detail::TBreak Break = FBreaks.Take(C); Break != detail::TBreak::None) {
            if (Break == detail::TBreak::LineEnd) EndLine();
            continue;
        }
        if (C == ' ' || C == '\t')
            EndCell();
        else
            AddChar(C);
    }
}

void TStrictTextReader::AddChar(char C) {
    if (FCell.size() >= MaxCellChars)
        throw EInputError("Row " + std::to_string(FLine) + ", column " + std::to_string(FCol + 1) +
                          " is longer than " + std::to_string(MaxCellChars) + " characters");
    // U+2212 is kept as "-"; its bytes are held until they are complete.
    if (FMinusBytes > 0 && C == MinusTail[FMinusBytes - 1]) {
        if (++FMinusBytes < 3) return;
        FMinusBytes = 0;
        FCell += '-';
        return;
    }
    // The held bytes were no minus, so they go back into the cell first. C is then looked at
    // afresh, as it may itself start a minus.
    if (FMinusBytes > 0) {
        FCell.append("\xE2\x88", std::size_t(FMinusBytes));
        FMinusBytes = 0;
    }
    if (C == '\xE2') {
        FMinusBytes = 1;
        return;
    }
    FCell += C;
}

void TStrictTextReader::EndCell() {
    if (FMinusBytes > 0) {
        FCell.append("\xE2\x88", std::size_t(FMinusBytes));
        FMinusBytes = 0;
    }
    if (FCell.empty()) return;
    if (!IsDecimal(FCell) && !IsFraction(FCell)) {
        const std::string Where =
            "Row " + std::to_string(FLine) + ", column " + std::to_string(FCol + 1);
        try {
            if (FParameters && HasParameters(FCell))
                RequireParametric(FCell);
            else if (!Expression(FCell))
                throw EInputError(Where + " is not a number: " + Shown(FCell));
        } catch (const EInputError& E) {
            if (std::string_view(E.what()).substr(0, Where.size()) == Where) throw;
            throw EInputError(Where + " is not a number: " + E.what());
        }
    }
    if (FRows < uint64_t(MaxSize) && FCol < uint64_t(MaxSize)) FTexts.push_back(FCell);
    FCell.clear();
    ++FCol;
}

void TStrictTextReader::EndLine() {
    EndCell();
    if (FCol == 0) {
        // A blank line is only remembered here; it becomes a fault when another row follows, so
        // trailing blank lines pass.
        if (FRows > 0 && FBlankLine == 0) FBlankLine = FLine;
    } else {
        if (FRows == 0) {
            FFirstLine = FLine;
            FFirstCount = FCol;
        }
        if (FBlankLine != 0) Mismatch(FBlankLine, 0, FFirstLine, FFirstCount);
        if (FCol != FFirstCount) Mismatch(FLine, FCol, FFirstLine, FFirstCount);
        ++FRows;
    }
    ++FLine;
    FCol = 0;
}

TStrictTextReader::TCells TStrictTextReader::Finish() {
    if (!Settled() && (FCol > 0 || !FCell.empty() || FMinusBytes > 0)) EndLine();
    if (FRows == 0) throw EInputError("The input holds no number");
    TCells Cells{FFirstCount, FRows, std::move(FTexts)};
    return Cells;
}

} // namespace tessarin
