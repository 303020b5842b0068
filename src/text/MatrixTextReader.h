// TMatrixTextReader: reads a matrix from text of any length in memory that
// does not grow with it.
//
// Feed the text line by line (FeedLine) or as raw chunks cut anywhere
// (FeedText), then call Finish once. The result is the one of reading the
// whole text at once:
//   1. Every maximal run of number characters within a line is a token,
//      with its exponent where it has one (see Parser.h); tokens are
//      numbered from 0 in reading order. A number written as an expression
//      ("3+4i", "(1+sqrt(5))/2", text/ExpressionToken.h) is one token too;
//      its value is the exact layer's, so here it fills its element with +0
//      and keeps its text (IsExpression, TokenText). A fraction is one token: two
//      well-formed numbers (an optional sign, digits with at most one point,
//      an optional exponent) with one "/" between them and nothing else,
//      "-1.5/4", "1E3/7", "3/-6". A run of numbers and slashes that holds
//      more than that ("1/2/3", "1//2", "/1/2", "1/2/"), or whose "/" has no
//      such number on either side ("1-2/3", "1/2-3", "3/ 4"), is read as
//      before, each "/" separating.
//   2. F is the first line's token count (1 when there is no line, at least 1).
//   3. With AutoSize: FCols := F, FRows := (total tokens) div F; nothing else
//      changes.
//   4. FCols above MaxSize: the warning "Number of columns is limited to 20",
//      then FCols := MaxSize; the same for FRows ("Number of rows is limited
//      to 20"). Both run with or without AutoSize.
//   5. Element (c, r) := the value of token r * FCols + c (TokenToElement;
//      for a fraction p/q the element nearest to p/q, text/ExactScale.h), or
//      +0 when there are not that many tokens; columns outer, rows inner. A
//      token whose value lies beyond the element range raises EOverflow when
//      the fill reaches it, and so does a fraction longer than
//      MaxKeptChars or one too close to a rounding boundary to settle; a
//      fraction whose q is 0 raises EZeroDivide. The cells filled before
//      keep their new values, the rest their old.
//
// Reading can stop as soon as Settled() says that nothing later matters.
// OverflowCertain() tells a caller that can give up early that Finish will
// raise EOverflow whatever follows.
// Only what can still matter is kept: the first line's token count, the
// total count and the values and texts of the first MaxSize * MaxSize tokens
// (a token is evaluated digit by digit as it arrives; its text is kept up to
// MaxKeptChars characters, so that the layers above can take its exact
// value, TokenText).
//
// Example: the lines "1 2", "3 4 5", "6" with AutoSize give 2 columns and
// 3 rows (1, 2), (3, 4), (5, 6).
#pragma once

#include "base/Warning.h"
#include "matrix/Matrix.h"
#include "text/LineEnd.h"
#include "text/NumberGrammar.h"
#include "text/TokenValue.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessarin {

class TMatrixTextReader {
public:
    // The longest token text kept (NumberGrammar.h).
    static constexpr std::size_t MaxKeptChars = detail::MaxFractionChars;

    TMatrixTextReader(TMatrix& Target, bool AutoSize, TWarningHook Warn = {});

    // One whole line without its line end; CR and LF in it are separators.
    void FeedLine(std::string_view Line);
    // Raw text, in chunks cut anywhere. A line ends at CR LF, at CR alone or
    // at LF alone; a break at the very end of the text starts no further
    // line; an LF then a CR is two breaks; the first NUL ends the text and
    // every later byte is ignored.
    //   "1 2\r\n3 4" == "1 2\n3 4" == "1 2\r" + "\n3 4";  "1\n\r2" -> lines "1", "", "2"
    void FeedText(std::string_view Chunk);
    // Sizes, warnings and fill (steps 2 to 5 above); may raise EOverflow.
    // Only the first call does anything.
    void Finish();

    // True once FeedText has met a NUL: nothing fed after it is read.
    bool TextEnded() const { return FTextEnded; }
    // True once no text fed later can change the result: every token that
    // can land in a cell has ended and, with AutoSize, the first line has
    // ended and enough tokens have come to settle the row count (21 times the
    // first line's count puts the rows beyond the limit). Without AutoSize
    // the counts are known from the start. Text fed after this is not read.
    //   1 x 1 without AutoSize: settled once the first token has ended
    //   the first line "1 2", with AutoSize: settled once 42 tokens have ended
    bool Settled() const;
    // True once a token that certainly lands in the matrix can only overflow
    // (its digits alone lie beyond the range, as 4933 nines do): Finish will
    // raise EOverflow whatever text follows. Only the cells it fills before
    // it depend on that text.
    bool OverflowCertain() const { return FOverflowCertain; }

    // After Finish: the text of the token that filled element (ACol, ARow)
    // of the target, as the text had it ("-1.5/4", "2.5E-7"; a token's
    // leftovers after its exponent, as in "1E5.5", are not part of it).
    // Empty for an element no token reached (it is 0), and nullopt for a
    // token longer than MaxKeptChars.
    [[nodiscard]] std::optional<std::string_view> TokenText(int ACol, int ARow) const;
    // After Finish: true when element (ACol, ARow) was filled by an
    // expression token, its value (+0 here) the exact layer's to give.
    [[nodiscard]] bool IsExpression(int ACol, int ARow) const;

private:
    static constexpr int Slots = MaxSize * MaxSize;

    struct TSlot {
        Element Value = 0;
        enum TFault : uint8_t { None, Overflow, ZeroDivide } Fault = None;
        bool TextLost = false;
        bool Expression = false;
        std::string Text;
    };

    // Where the scan stands within a line. An "E" after a token that keeps
    // to the first rule may begin its exponent; until a digit settles it the
    // token stays open (Exponent, with FExponent holding no digit yet).
    // Slash: a "/" right after a well-formed number, which the next
    // character decides about.
    enum class TScan : uint8_t { Outside, Token, Exponent, Slash };

    // Takes bytes of one line up to End or to the first line break. A run of
    // expression characters is held back until it ends, then read as one
    // expression token or handed to Scan as it stood.
    const char* Take(const char* P, const char* End, const std::array<uint8_t, 256>& Classes);
    // Ends the held run; After is the byte after it ('\0' at a line end).
    void EndRun(char After, const std::array<uint8_t, 256>& Classes);
    const char* Scan(const char* P, const char* End, const std::array<uint8_t, 256>& Classes);
    void BeginToken();
    void AddToken(char C);
    void EndToken();
    // A "/" at the end of the open number: it joins p to q, or ends the run's
    // chance of a fraction (its second "/").
    void AtSlash();
    // The open token's piece values and text.
    detail::TTokenValue& Piece() { return FSlash ? FDenominator : FToken; }
    void Keep(char C) {
        if (FTokens >= Slots || FTextLost) return;
        if (FText.size() == MaxKeptChars)
            FTextLost = true;
        else
            FText += C;
    }
    // Ends a token with this value (or fault) and text.
    void Emit(Element Value, TSlot::TFault Fault, std::string_view Text, bool TextLost);
    void EmitPlain(const detail::TTokenValue& Value, std::string_view Text, bool TextLost);
    void EmitFraction();
    // An "E" (and sign) that no exponent digit followed: the token before it
    // ends there, and a sign after the "E" opens the next token.
    void SettleExponent();
    void EndLine();
    // True when token K is certain to land in the matrix, whatever follows.
    bool CertainlyFilled(uint64_t K) const;
    // While p is open: its digits alone overflow and its text is past
    // MaxKeptChars, so that even a "/" after it could not save it.
    void CheckOverflow() {
        FOverflowCertain = FOverflowCertain || (FTokens < Slots && !FSlash && FTextLost &&
                                                FToken.Overflowed() && CertainlyFilled(FTokens));
    }

    TMatrix& FTarget;
    bool FAutoSize;
    TWarningHook FWarn;

    uint64_t FTokens = 0;    // tokens ended so far
    uint64_t FFirstLine = 1; // tokens of the first line, once it has ended
    bool FFirstLineDone = false;
    TScan FScan = TScan::Outside;
    detail::TExponentReader FExponent; // what follows the "E", while FScan is Exponent
    bool FLineOpen = false;            // raw text: a line has begun and not yet ended
    detail::TLineBreaks FBreaks;       // raw text: where its lines end
    bool FTextEnded = false;           // raw text: a NUL was met
    bool FFinished = false;
    bool FOverflowCertain = false;
    detail::TTokenShape FShape; // the open piece's shape, for every token
    detail::TTokenValue
        FToken; // the open token (p of a fraction), while it is one of the first Slots
    detail::TTokenValue FDenominator; // q, after a joining "/"
    bool FSlash = false;              // the open token has its "/": q is being read
    std::size_t FSlashAt = 0;         // where the "/" stands in FText
    bool FPlainRun = false;           // the open token's run has a "/" outside any fraction
    bool FAfterSlash = false;         // the last separator passed over was a "/"
    std::string FText;                // the open token's text, up to MaxKeptChars
    bool FTextLost = false;
    // The run of expression characters being held (Take). Held until it
    // ends; one longer than MaxExpressionChars goes on to Scan at once.
    enum class TRun : uint8_t { None, Held, Passed } FRun = TRun::None;
    std::string FRunText;
    bool FWordBefore = false; // the byte before the run joins it into a word
    std::array<TSlot, Slots> FSlots;
};

} // namespace tessarin
