#include "text/TableReader.h"

#include "text/ExactScale.h"
#include "text/SizeLimit.h"

#include <cstring>
#include <string>

namespace tessarin {

namespace {

constexpr char ByteOrderMark[] = "\xEF\xBB\xBF";

} // namespace

// --- One cell's number -----------------------------------------------------

void TTableReader::TCell::Add(char C) {
    FUsed = FUsed || C != ' ';
    switch (FStage) {
    case TStage::Lead:
        if (C == ' ') return;
        FStage = TStage::Whole;
        if (C == '+' || C == '-') {
            FNegative = C == '-';
            return;
        }
        [[fallthrough]];
    case TStage::Whole:
        if (detail::IsDigitChar(C)) {
            FDigits.Add(C - '0');
            FMantissa = true;
        } else if (C == '.' || C == FPoint) {
            FMantissa = true;
            FStage = TStage::Fraction;
        } else {
            AfterMantissa(C);
        }
        return;
    case TStage::Fraction:
        if (detail::IsDigitChar(C)) {
            FDigits.Add(C - '0');
            ++FFraction;
        } else {
            AfterMantissa(C);
        }
        return;
    case TStage::Mark:
        if (C == '+' || C == '-') {
            FExponentNegative = C == '-';
            FStage = TStage::Exponent;
            return;
        }
        [[fallthrough]];
    case TStage::Exponent:
        if (detail::IsDigitChar(C)) {
            FExponent.Add(C - '0');
            FStage = TStage::Exponent;
        } else {
            FStage = C == ' ' ? TStage::Trail : TStage::Bad;
        }
        return;
    case TStage::Trail:
        if (C != ' ') FStage = TStage::Bad;
        return;
    case TStage::Bad: return;
    }
}

void TTableReader::TCell::AfterMantissa(char C) {
    if (!FMantissa)
        FStage = TStage::Bad; // a sign alone, or a sign then a blank
    else if (detail::IsExponentMark(C))
        FStage = TStage::Mark;
    else
        FStage = C == ' ' ? TStage::Trail : TStage::Bad;
}

bool TTableReader::TCell::TryValue(Element& Out) const {
    Out = 0;
    if (!FMantissa || FStage == TStage::Bad) return true; // no number: 0
    if (FDigits.Overflowed()) return false;
    const int64_t Exponent = FExponentNegative ? -FExponent.Value() : FExponent.Value();
    Element R = 0;
    if (!detail::ScaleByPowerOfTen(FDigits.Value(), Exponent - FFraction, R)) return false;
    Out = FNegative ? -R : R;
    return true;
}

// --- The table ---------------------------------------------------------------

TTableReader::TTableReader(TMatrix& Target, bool AutoSize, TTableFormat Format, TWarningHook Warn)
    : FTarget(Target), FAutoSize(AutoSize), FFormat(Format), FWarn(std::move(Warn)),
      FCell(Format.Point) {}

void TTableReader::FeedText(std::string_view Chunk) {
    if (FFinished || FTextEnded || Chunk.empty()) return;
    const char* P = Chunk.data();
    const char* End = P + Chunk.size();
    if (const void* Nul = std::memchr(P, 0, Chunk.size())) {
        End = static_cast<const char*>(Nul);
        FTextEnded = true;
    }
    // A byte-order mark may arrive cut into pieces; bytes that turn out not
    // to be one are read as text after all.
    while (!FStarted && P < End) {
        if (*P == ByteOrderMark[FBomMatched]) {
            ++P;
            FStarted = ++FBomMatched == 3;
            continue;
        }
        FStarted = true;
        Take(ByteOrderMark, ByteOrderMark + FBomMatched);
    }
    Take(P, End);
}

void TTableReader::Take(const char* P, const char* End) {
    for (; P < End; ++P) {
        const char C = *P;
        if (FScan == TScan::Quoted) {
            if (C == '"')
                FScan = TScan::QuoteEnd;
            else
                FCell.Add(C);
            FPendingCR = false;
            continue;
        }
        if (FScan == TScan::QuoteEnd && C == '"') {
            FCell.Add(C); // a doubled quote stands for one
            FScan = TScan::Quoted;
            continue;
        }
        if (C == '\r' || C == '\n') {
            const bool SecondHalf = FPendingCR && C == '\n';
            FPendingCR = C == '\r' && !SecondHalf;
            if (!SecondHalf) EndLine();
            continue;
        }
        FPendingCR = false;
        // A comma right after a closing quote separates CSV cells, even where
        // a comma is otherwise the decimal separator.
        if (Separates(C) || (C == ',' && FScan == TScan::QuoteEnd)) {
            EndCell();
            continue;
        }
        if (C == ' ') {
            if (FScan == TScan::Plain || FScan == TScan::QuoteEnd) FScan = TScan::Blanks;
            continue;
        }
        if (FScan == TScan::Blanks) EndCell(); // blanks between two cells separate them
        if (C == '"' && FScan == TScan::Start) {
            FScan = TScan::Quoted;
            continue;
        }
        // Anything after a closing quote still belongs to its cell.
        FScan = TScan::Plain;
        FCell.Add(C);
    }
}

void TTableReader::EndCell() {
    if (FCell.Used()) {
        FUsedRows = FRow + 1;
        if (FCol + 1 > FUsedCols) FUsedCols = FCol + 1;
        if (FRow < uint64_t(Side) && FCol < uint64_t(Side)) {
            TSlot& S = FSlots[FRow][FCol];
            S.Overflowed = !FCell.TryValue(S.Value);
        }
    }
    ++FCol;
    FCell = TCell(FFormat.Point);
    FScan = TScan::Start;
}

void TTableReader::EndLine() {
    EndCell();
    ++FRow;
    FCol = 0;
}

void TTableReader::Finish() {
    if (FFinished) return;
    if (!FStarted) Take(ByteOrderMark, ByteOrderMark + FBomMatched);
    FFinished = true;
    EndCell(); // an open quote ends with the text
    TMatrix& M = FTarget;
    if (FAutoSize) {
        M.FCols = SaturatedCount(FUsedCols < 1 ? 1 : FUsedCols);
        M.FRows = SaturatedCount(FUsedRows);
    }
    LimitToMaxSize(M, FWarn);
    for (int c = 0; c < M.FCols; ++c)
        for (int r = 0; r < M.FRows; ++r) {
            const TSlot& S = FSlots[r][c];
            if (S.Overflowed) RaiseOverflow();
            M.FData[c][r] = S.Value;
        }
}

} // namespace tessarin
