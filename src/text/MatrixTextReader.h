// TMatrixTextReader: reads a matrix from text of any length in memory that
// does not grow with it.
//
// Feed the text line by line (FeedLine) or as raw chunks cut anywhere
// (FeedText), then call Finish once. The result is the one of reading the
// whole text at once:
//   1. Every maximal run of number characters within a line is a token,
//      with its exponent where it has one (see Parser.h); tokens are
//      numbered from 0 in reading order.
//   2. F is the first line's token count (1 when there is no line, at least 1).
//   3. With AutoSize: FCols := F, FRows := (total tokens) div F; nothing else
//      changes.
//   4. FCols above MaxSize: the warning "Number of columns is limited to 20",
//      then FCols := MaxSize; the same for FRows ("Number of rows is limited
//      to 20"). Both run with or without AutoSize.
//   5. Element (c, r) := the value of token r * FCols + c (TokenToElement),
//      or +0 when there are not that many tokens; columns outer, rows inner.
//      A token whose value lies beyond the element range raises EOverflow
//      when the fill reaches it: the cells filled before keep their new
//      values, the rest their old.
//
// Reading can stop as soon as Settled() says that nothing later matters.
// OverflowCertain() tells a caller that can give up early that Finish will
// raise EOverflow whatever follows.
// Only what can still matter is kept: the first line's token count, the
// total count and the values of the first MaxSize * MaxSize tokens (a token
// is evaluated digit by digit as it arrives, never stored as text).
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
#include <string_view>

namespace tessarin {

class TMatrixTextReader {
public:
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

private:
    static constexpr int Slots = MaxSize * MaxSize;

    struct TSlot {
        Element Value;
        bool Overflowed;
    };

    // Where the scan stands within a line. An "E" after a token that keeps
    // to the first rule may begin its exponent; until a digit settles it the
    // token stays open (Exponent, with FExponent holding no digit yet).
    enum class TScan : uint8_t { Outside, Token, Exponent };

    const char* Scan(const char* P, const char* End, const std::array<uint8_t, 256>& Classes);
    void BeginToken();
    void AddToken(char C);
    void EndToken();
    // An "E" (and sign) that no exponent digit followed: the token before it
    // ends there, and a sign after the "E" opens the next token.
    void SettleExponent();
    void EndLine();
    // True when token K is certain to land in the matrix, whatever follows.
    bool CertainlyFilled(uint64_t K) const;
    void CheckOverflow() {
        FOverflowCertain = FOverflowCertain ||
                           (FTokens < Slots && FToken.Overflowed() && CertainlyFilled(FTokens));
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
    detail::TTokenShape FShape; // the open token's shape, for every token
    detail::TTokenValue FToken; // the open token, while it is one of the first Slots
    std::array<TSlot, Slots> FSlots;
};

} // namespace tessarin
