/*
 * Turns table text, fed in pieces cut anywhere, into matrix elements with a scanner whose whole
 * state lives in members. FeedText strips the byte-order mark and hands the rest to Decide, which
 * holds text back until the role of the comma is known. Take then splits the text into cells and
 * lines, FCell judges each cell as it grows, EndCell files the outcome in FSlots, and EndLine
 * settles headers and faults. Finish flushes whatever is still held, sizes the target and copies
 * the slots into it, so the target is not written before then. The per-cell queries need Finish
 * first.
 */
#include "text/TableReader.h"

#include "base/Assert.h"
#include "text/ExactScale.h"
#include "text/ExpressionToken.h"
#include "text/SizeLimit.h"
#include "text/TextEnd.h"
#include "text/TokenValue.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace tessarin {

namespace {

constexpr char ByteOrderMark[] = "\xEF\xBB\xBF";
// The UTF-8 bytes of U+2212 MINUS SIGN after its first, E2.
constexpr char MinusTail[] = "\x88\x92";

} // namespace

std::string TableNote(const TTableReport& Report) {
    std::string Note;
    if (Report.HeaderSkipped) Note = "The first row holds no number and was skipped as a header";
    if (Report.NotNumbers > 0) {
        if (!Note.empty()) Note += "; ";
        Note += Report.NotNumbers == 1 ? std::string("1 cell was not a number and was read as 0")
                                       : std::to_string(Report.NotNumbers) +
                                             " cells were not numbers and were read as 0";
    }
    return Note;
}

// --- One cell's number -----------------------------------------------------

void TTableReader::TCell::Add(char C) {
    FUsed = FUsed || C != ' ';
    if (++FChars > MaxCellChars) {
        FStage = TStage::Bad;
        FExpressionLost = true;
        return;
    }
    // FMinusBytes counts the bytes matched so far and thereby picks the next one expected: after
    // E2 it is 1 and 88 must follow, then it is 2 and 92 must follow, and at 3 a plain "-" is
    // added. Any other byte spoils the cell for good, so that byte needs no second look.
    if (FMinusBytes > 0) {
        if (C != MinusTail[FMinusBytes - 1]) {
            FMinusBytes = 0;
            FStage = TStage::Bad;
            FExpressionLost = true;
        } else if (++FMinusBytes == 3) {
            FMinusBytes = 0;
            AddAscii('-');
        }
        return;
    }
    if (C == '\xE2') {
        if (FStage != TStage::Bad || !FExpressionLost) FMinusBytes = 1;
        return;
    }
    AddAscii(C);
}

// Gathers the cell a second time, as a possible expression, beside the number stages. A leading
// blank leaves FExpressionEnded false because nothing is gathered yet; a blank after the text sets
// it, and any further character then loses the expression. So " 3+4i " survives and "3 +4i" does
// not.
void TTableReader::TCell::AddExpression(char C) {
    if (FExpressionLost) return;
    if (C == ' ') {
        FExpressionEnded = !FExpression.empty();
        return;
    }
    const char D = IsPoint(C) ? '.' : C;
    if (FExpressionEnded || FExpression.size() == detail::MaxExpressionChars ||
        !detail::IsExpressionChar(D)) {
        FExpressionLost = true;
        FExpression.clear();
        return;
    }
    FExpression += D;
}

bool TTableReader::TCell::IsExpression() const {
    // A plain number wins, so "1/3" is never reported as an expression. A cell that stops in the
    // middle of a U+2212 is neither.
    return !IsNumber() && !FExpressionLost && FMinusBytes == 0 &&
           detail::IsExpressionRun(FExpression);
}

void TTableReader::TCell::AddAscii(char C) {
    // This runs before the number stages and whatever they say: "3+4i" turns Bad as a number at
    // the "+" but must go on growing as an expression.
    AddExpression(C);
    // "/" after p's mantissa (and exponent, if any) begins q, at once.
    if (C == '/' && !FSlash && FMantissa &&
        (FStage == TStage::Whole || FStage == TStage::Fraction || FStage == TStage::Exponent)) {
        FSlash = true;
        FSlashAt = FText.size();
        Keep('/');
        FMantissa = false;
        FExponent = detail::TExponentReader();
        FStage = TStage::Lead;
        return;
    }
    switch (FStage) {
    case TStage::Lead:
        if (C == ' ') {
            if (FSlash) FStage = TStage::Bad; // "1/ 2"
            return;
        }
        // The stage moves on before the sign is examined, so a second sign arrives in Whole
        // without a mantissa and makes "--5" Bad.
        FStage = TStage::Whole;
        if (C == '+' || C == '-') {
            FNegative = C == '-';
            Keep(C);
            return;
        }
        [[fallthrough]];
    case TStage::Whole:
        if (detail::IsDigitChar(C)) {
            FDigits.Add(C - '0');
            FMantissa = true;
            FDenominatorNonZero = FDenominatorNonZero || (FSlash && C != '0');
            Keep(C);
        } else if (IsPoint(C)) {
            FMantissa = true;
            FStage = TStage::Fraction;
            Keep('.');
        } else {
            AfterMantissa(C);
        }
        return;
    case TStage::Fraction:
        if (detail::IsDigitChar(C)) {
            FDigits.Add(C - '0');
            ++FFraction;
            FDenominatorNonZero = FDenominatorNonZero || (FSlash && C != '0');
            Keep(C);
        } else {
            AfterMantissa(C);
        }
        return;
    case TStage::Exponent:
        if (FExponent.Take(C))
            Keep(C);
        else
            FStage = C == ' ' ? TStage::Trail : TStage::Bad;
        return;
    case TStage::Trail:
        if (C != ' ') FStage = TStage::Bad;
        return;
    case TStage::Bad:
        return;
    }
}

// Decides what a character that is neither digit nor point means after the mantissa. Blanks get
// here only from quoted cells, since Take consumes the others itself.
void TTableReader::TCell::AfterMantissa(char C) {
    if (!FMantissa)
        FStage = TStage::Bad; // a sign alone, or a sign then a blank
    else if (detail::IsExponentMark(C)) {
        FStage = TStage::Exponent; // digits may follow, or not: "1E" is 1
        Keep('E');
    } else
        FStage = C == ' ' ? TStage::Trail : TStage::Bad;
}

bool TTableReader::TCell::TryValue(Element& Out) const {
    Out = 0;
    if (!IsNumber()) return true; // no number: 0
    if (FSlash) {
        // q is not 0 here: only the range, or a fraction too long or too
        // close to a boundary to settle, can fail.
        const detail::TDecimalForm Form{.PointAlone = true, .BareMark = true};
        return !FTextLost && detail::FractionValue(FText, Out, Form) == detail::TQuotient::Value;
    }
    if (FDigits.Overflowed()) return false;
    Element R = 0;
    // The digits were gathered without their point, so the exponent makes up for it: "1.25E3" has
    // digits 125, two of them after the point, and gives 125 * 10^(3 - 2) = 1250.
    if (!detail::ScaleByPowerOfTen(FDigits.Value(), FExponent.Value() - FFraction, R)) return false;
    Out = FNegative ? -R : R;
    return true;
}

// --- The table ---------------------------------------------------------------

TTableReader::TTableReader(TMatrix& Target, bool AutoSize, TTableFormat Format, TWarningHook Warn)
    : FTarget(Target), FAutoSize(AutoSize), FWarn(std::move(Warn)), FCell(Format.Point) {
    SetFormat(Format);
}

void TTableReader::SetFormat(TTableFormat Format) {
    // FFormat has to be set before the loop, because Separates reads it. Changing the format
    // anywhere else would leave FEndsPlain out of step.
    FFormat = Format;
    for (int C = 0; C < 256; ++C)
        FEndsPlain[size_t(C)] = C == ' ' || detail::IsLineBreak(char(C)) || Separates(char(C));
}

void TTableReader::FeedText(std::string_view Chunk) {
    if (FFinished || FTextEnded || Chunk.empty() || Settled()) return;
    Chunk = detail::UpToNul(Chunk, FTextEnded);
    const char* P = Chunk.data();
    const char* End = P + Chunk.size();
    // A byte-order mark may arrive cut into pieces; bytes that turn out not
    // to be one are read as text after all.
    while (!FStarted && P < End) {
        if (*P == ByteOrderMark[FBomMatched]) {
            ++P;
            FStarted = ++FBomMatched == 3;
            continue;
        }
        FStarted = true;
        // P stays on the byte that did not match. For EF BB followed by "1", the two matched bytes
        // are replayed from the constant and "1" follows through the call below.
        Decide(ByteOrderMark, ByteOrderMark + FBomMatched);
    }
    Decide(P, End);
}

void TTableReader::Decide(const char* P, const char* End) {
    if (FDeciding) {
        // Three outcomes: true makes the comma the decimal point, false leaves the constructor's
        // format as it stands, and empty asks for more text. False does not mean that commas
        // separate.
        std::optional<bool> CommaIsPoint;
        const char* Q = P;
        for (; Q < End && !CommaIsPoint; ++Q) {
            if (FHeld.size() + std::size_t(Q - P) >= DecideWithin) {
                CommaIsPoint = false;
                break;
            }
            const char C = *Q;
            if (C == '"') {
                FDecideQuoted = !FDecideQuoted;
                FDecideLineUsed = true;
            } else if (FDecideQuoted) {
                continue;
            } else if (C == '\t' || C == ';') {
                CommaIsPoint = true;
            } else if (detail::IsLineBreak(C)) {
                // Line breaks before the first used line decide nothing, so leading blank lines
                // are held back too.
                if (FDecideLineUsed) CommaIsPoint = false;
            } else if (C != ' ') {
                FDecideLineUsed = true;
            }
        }
        // A deciding character is held as well, since the loop steps Q past it before testing
        // again. After the break at the size limit, Q still points at an unread character, which
        // Take receives below.
        FHeld.append(P, Q);
        if (!CommaIsPoint) return;
        Decided(*CommaIsPoint);
        P = Q;
    }
    Take(P, End);
}

void TTableReader::Decided(bool CommaIsPoint) {
    FDeciding = false;
    if (CommaIsPoint) {
        SetFormat({',', false});
        // FCell was built with the old decimal point. No character has reached it yet, so
        // replacing it loses nothing.
        FCell = TCell(FFormat.Point);
    }
    const std::string Held = std::move(FHeld);
    FHeld = std::string();
    Take(Held.data(), Held.data() + Held.size());
}

// The rest of a plain cell that can no longer be a number, passed over
// without looking at each character on its own.
const char* TTableReader::SkipLostCell(const char* P, const char* End) const {
    // Inside quotes separators and line breaks are content, so only a quote can end the skip.
    // Either way the returned pointer is at the ending byte, not past it, and Take still handles
    // that byte.
    if (FScan == TScan::Quoted) {
        const void* Quote = std::memchr(P, '"', std::size_t(End - P));
        return Quote ? static_cast<const char*>(Quote) : End;
    }
    while (P < End && !FEndsPlain[static_cast<unsigned char>(*P)])
        ++P;
    return P;
}

void TTableReader::Take(const char* P, const char* End) {
    for (; P < End; ++P) {
        // Used matters here: a quoted run of more than MaxCellChars blanks is Lost yet still
        // counts as empty, and must be read on in case a later character puts it in use.
        if ((FScan == TScan::Quoted || FScan == TScan::Plain) && FCell.Lost() && FCell.Used()) {
            P = SkipLostCell(P, End);
            if (P == End) return;
        }
        const char C = *P;
        if (FScan == TScan::Quoted) {
            if (C == '"')
                FScan = TScan::QuoteEnd;
            else
                FCell.Add(C);
            FBreaks.Interrupt();
            continue;
        }
        if (FScan == TScan::QuoteEnd && C == '"') {
            FCell.Add(C); // a doubled quote stands for one
            FScan = TScan::Quoted;
            continue;
        }
        if (const detail::TBreak Break = FBreaks.Take(C); Break != detail::TBreak::None) {
            if (Break == detail::TBreak::LineEnd) EndLine();
            continue;
        }
        // A comma right after a closing quote separates CSV cells, even where
        // a comma is otherwise the decimal separator.
        if (Separates(C) || (C == ',' && FScan == TScan::QuoteEnd)) {
            EndCell();
            continue;
        }
        if (C == ' ') {
            // A blank does not end the cell yet. In "1 ;2" the semicolon ends it, once, leaving
            // two cells; in "1 2" the "2" does. Leading blanks keep the scan at Start.
            if (FScan == TScan::Plain || FScan == TScan::QuoteEnd) FScan = TScan::Blanks;
            continue;
        }
        // EndCell puts the scan back to Start, which lets a quote after blanks open a quoted cell.
        // A quote in the middle of a plain cell is ordinary text.
        if (FScan == TScan::Blanks) EndCell(); // blanks between two cells separate them
        if (C == '"' && FScan == TScan::Start) {
            FScan = TScan::Quoted;
            FCell.TakeCommaAsPoint(); // a quoted comma separates nothing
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
        FUsedCols = std::max(FUsedCols, FCol + 1);
        FRowCols = FCol + 1;
        if (FCell.IsNumber() || FCell.IsExpression())
            FRowHasNumber = true;
        else if (FRowFirstBad == 0)
            FRowFirstBad = FCol + 1;
        // An empty cell counts as a gap only when a used one follows. In "1;;3" the third cell
        // turns the pending column 2 into FRowFirstEmpty; in "1;;" it stays pending and EndLine
        // drops it.
        if (FRowPendingEmpty != 0 && FRowFirstEmpty == 0) FRowFirstEmpty = FRowPendingEmpty;
        // Cells outside the slots still went into the tallies above, which Finish needs for the
        // true size and its warnings.
        if (FRow < uint64_t(Side) && FCol < uint64_t(Side)) {
            TSlot& S = FSlots[FRow][FCol];
            S.Overflowed = !FCell.TryValue(S.Value);
            S.Expression = FCell.IsExpression();
            S.NotNumber = !FCell.IsNumber() && !S.Expression;
            S.TextLost = FCell.TextLost();
            S.Text.assign(S.TextLost ? std::string_view() : FCell.Text());
        }
    } else if (FRowPendingEmpty == 0) {
        FRowPendingEmpty = FCol + 1;
    }
    ++FCol;
    FCell = TCell(FFormat.Point);
    FScan = TScan::Start;
}

void TTableReader::EndLine() {
    EndCell();
    const bool FirstLine = FLinesEnded++ == 0;
    const bool Used = FRowCols > 0;
    // Only the very first line can be a header; after a blank line, "x;y" is a row of faulty
    // cells. FRow stays 0 so the next line fills the first slots, and the values already filed
    // there are cleared.
    if (FirstLine && Used && !FRowHasNumber) {
        // A header: the table starts again on the next line.
        FReport.HeaderSkipped = true;
        FUsedRows = FUsedCols = 0;
        FSlots[0] = {};
    } else if (!Used) {
        // An empty row is only remembered here. It becomes a fault when a used row follows, so
        // blank lines at the end are harmless.
        if (FFirstEmptyRow == 0) FFirstEmptyRow = FileRow(FRow);
        ++FRow;
    } else {
        NoteRowFaults();
        ++FRow;
    }
    FCol = 0;
    FRowCols = 0;
    FRowHasNumber = false;
    FRowFirstBad = FRowFirstEmpty = FRowPendingEmpty = 0;
}

// The faults of a row in use that has just ended, in reading order: an empty
// row before it, its first cell that is empty or no number, its count.
void TTableReader::NoteRowFaults() {
    const uint64_t Row = FileRow(FRow);
    // Comes before the empty-row fault, which quotes these two values: for "\n1;2" row 1 is
    // reported against FirstRow 2 and FirstCount 2.
    if (FFirstCount == 0) {
        FFirstRow = Row;
        FFirstCount = FRowCols;
    }
    if (FFirstEmptyRow != 0) {
        NoteFault({TTableFault::Ragged, FFirstEmptyRow, 0, 0, FFirstRow, FFirstCount});
        FFirstEmptyRow = 0;
    }
    const bool EmptyFirst =
        FRowFirstEmpty != 0 && (FRowFirstBad == 0 || FRowFirstEmpty < FRowFirstBad);
    if (EmptyFirst)
        NoteFault({TTableFault::Empty, Row, FRowFirstEmpty});
    else if (FRowFirstBad != 0)
        NoteFault({TTableFault::NotNumber, Row, FRowFirstBad});
    if (FRowCols != FFirstCount)
        NoteFault({TTableFault::Ragged, Row, 0, FRowCols, FFirstRow, FFirstCount});
}

bool TTableReader::Settled() const {
    // Held text has not been counted yet, so nothing can be concluded from the tallies.
    if (FDeciding) return false;
    if (FAutoSize)
        return FRow >= uint64_t(Side) && FUsedRows > uint64_t(Side) && FUsedCols > uint64_t(Side);
    // At least one row is awaited even for a matrix without rows, because the header verdict falls
    // when the first line ends.
    const uint64_t Rows = uint64_t(std::clamp(FTarget.FRows, 1, Side));
    return FLinesEnded > 0 && FRow >= Rows;
}

void TTableReader::Finish() {
    if (FFinished) return;
    // The order matters: a partial byte-order mark may add to the held text, which must be
    // replayed before the last line is closed. FFinished is set ahead of the fill, so a call after
    // an overflow does nothing.
    if (!FStarted) Decide(ByteOrderMark, ByteOrderMark + FBomMatched);
    if (FDeciding) Decided(false);
    FFinished = true;
    EndLine(); // an open quote ends with the text
    TMatrix& M = FTarget;
    if (FAutoSize) {
        M.FCols = SaturatedCount(FUsedCols < 1 ? 1 : FUsedCols);
        M.FRows = SaturatedCount(FUsedRows);
    }
    // The limit has to be applied before the loops, which index FSlots with the target's counts.
    LimitToMaxSize(M, FWarn);
    // Counted in a pass of its own, so the report is complete even when the fill below stops at an
    // overflow.
    for (int c = 0; c < M.FCols; ++c)
        for (int r = 0; r < M.FRows; ++r)
            FReport.NotNumbers +=
                FSlots[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].NotNumber ? 1U
                                                                                           : 0U;
    for (int c = 0; c < M.FCols; ++c)
        for (int r = 0; r < M.FRows; ++r) {
            const TSlot& S = FSlots[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            if (S.Overflowed && !FOverflowAsZero) RaiseOverflow();
            M.FData[c][r] = S.Overflowed ? Element(0) : S.Value;
        }
}

std::optional<std::string_view> TTableReader::CellText(int ACol, int ARow) const {
    TESSARIN_ASSERT(FFinished && ACol >= 0 && ARow >= 0 && ACol < std::min(FTarget.FCols, Side) &&
                    ARow < std::min(FTarget.FRows, Side));
    const TSlot& S = FSlots[size_t(ARow)][size_t(ACol)];
    // A cell that is no number may have lost its text too, but its answer is the empty text. The
    // view returned points into this reader's slot and must not outlive it.
    if (S.TextLost && !S.NotNumber) return std::nullopt;
    return std::string_view(S.Text);
}

bool TTableReader::Overflowed(int ACol, int ARow) const {
    TESSARIN_ASSERT(FFinished && ACol >= 0 && ARow >= 0 && ACol < std::min(FTarget.FCols, Side) &&
                    ARow < std::min(FTarget.FRows, Side));
    return FSlots[size_t(ARow)][size_t(ACol)].Overflowed;
}

bool TTableReader::IsExpression(int ACol, int ARow) const {
    TESSARIN_ASSERT(FFinished && ACol >= 0 && ARow >= 0 && ACol < std::min(FTarget.FCols, Side) &&
                    ARow < std::min(FTarget.FRows, Side));
    return FSlots[size_t(ARow)][size_t(ACol)].Expression;
}

} // namespace tessarin
