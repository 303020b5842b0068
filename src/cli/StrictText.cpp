#include "cli/StrictText.h"

#include "cli/InputFile.h"

#include <algorithm>

namespace tessarin {

namespace {

bool IsDigit(char C) {
    return C >= '0' && C <= '9';
}

// The length of the run of digits at Text[At].
std::size_t Digits(std::string_view Text, std::size_t At) {
    std::size_t N = 0;
    while (At + N < Text.size() && IsDigit(Text[At + N]))
        ++N;
    return N;
}

std::size_t Sign(std::string_view Text, std::size_t At) {
    return At < Text.size() && (Text[At] == '+' || Text[At] == '-') ? 1 : 0;
}

bool IsDecimal(std::string_view Text) {
    std::size_t At = Sign(Text, 0);
    const std::size_t Whole = Digits(Text, At);
    At += Whole;
    std::size_t Fraction = 0;
    if (At < Text.size() && Text[At] == '.') {
        Fraction = Digits(Text, ++At);
        At += Fraction;
    }
    if (Whole + Fraction == 0) return false;
    if (At < Text.size() && (Text[At] == 'E' || Text[At] == 'e')) {
        At += Sign(Text, ++At);
        const std::size_t Exponent = Digits(Text, At);
        if (Exponent == 0) return false;
        At += Exponent;
    }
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

constexpr char MinusTail[] = "\x88\x92";

} // namespace

bool TStrictTextReader::IsFraction(std::string_view Text) {
    const std::size_t At = Sign(Text, 0);
    const std::size_t Num = Digits(Text, At);
    if (Num == 0 || At + Num >= Text.size() || Text[At + Num] != '/') return false;
    const std::string_view Den = Text.substr(At + Num + 1);
    return !Den.empty() && Digits(Den, 0) == Den.size() &&
           Den.find_first_not_of('0') != std::string_view::npos;
}

void TStrictTextReader::FeedText(std::string_view Chunk) {
    for (const char C : Chunk) {
        if (Settled()) return;
        if (C == '\r' || C == '\n') {
            const bool SecondHalf = FPendingCR && C == '\n';
            FPendingCR = C == '\r';
            if (!SecondHalf) EndLine();
            continue;
        }
        FPendingCR = false;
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
    if (!IsDecimal(FCell) && !IsFraction(FCell))
        throw EInputError("Row " + std::to_string(FLine) + ", column " + std::to_string(FCol + 1) +
                          " is not a number: " + Shown(FCell));
    if (FRows < uint64_t(MaxSize) && FCol < uint64_t(MaxSize)) FTexts.push_back(FCell);
    FCell.clear();
    ++FCol;
}

void TStrictTextReader::EndLine() {
    EndCell();
    if (FCol == 0) {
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
