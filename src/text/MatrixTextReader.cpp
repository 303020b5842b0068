#include "text/MatrixTextReader.h"

#include "text/NumberChars.h"
#include "text/SizeLimit.h"
#include "text/TextEnd.h"

#include <algorithm>
#include <cstdint>

namespace tessarin {

TMatrixTextReader::TMatrixTextReader(TMatrix& Target, bool AutoSize, TWarningHook Warn)
    : FTarget(Target), FAutoSize(AutoSize), FWarn(std::move(Warn)) {}

// Scans bytes of one line up to End or to the first line break, whichever
// comes first, and returns where it stopped. A token still open at End may
// go on in the next piece, its exponent too.
const char* TMatrixTextReader::Scan(const char* P, const char* End,
                                    const std::array<uint8_t, 256>& Classes) {
    using detail::ccNumber;
    using detail::ccSeparator;
    while (P < End) {
        switch (FScan) {
        case TScan::Outside:
            while (P < End && detail::ClassOf(Classes, *P) == ccSeparator)
                ++P;
            if (P == End || detail::ClassOf(Classes, *P) != ccNumber) return P;
            BeginToken();
            break;
        case TScan::Token:
            if (FTokens < Slots) {
                for (; P < End && detail::ClassOf(Classes, *P) == ccNumber; ++P) {
                    FShape.Add(*P);
                    FToken.Add(*P);
                }
                CheckOverflow();
            } else {
                // Past the tokens that can be used: only their count matters,
                // and their shape, which decides where they end.
                for (; P < End && detail::ClassOf(Classes, *P) == ccNumber; ++P)
                    FShape.Add(*P);
            }
            if (P == End) return End;
            if (detail::IsExponentMark(*P) && FShape.TakesExponent()) {
                AddToken(*P++);
                FExponent = detail::TExponentReader();
                FScan = TScan::Exponent;
                break;
            }
            EndToken();
            break;
        case TScan::Exponent:
            for (; P < End && FExponent.Take(*P); ++P)
                AddToken(*P);
            if (P == End) return End;
            if (FExponent.HasDigits())
                EndToken();
            else
                SettleExponent(); // the byte is looked at again from there
            break;
        }
    }
    return End;
}

void TMatrixTextReader::BeginToken() {
    FScan = TScan::Token;
    FShape = detail::TTokenShape();
    if (FTokens < Slots) FToken = detail::TTokenValue();
}

void TMatrixTextReader::AddToken(char C) {
    if (FTokens < Slots) FToken.Add(C);
}

void TMatrixTextReader::EndToken() {
    if (FTokens < Slots) {
        TSlot& S = FSlots[FTokens];
        S.Value = 0;
        S.Overflowed = !FToken.TryValue(S.Value);
    }
    ++FTokens;
    FScan = TScan::Outside;
}

void TMatrixTextReader::SettleExponent() {
    if (FScan != TScan::Exponent || FExponent.HasDigits()) return;
    const char Sign = FExponent.Sign();
    EndToken(); // the token before the "E"
    if (Sign != 0) {
        BeginToken(); // the sign opens the next token, which may go on
        FShape.Add(Sign);
        AddToken(Sign);
    }
}

void TMatrixTextReader::EndLine() {
    SettleExponent();
    if (FScan != TScan::Outside) EndToken();
    if (!FFirstLineDone) {
        FFirstLineDone = true;
        FFirstLine = FTokens;
    }
    FLineOpen = false;
}

void TMatrixTextReader::FeedLine(std::string_view Line) {
    if (FFinished || Settled()) return;
    if (FLineOpen) EndLine(); // a raw-text line left open ends here
    FBreaks.Interrupt();
    Scan(Line.data(), Line.data() + Line.size(), detail::LineClasses);
    EndLine();
}

bool TMatrixTextReader::CertainlyFilled(uint64_t K) const {
    const auto Used = [](int Count) { return uint64_t(std::clamp(Count, 0, MaxSize)); };
    if (!FAutoSize) return K < Used(FTarget.FCols) * Used(FTarget.FRows);
    // On the first line: one of its first MaxSize tokens is in row 0.
    if (!FFirstLineDone) return K < uint64_t(MaxSize);
    const uint64_t F = FFirstLine < 1 ? 1 : FFirstLine;
    const uint64_t Cols = std::min<uint64_t>(F, MaxSize);
    return K / Cols < std::min<uint64_t>((K + 1) / F, MaxSize);
}

bool TMatrixTextReader::Settled() const {
    if (FAutoSize) {
        if (!FFirstLineDone) return false;
        const uint64_t F = FFirstLine < 1 ? 1 : FFirstLine;
        return FTokens >= (uint64_t(MaxSize) + 1) * F;
    }
    const auto Used = [](int Count) { return uint64_t(std::clamp(Count, 0, MaxSize)); };
    return FTokens >= Used(FTarget.FCols) * Used(FTarget.FRows);
}

void TMatrixTextReader::FeedText(std::string_view Chunk) {
    if (FFinished || FTextEnded || Chunk.empty() || Settled()) return;
    Chunk = detail::UpToNul(Chunk, FTextEnded);
    const char* P = Chunk.data();
    const char* End = P + Chunk.size();
    while (P < End && !Settled()) {
        if (const detail::TBreak Break = FBreaks.Take(*P); Break != detail::TBreak::None) {
            ++P;
            if (Break == detail::TBreak::LineEnd) {
                FLineOpen = true; // a break ends a line, an empty one included
                EndLine();
            }
            continue;
        }
        FLineOpen = true;
        P = Scan(P, End, detail::TextClasses);
    }
}

void TMatrixTextReader::Finish() {
    if (FFinished) return;
    FFinished = true;
    if (FLineOpen || FScan != TScan::Outside) EndLine();
    const uint64_t F = FFirstLine < 1 ? 1 : FFirstLine;
    TMatrix& M = FTarget;
    if (FAutoSize) {
        M.FCols = SaturatedCount(F);
        M.FRows = SaturatedCount(FTokens / F);
    }
    LimitToMaxSize(M, FWarn);
    for (int c = 0; c < M.FCols; ++c) {
        for (int r = 0; r < M.FRows; ++r) {
            const uint64_t K = uint64_t(r) * uint64_t(M.FCols) + uint64_t(c);
            if (K >= FTokens) {
                M.FData[c][r] = 0;
                continue;
            }
            if (FSlots[K].Overflowed) RaiseOverflow();
            M.FData[c][r] = FSlots[K].Value;
        }
    }
}

} // namespace tessarin
