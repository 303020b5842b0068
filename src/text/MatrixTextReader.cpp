#include "text/MatrixTextReader.h"

#include "base/Assert.h"
#include "text/ExactScale.h"
#include "text/ExpressionToken.h"
#include "text/NumberChars.h"
#include "text/SizeLimit.h"
#include "text/TextEnd.h"

#include <algorithm>
#include <cstdint>

namespace tessarin {

TMatrixTextReader::TMatrixTextReader(TMatrix& Target, bool AutoSize, TWarningHook Warn)
    : FTarget(Target), FAutoSize(AutoSize), FWarn(std::move(Warn)) {}

const char* TMatrixTextReader::Take(const char* P, const char* End,
                                    const std::array<uint8_t, 256>& Classes) {
    while (P < End) {
        if (detail::ClassOf(Classes, *P) == detail::ccLineBreak) return P;
        if (detail::IsExpressionChar(*P)) {
            const char* const Start = P;
            while (P < End && detail::IsExpressionChar(*P))
                ++P;
            if (FRun == TRun::None) FRun = TRun::Held;
            if (FRun == TRun::Held &&
                FRunText.size() + std::size_t(P - Start) > detail::MaxExpressionChars) {
                // Too long for an expression: the plain rules, from its start.
                Scan(FRunText.data(), FRunText.data() + FRunText.size(), Classes);
                FRunText.clear();
                FRun = TRun::Passed;
            }
            if (FRun == TRun::Held)
                FRunText.append(Start, P);
            else
                Scan(Start, P, Classes);
            if (P == End) return End;
        }
        if (FRun != TRun::None) EndRun(*P, Classes);
        // Up to the next expression character, the plain rules.
        const char* Stop = P;
        while (Stop < End && !detail::IsExpressionChar(*Stop) &&
               detail::ClassOf(Classes, *Stop) != detail::ccLineBreak)
            ++Stop;
        if (Stop > P) {
            FWordBefore = detail::IsWordByte(Stop[-1]);
            Scan(P, Stop, Classes);
        }
        P = Stop;
    }
    return End;
}

void TMatrixTextReader::EndRun(char After, const std::array<uint8_t, 256>& Classes) {
    const TRun Run = FRun;
    FRun = TRun::None;
    if (Run != TRun::Held) return;
    if (!FWordBefore && !detail::IsWordByte(After) && detail::IsExpressionRun(FRunText)) {
        // A run begins only where the plain scan stands outside any token.
        TESSARIN_ASSERT(FScan == TScan::Outside);
        const bool Fits = FTokens < Slots;
        Emit(0, TSlot::None, FRunText, false);
        if (Fits) FSlots[FTokens - 1].Expression = true;
        FAfterSlash = false;
    } else {
        Scan(FRunText.data(), FRunText.data() + FRunText.size(), Classes);
    }
    FRunText.clear();
}

// Scans bytes of one line up to End or to the first line break, whichever
// comes first, and returns where it stopped. A token still open at End may
// go on in the next piece, its exponent and its "/" too.
const char* TMatrixTextReader::Scan(const char* P, const char* End,
                                    const std::array<uint8_t, 256>& Classes) {
    using detail::ccNumber;
    using detail::ccSeparator;
    while (P < End) {
        switch (FScan) {
        case TScan::Outside:
            for (; P < End && detail::ClassOf(Classes, *P) == ccSeparator; ++P)
                FAfterSlash = *P == '/';
            if (P == End || detail::ClassOf(Classes, *P) != ccNumber) return P;
            // A number right after a "/" that joined nothing is in a run that
            // holds a "/" outside any fraction: its slashes separate.
            BeginToken();
            FPlainRun = FAfterSlash;
            break;
        case TScan::Token:
            if (FTokens < Slots) {
                detail::TTokenValue& Value = Piece();
                for (; P < End && detail::ClassOf(Classes, *P) == ccNumber; ++P) {
                    FShape.Add(*P);
                    Value.Add(*P);
                    Keep(*P);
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
            if (*P == '/' && !FPlainRun && FShape.TakesExponent()) {
                AtSlash();
                if (FScan == TScan::Slash) ++P;
                break;
            }
            EndToken();
            break;
        case TScan::Exponent:
            for (; P < End && FExponent.Take(*P); ++P)
                AddToken(*P);
            if (P == End) return End;
            if (!FExponent.HasDigits()) {
                SettleExponent(); // the byte is looked at again from there
            } else if (*P == '/' && !FPlainRun) {
                AtSlash();
                if (FScan == TScan::Slash) ++P;
            } else {
                EndToken();
            }
            break;
        case TScan::Slash:
            if (detail::ClassOf(Classes, *P) == ccNumber) {
                // q begins: a piece of its own shape and value.
                FSlash = true;
                FShape = detail::TTokenShape();
                if (FTokens < Slots) FDenominator = detail::TTokenValue();
                FScan = TScan::Token;
                break;
            }
            // "3/" then no number: 3 alone, the "/" separating.
            EndToken();
            FAfterSlash = true;
            break;
        }
    }
    return End;
}

void TMatrixTextReader::BeginToken() {
    FScan = TScan::Token;
    FShape = detail::TTokenShape();
    FSlash = false;
    FText.clear();
    FTextLost = false;
    if (FTokens < Slots) FToken = detail::TTokenValue();
}

void TMatrixTextReader::AddToken(char C) {
    if (FTokens < Slots) Piece().Add(C);
    Keep(C);
}

void TMatrixTextReader::AtSlash() {
    if (!FSlash) {
        FSlashAt = FText.size();
        Keep('/');
        FScan = TScan::Slash;
        return;
    }
    // "1/2/3": no fraction in this run. p and q are tokens of their own, and
    // the run's later slashes separate.
    const std::string_view Text(FText);
    const bool Lost = FTextLost;
    const detail::TTokenValue Q = FDenominator;
    EmitPlain(FToken, Text.substr(0, std::min(FSlashAt, Text.size())), Lost);
    EmitPlain(Q, FSlashAt < Text.size() ? Text.substr(FSlashAt + 1) : std::string_view(), Lost);
    FScan = TScan::Outside;
    FAfterSlash = false; // the "/" itself comes next
}

void TMatrixTextReader::Emit(Element Value, TSlot::TFault Fault, std::string_view Text,
                             bool TextLost) {
    if (FTokens < Slots) {
        TSlot& S = FSlots[FTokens];
        S.Value = Value;
        S.Fault = Fault;
        S.TextLost = TextLost;
        S.Expression = false;
        S.Text.assign(TextLost ? std::string_view() : Text);
    }
    ++FTokens;
}

void TMatrixTextReader::EmitPlain(const detail::TTokenValue& Value, std::string_view Text,
                                  bool TextLost) {
    Element X = 0;
    const bool Overflowed = FTokens < Slots && !Value.TryValue(X);
    if (FTokens < Slots && Value.Overflowed() && CertainlyFilled(FTokens)) FOverflowCertain = true;
    Emit(X, Overflowed ? TSlot::Overflow : TSlot::None, Text, TextLost);
}

void TMatrixTextReader::EmitFraction() {
    if (FTokens >= Slots) {
        ++FTokens;
        return;
    }
    if (FTextLost) {
        Emit(0, TSlot::Overflow, {}, true);
        return;
    }
    // The text as far as q's number goes: a bare "E" after it is not part of it.
    const std::string_view Whole(FText);
    const std::string_view Text =
        Whole.substr(0, FSlashAt + 1 + detail::ScanDecimal(Whole.substr(FSlashAt + 1)).Length);
    Element X = 0;
    TSlot::TFault Fault = TSlot::None;
    switch (detail::FractionValue(Text, X)) {
    case detail::TQuotient::Value:
        break;
    case detail::TQuotient::ZeroDivide:
        Fault = TSlot::ZeroDivide;
        break;
    case detail::TQuotient::Overflow:
    case detail::TQuotient::Undecided:
        Fault = TSlot::Overflow;
        break;
    }
    Emit(X, Fault, Text, false);
}

void TMatrixTextReader::EndToken() {
    if (FScan == TScan::Slash) { // "3/" and nothing more: 3
        if (!FTextLost && FSlashAt < FText.size()) FText.resize(FSlashAt);
        EmitPlain(FToken, FText, FTextLost);
    } else if (FSlash && (FScan == TScan::Exponent || FShape.TakesExponent())) {
        EmitFraction();
    } else if (FSlash) { // q is no number: p and q are tokens of their own
        const std::string_view Text(FText);
        const detail::TTokenValue Q = FDenominator;
        EmitPlain(FToken, Text.substr(0, std::min(FSlashAt, Text.size())), FTextLost);
        EmitPlain(Q, FSlashAt < Text.size() ? Text.substr(FSlashAt + 1) : std::string_view(),
                  FTextLost);
    } else {
        EmitPlain(FToken, FText, FTextLost);
    }
    FScan = TScan::Outside;
    FAfterSlash = false;
}

void TMatrixTextReader::SettleExponent() {
    if (FScan != TScan::Exponent || FExponent.HasDigits()) return;
    const char Sign = FExponent.Sign();
    // The token ends before the "E": its text too.
    if (FTokens < Slots && !FTextLost) FText.resize(FText.size() - (Sign != 0 ? 2 : 1));
    EndToken(); // the token before the "E"
    if (Sign != 0) {
        BeginToken(); // the sign opens the next token, which may go on
        FShape.Add(Sign);
        AddToken(Sign);
    }
}

void TMatrixTextReader::EndLine() {
    EndRun('\0', detail::TextClasses);
    FWordBefore = false;
    SettleExponent();
    if (FScan != TScan::Outside) EndToken();
    if (!FFirstLineDone) {
        FFirstLineDone = true;
        FFirstLine = FTokens;
    }
    FLineOpen = false;
    FAfterSlash = false;
}

void TMatrixTextReader::FeedLine(std::string_view Line) {
    if (FFinished || Settled()) return;
    if (FLineOpen) EndLine(); // a raw-text line left open ends here
    FBreaks.Interrupt();
    Take(Line.data(), Line.data() + Line.size(), detail::LineClasses);
    EndRun('\0', detail::LineClasses);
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
        P = Take(P, End, detail::TextClasses);
    }
}

void TMatrixTextReader::Finish() {
    if (FFinished) return;
    FFinished = true;
    if (FLineOpen || FScan != TScan::Outside || FRun != TRun::None) EndLine();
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
            if (FSlots[K].Fault == TSlot::Overflow) RaiseOverflow();
            if (FSlots[K].Fault == TSlot::ZeroDivide) throw EZeroDivide();
            M.FData[c][r] = FSlots[K].Value;
        }
    }
}

std::optional<std::string_view> TMatrixTextReader::TokenText(int ACol, int ARow) const {
    TESSARIN_ASSERT(FFinished && ACol >= 0 && ARow >= 0 && ACol < FTarget.FCols &&
                    ARow < FTarget.FRows);
    const uint64_t K = uint64_t(ARow) * uint64_t(FTarget.FCols) + uint64_t(ACol);
    if (K >= FTokens) return std::string_view();
    if (FSlots[K].TextLost) return std::nullopt;
    return std::string_view(FSlots[K].Text);
}

} // namespace tessarin

namespace tessarin {

bool TMatrixTextReader::IsExpression(int ACol, int ARow) const {
    TESSARIN_ASSERT(FFinished && ACol >= 0 && ARow >= 0 && ACol < FTarget.FCols &&
                    ARow < FTarget.FRows);
    const uint64_t K = uint64_t(ARow) * uint64_t(FTarget.FCols) + uint64_t(ACol);
    return K < FTokens && K < uint64_t(Slots) && FSlots[K].Expression;
}

} // namespace tessarin
