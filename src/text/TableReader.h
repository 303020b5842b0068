// TTableReader: reads a matrix from the text of a table, as spreadsheets put
// it on the clipboard or in CSV and TSV files, in memory that does not grow
// with the text.
//
// The table:
//   - Rows are lines. A line ends at CR LF, at CR alone or at LF alone; the
//     first NUL ends the text; a UTF-8 byte-order mark at the very start is
//     passed over.
//   - Cells are separated by a tab, a semicolon, a comma (where the format
//     says so), or a run of blanks between two cells. Blanks next to another
//     separator or at either end of a line only pad. Two separators in a row
//     hold an empty cell between them.
//   - A cell that begins with a double quote runs to the next lone quote; in
//     it every character counts, separators and line breaks included, and a
//     doubled quote stands for one (RFC 4180). A comma right after the
//     closing quote separates, even where commas otherwise do not.
//   - A cell's number: blanks, an optional sign, digits with at most one
//     decimal point ("." or the format's point), at least one digit or the
//     point, an optional exponent ("E" or "e", optional sign, digits),
//     blanks. Its value is the digits times 10^(exponent - digits after the
//     point), rounded once. An empty cell, and a cell that is no number
//     ("abc", "1.2.3"), read as 0, as a grid cell does.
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
//      before keep their new values, the rest their old.
//
// Only what can still matter is kept: the table's size so far and the values
// of the cells of its first MaxSize rows and columns. A cell's number is
// evaluated as its characters arrive, never stored as text.
//
// Example: "1\t2\r\n3\t\r\n" with AutoSize gives 2 columns and 2 rows,
// (1, 2), (3, 0); "\"1,5\";2" in a "," locale gives (1.5, 2).
#pragma once

#include "matrix/Matrix.h"
#include "text/DigitAccumulator.h"
#include "text/TokenValue.h"
#include "base/Warning.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace tessarin {

// What a table's numbers and separators look like.
struct TTableFormat {
    char Point = '.';           // the decimal point besides "."
    bool CommaSeparates = true; // a comma between cells separates them

    // The user's own: a comma separates unless it is the decimal separator.
    //   ForSeparator('.') -> {'.', true};  ForSeparator(',') -> {',', false}
    static TTableFormat ForSeparator(char DecimalSeparator) {
        return {DecimalSeparator, DecimalSeparator != ','};
    }
};

class TTableReader {
public:
    TTableReader(TMatrix& Target, bool AutoSize, TTableFormat Format, TWarningHook Warn = {});

    // Raw text, in chunks cut anywhere.
    //   "1;2\r\n" + "3;4" == "1;2\n3;4" == "1 2\r3 4"
    void FeedText(std::string_view Chunk);
    // Sizes, warnings and fill (steps 1 to 3 above); may raise EOverflow.
    // Only the first call does anything.
    void Finish();

    // True once FeedText has met a NUL: nothing fed after it is read.
    bool TextEnded() const { return FTextEnded; }

    // One cell's number, taken a character at a time (the cell's characters
    // only, quotes and separators already removed).
    class TCell {
    public:
        explicit TCell(char Point) : FPoint(Point) {}
        void Add(char C);
        // True once a character other than a blank was added.
        bool Used() const { return FUsed; }
        // The value; 0 for no number. False when it lies beyond the range.
        bool TryValue(Element& Out) const;

    private:
        enum class TStage : uint8_t { Lead, Whole, Fraction, Mark, Exponent, Trail, Bad };
        void AfterMantissa(char C);

        char FPoint;
        TStage FStage = TStage::Lead;
        bool FUsed = false;
        bool FMantissa = false; // a digit or a point was taken
        bool FNegative = false;
        bool FExponentNegative = false;
        detail::TDigitAccumulator FDigits;
        int64_t FFraction = 0; // digits after the point
        detail::TExponentDigits FExponent;
    };

private:
    static constexpr int Side = MaxSize;

    struct TSlot {
        Element Value = 0;
        bool Overflowed = false;
    };

    // Where the scan stands within the current cell.
    enum class TScan : uint8_t { Start, Plain, Blanks, Quoted, QuoteEnd };

    void Take(const char* P, const char* End);
    void EndCell();
    void EndLine();
    bool Separates(char C) const {
        return C == '\t' || C == ';' || (C == ',' && FFormat.CommaSeparates);
    }

    TMatrix& FTarget;
    bool FAutoSize;
    TTableFormat FFormat;
    TWarningHook FWarn;

    TCell FCell;
    TScan FScan = TScan::Start;
    uint64_t FRow = 0;      // the line being read
    uint64_t FCol = 0;      // the cell being read within it
    uint64_t FUsedRows = 0; // rows up to the last with a cell in use
    uint64_t FUsedCols = 0; // the most cells up to the last in use in a row
    int FBomMatched = 0;    // bytes of a byte-order mark seen at the start
    bool FStarted = false;  // past the place of a byte-order mark
    bool FPendingCR = false;
    bool FTextEnded = false;
    bool FFinished = false;
    std::array<std::array<TSlot, Side>, Side> FSlots{}; // [row][column]
};

} // namespace tessarin
