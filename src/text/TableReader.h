// TTableReader: reads a matrix from the text of a table, as spreadsheets put
// it on the clipboard or in CSV and TSV files, in memory that does not grow
// with the text.
//
// The table:
//   - Rows are lines. A line ends at CR LF, at CR alone or at LF alone; the
//     first NUL ends the text; a UTF-8 byte-order mark at the very start is
//     passed over.
//   - Cells are separated by a tab, a semicolon, a comma (where commas
//     separate, below), or a run of blanks between two cells. Blanks next to
//     another separator or at either end of a line only pad. Two separators
//     in a row hold an empty cell between them.
//   - The table's first line decides what a comma is. Spreadsheets that
//     write tabs or semicolons between cells write decimal commas, whatever
//     the locale, so: the first line holding anything other than blanks is
//     scanned, outside double quotes (each quote opens or closes), up to its
//     end or to the first 64 KiB of text. A tab or a semicolon there makes
//     the comma the table's decimal point (it separates nothing); otherwise
//     the format says (TTableFormat).
//   - A cell that begins with a double quote runs to the next lone quote; in
//     it every character counts, separators and line breaks included, and a
//     doubled quote stands for one (RFC 4180). A comma right after the
//     closing quote separates, even where commas otherwise do not. A comma
//     inside quotes cannot separate, so it is a decimal point there.
//   - A cell's number: blanks, an optional sign, digits with at most one
//     decimal point ("." or the table's point), at least one digit or the
//     point, an optional exponent ("E" or "e", optional sign, digits),
//     blanks. A sign may be "+", "-" or the Unicode minus U+2212 (UTF-8
//     E2 88 92). Its value is the digits times 10^(exponent - digits after
//     the point), rounded once. A fraction is a number too: two such
//     numbers without blanks, "/" between them, q not 0 ("-1,5/4" where the
//     comma is the point); its value is the element nearest to p/q
//     (text/ExactScale.h). An empty cell reads as 0. A cell that is no
//     number ("abc", "1.2.3"), and any cell of more than MaxCellChars
//     characters, also reads as 0, as a grid cell does; such cells of the
//     matrix are counted (TTableReport). A cell holding a number written as
//     an expression ("3+4i", "(1+sqrt(5))/2", text/ExpressionToken.h; its
//     point and minus as for a number, blanks around it only) is a number
//     whose value is the exact layer's: here its element is +0 and its text
//     is kept (IsExpression, CellText); it is not counted.
//   - A header: when the first row holds a cell in use and no cell of it is
//     a number, it is passed over as if it were not there, and the report
//     says so.
//
// The size: the rows up to the last one holding a cell that is not empty, and
// as many columns as the longest of them holds up to its last cell that is
// not empty (a trailing tab adds no column). Cells missing from a short row
// are 0. A table without any cell that is not empty has 1 column and 0 rows.
//
// Reading the matrix, as the matrix text reader does:
//   1. With AutoSize the matrix takes the table's size; nothing else changes.
//   2. More than MaxSize columns: the warning "Number of columns is limited to
//      20", then FCols := MaxSize; the same for rows. Both run with or without
//      AutoSize.
//   3. Element (c, r) := the value of the cell in row r and column c, or +0;
//      columns outer, rows inner. A cell whose value lies beyond the element
//      range raises EOverflow when the fill reaches it: the cells filled
//      before keep their new values, the rest their old. After
//      TakeOverflowAsZero such a cell fills its element with +0 instead, and
//      Overflowed names it.
//
// Reading can stop as soon as Settled() says that nothing later matters.
// Only what can still matter is kept: the table's size so far and the values
// of the cells of its first MaxSize rows and columns, and at most 64 KiB of
// the first line while it decides what a comma is. A cell's number is
// evaluated as its characters arrive, never stored as text.
//
// Examples: "1\t2\r\n3\t\r\n" with AutoSize gives 2 columns and 2 rows,
// (1, 2), (3, 0); "1,5;2" and "1,5\t2" give (1.5, 2) in every locale;
// "\"0,333\",1" gives (0.333, 1); "x;y\n1;2" gives (1, 2) and a report of
// the skipped header.
#pragma once

#include "base/Warning.h"
#include "matrix/Matrix.h"
#include "text/DigitAccumulator.h"
#include "text/LineEnd.h"
#include "text/NumberGrammar.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessarin {

// What a table's numbers and separators look like when its first line has
// neither tabs nor semicolons.
struct TTableFormat {
    char Point = '.';           // the decimal point besides "."
    bool CommaSeparates = true; // a comma between cells separates them

    // The user's own: a comma separates unless it is the decimal separator.
    //   ForSeparator('.') -> {'.', true};  ForSeparator(',') -> {',', false}
    static TTableFormat ForSeparator(char DecimalSeparator) {
        return {DecimalSeparator, DecimalSeparator != ','};
    }
};

// What the user should hear about a table that was read, besides its numbers.
struct TTableReport {
    bool HeaderSkipped = false;
    uint64_t NotNumbers = 0; // cells of the matrix in use that held no number
};

// The report in the user's words, "" when there is nothing to say.
//   {true, 0}  -> "The first row holds no number and was skipped as a header"
//   {false, 3} -> "3 cells were not numbers and were read as 0"
//   {false, 1} -> "1 cell was not a number and was read as 0"
//   both       -> the two joined by "; "
std::string TableNote(const TTableReport& Report);

// The first thing that keeps a table from being a plain rectangle of numbers,
// in reading order, for readers that refuse such tables. Rows and columns
// count from 1 as the text has them, a skipped header included.
struct TTableFault {
    enum TKind : uint8_t {
        NotNumber, // the cell at Row, Col holds no number
        Empty,     // the cell at Row, Col is empty, and a later one of its row is not
        Ragged,    // row Row has Count cells; the first row of numbers FirstRow has FirstCount
    } Kind;
    uint64_t Row = 0;
    uint64_t Col = 0;
    uint64_t Count = 0;
    uint64_t FirstRow = 0;
    uint64_t FirstCount = 0;
};

class TTableReader {
public:
    // A cell longer than this is no number: far more than the longest
    // number that still means something (1E-4951 written out in full).
    static constexpr uint64_t MaxCellChars = 100000;

    TTableReader(TMatrix& Target, bool AutoSize, TTableFormat Format, TWarningHook Warn = {});

    // Raw text, in chunks cut anywhere.
    //   "1;2\r\n" + "3;4" == "1;2\n3;4" == "1 2\r3 4"
    void FeedText(std::string_view Chunk);
    // Sizes, warnings and fill (steps 1 to 3 above); may raise EOverflow.
    // Only the first call does anything.
    void Finish();
    // Before Finish: a value beyond the element range fills its element with
    // +0 and raises nothing, for a reader that takes the cell's text whole
    // (CellText) and tells the overflow itself (Overflowed).
    void TakeOverflowAsZero() { FOverflowAsZero = true; }

    // True once FeedText has met a NUL: nothing fed after it is read.
    bool TextEnded() const { return FTextEnded; }
    // True once no text fed later can change the result or the report:
    // with AutoSize, once the first MaxSize rows of numbers have ended and
    // both counts are known to lie beyond the limit; without it, once every
    // row that lands in the matrix has ended. Text fed after this is not read.
    bool Settled() const;

    // After Finish: what to tell the user.
    const TTableReport& Report() const { return FReport; }
    // After Finish: the number of the cell that filled element (ACol, ARow)
    // as plain text, "." its point, "-" its minus, without blanks and quotes
    // ("-1.5/4", "2.5E-7"). Empty for an element no cell reached, an empty
    // cell and a cell that is no number (each is 0); nullopt for a number
    // longer than TCell::MaxKeptChars.
    [[nodiscard]] std::optional<std::string_view> CellText(int ACol, int ARow) const;
    // After Finish: true when the cell that filled element (ACol, ARow)
    // holds an expression, its value (+0 here) the exact layer's to give.
    [[nodiscard]] bool IsExpression(int ACol, int ARow) const;
    // After Finish: true when the cell that filled element (ACol, ARow)
    // holds a number beyond the element range (its element +0, see
    // TakeOverflowAsZero).
    [[nodiscard]] bool Overflowed(int ACol, int ARow) const;
    // The first fault met so far (see TTableFault); set as soon as it is
    // certain, so that a strict reader can stop there.
    const std::optional<TTableFault>& Fault() const { return FFault; }

    // One cell's number, taken a character at a time (the cell's characters
    // only, quotes and separators already removed).
    class TCell {
    public:
        // The longest number text kept (see CellText; NumberGrammar.h).
        static constexpr std::size_t MaxKeptChars = detail::MaxFractionChars;

        explicit TCell(char Point) : FPoint(Point) {}
        void Add(char C);
        // A comma in this cell is a decimal point (it was quoted).
        void TakeCommaAsPoint() { FComma = true; }
        // True once a character other than a blank was added.
        bool Used() const { return FUsed; }
        // True when the cell holds a number.
        bool IsNumber() const {
            return FMantissa && FStage != TStage::Bad && FMinusBytes == 0 &&
                   (!FSlash || FDenominatorNonZero);
        }
        // True when the cell holds an expression (and no plain number).
        [[nodiscard]] bool IsExpression() const;
        // True once no character added later can make the cell a number.
        bool Lost() const { return FStage == TStage::Bad && FExpressionLost; }
        // The value; 0 for no number. False when it lies beyond the range
        // (and for a fraction too long or too close to a rounding boundary
        // to settle).
        bool TryValue(Element& Out) const;
        // The number as plain text (see CellText); "" for no number.
        [[nodiscard]] std::string_view Text() const {
            return IsNumber()       ? std::string_view(FText)
                   : IsExpression() ? std::string_view(FExpression)
                                    : std::string_view();
        }
        [[nodiscard]] bool TextLost() const { return FTextLost; }

    private:
        enum class TStage : uint8_t { Lead, Whole, Fraction, Exponent, Trail, Bad };
        void AddAscii(char C);
        void AfterMantissa(char C);
        void AddExpression(char C);
        bool IsPoint(char C) const { return C == '.' || C == FPoint || (FComma && C == ','); }

        char FPoint;
        TStage FStage = TStage::Lead;
        bool FComma = false;
        bool FUsed = false;
        bool FMantissa = false; // a digit or a point was taken
        bool FNegative = false;
        uint8_t FMinusBytes = 0; // bytes of a U+2212 minus seen so far
        uint64_t FChars = 0;
        detail::TDigitAccumulator FDigits;
        int64_t FFraction = 0;             // digits after the point
        detail::TExponentReader FExponent; // after the "E"
        bool FSlash = false;               // a fraction: q is being read
        bool FDenominatorNonZero = false;  // a digit of q's mantissa is not 0
        std::size_t FSlashAt = 0;          // the "/" in FText
        std::string FText;                 // the number as plain text
        bool FTextLost = false;
        // The cell as an expression may have it: "." its point, "-" its minus.
        std::string FExpression;
        bool FExpressionLost = false;
        bool FExpressionEnded = false; // a blank after it
        void Keep(char C) {
            if (FText.size() == MaxKeptChars)
                FTextLost = true;
            else if (!FTextLost)
                FText += C;
        }
    };

private:
    static constexpr int Side = MaxSize;
    static constexpr std::size_t DecideWithin = std::size_t{64} * 1024;

    struct TSlot {
        Element Value = 0;
        bool Overflowed = false;
        bool NotNumber = false;
        bool Expression = false;
        bool TextLost = false;
        std::string Text;
    };

    // Where the scan stands within the current cell.
    enum class TScan : uint8_t { Start, Plain, Blanks, Quoted, QuoteEnd };

    // Holds the first line back until it has decided what a comma is.
    void Decide(const char* P, const char* End);
    void Decided(bool CommaIsPoint);
    void SetFormat(TTableFormat Format);
    void Take(const char* P, const char* End);
    const char* SkipLostCell(const char* P, const char* End) const;
    void EndCell();
    void EndLine();
    void NoteRowFaults();
    void NoteFault(const TTableFault& Fault) {
        if (!FFault) FFault = Fault;
    }
    uint64_t FileRow(uint64_t Row) const { return Row + (FReport.HeaderSkipped ? 2 : 1); }
    bool Separates(char C) const {
        return C == '\t' || C == ';' || (C == ',' && FFormat.CommaSeparates);
    }

    TMatrix& FTarget;
    bool FAutoSize;
    TTableFormat FFormat;
    TWarningHook FWarn;
    // The bytes that end a plain cell: blanks, line breaks, separators.
    std::array<bool, 256> FEndsPlain{};

    TCell FCell;
    TScan FScan = TScan::Start;
    uint64_t FRow = 0;      // the line being read (a skipped header not counted)
    uint64_t FCol = 0;      // the cell being read within it
    uint64_t FUsedRows = 0; // rows up to the last with a cell in use
    uint64_t FUsedCols = 0; // the most cells up to the last in use in a row
    uint64_t FLinesEnded = 0;
    // The row being read: its cells up to the last in use, a number among
    // them, its first cell that is no number, its first empty cell followed
    // by one in use, and its first empty cell so far (columns from 1; 0: none).
    uint64_t FRowCols = 0;
    bool FRowHasNumber = false;
    uint64_t FRowFirstBad = 0;
    uint64_t FRowFirstEmpty = 0;
    uint64_t FRowPendingEmpty = 0;
    // The first row of numbers and its count; the first empty row that may
    // lie inside the table (rows as the text has them; 0: none).
    uint64_t FFirstRow = 0;
    uint64_t FFirstCount = 0;
    uint64_t FFirstEmptyRow = 0;
    int FBomMatched = 0;   // bytes of a byte-order mark seen at the start
    bool FStarted = false; // past the place of a byte-order mark
    // Deciding what a comma is (Decide): the text held back meanwhile.
    bool FDeciding = true;
    bool FDecideQuoted = false;
    bool FDecideLineUsed = false;
    std::string FHeld;
    detail::TLineBreaks FBreaks;
    bool FTextEnded = false;
    bool FFinished = false;
    bool FOverflowAsZero = false;
    TTableReport FReport;
    std::optional<TTableFault> FFault;
    std::array<std::array<TSlot, Side>, Side> FSlots{}; // [row][column]
};

} // namespace tessarin
