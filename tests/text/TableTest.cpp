// Tables in and out: the table reader on what spreadsheets put on the
// clipboard and in files, and the table writers.
#include "text/NumberText.h"
#include "text/TableReader.h"
#include "text/TableText.h"

#include "../matrix/TestUtil.h"
#include "LatexCompile.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tessarin {
namespace {

using test::Filled;
using test::FromRows;
using test::SameBits;
using test::SameMatrix;

const TTableFormat Dot = TTableFormat::ForSeparator('.');
const TTableFormat Comma = TTableFormat::ForSeparator(',');

struct TRead {
    TMatrix M;
    std::vector<std::string> Warnings;
};

// Reads Text with the reader, cut into pieces at Cuts.
TRead ReadTable(const std::string& Text, TTableFormat Format, bool AutoSize = true,
                const std::vector<size_t>& Cuts = {}, TMatrix Start = Filled(2, 2)) {
    TRead R{Start, {}};
    TTableReader Reader(R.M, AutoSize, Format,
                        [&](const std::string& Message) { R.Warnings.push_back(Message); });
    size_t From = 0;
    for (size_t Cut : Cuts) {
        Reader.FeedText(std::string_view(Text).substr(From, Cut - From));
        From = Cut;
    }
    Reader.FeedText(std::string_view(Text).substr(From));
    Reader.Finish();
    return R;
}

// Shows the first differing element, not just "false".
::testing::AssertionResult Same(const TMatrix& A, const TMatrix& B) {
    if (A.FCols != B.FCols || A.FRows != B.FRows)
        return ::testing::AssertionFailure()
               << "size " << A.FCols << " x " << A.FRows << " vs " << B.FCols << " x " << B.FRows;
    for (int r = 0; r < A.FRows; ++r)
        for (int c = 0; c < A.FCols; ++c)
            if (!SameBits(A.FData[c][r], B.FData[c][r]))
                return ::testing::AssertionFailure()
                       << "row " << r << " column " << c << ": " << FormatElement(A.FData[c][r], 0)
                       << " vs " << FormatElement(B.FData[c][r], 0);
    return ::testing::AssertionSuccess();
}

TEST(TableReader, WhatSpreadsheetsPutOnTheClipboard) {
    struct Case {
        const char* Name;
        std::string Text;
        TTableFormat Format;
        TMatrix Expected;
    };
    const Case Cases[] = {
        {"tabs, CR LF", "1\t2\t3\r\n4\t5\t6\r\n", Dot, FromRows({{1, 2, 3}, {4, 5, 6}})},
        {"trailing tab", "1\t2\t\n3\t4\t\n", Dot, FromRows({{1, 2}, {3, 4}})},
        {"empty cells are 0", "1\t\t3\n\t5\n", Dot, FromRows({{1, 0, 3}, {0, 5, 0}})},
        {"decimal comma", "1,5\t-2,25\n3\t4,0\n", Comma, FromRows({{1.5L, -2.25L}, {3, 4}})},
        {"dot in a comma locale", "1.5;2,5\n", Comma, FromRows({{1.5L, 2.5L}})},
        {"commas separate", "1.5,2.5\n3,4\n", Dot, FromRows({{1.5L, 2.5L}, {3, 4}})},
        {"quoted CSV", "\"1\",\"2.5\"\r\n\"-3\",\"4\"\r\n", Dot, FromRows({{1, 2.5L}, {-3, 4}})},
        {"quoted decimal commas", "\"1,5\",\"2,5\"\n", Comma, FromRows({{1.5L, 2.5L}})},
        {"a quoted comma is a point", "\"1,5\",7\n", Dot, FromRows({{1.5L, 7}})},
        {"CSV with a quoted comma", "\"0,333\",\"1\"\r\n2,3\r\n", Dot,
         FromRows({{0.333L, 1}, {2, 3}})},
        // Tabs or semicolons on the first line: the comma is the point in
        // every locale.
        {"semicolons, decimal commas", "1,5;2\n-0,25;3\n", Dot, FromRows({{1.5L, 2}, {-0.25L, 3}})},
        {"tabs, decimal commas", "1,5E-7\t2\n", Dot, FromRows({{1.5e-7L, 2}})},
        {"blank first line", "  \n1,5;2\n", Dot, FromRows({{0, 0}, {1.5L, 2}})},
        {"a quoted tab decides nothing", "\"a\tb\",1,5\n", Dot, FromRows({{0, 1, 5}})},
        {"header, then decimal commas", "x;y\r\n1,5;2\r\n", Comma, FromRows({{1.5L, 2}})},
        {"Unicode minus",
         "\xE2\x88\x92"
         "2\t1E\xE2\x88\x92"
         "3\n",
         Dot, FromRows({{-2, 1e-3L}})},
        {"semicolons", "1;2;3\n", Dot, FromRows({{1, 2, 3}})},
        {"blanks", "  1   2 \n 3 4\n", Dot, FromRows({{1, 2}, {3, 4}})},
        {"blanks pad separators", "1 ;  2\t 3 \n", Dot, FromRows({{1, 2, 3}})},
        {"exponents", "1.5E-7\t1e15\t-2.5E+20\n", Dot, FromRows({{1.5e-7L, 1e15L, -2.5e20L}})},
        {"text cells are 0", "1\ta\n1\t2x\n", Dot, FromRows({{1, 0}, {1, 0}})},
        {"ragged rows", "1\n2\t3\t4\n", Dot, FromRows({{1, 0, 0}, {2, 3, 4}})},
        {"empty rows inside", "1\n\n3\n\n\n", Dot, FromRows({{1}, {0}, {3}})},
        {"LF CR is two breaks", "1\n\r2", Dot, FromRows({{1}, {0}, {2}})},
        {"CR alone", "1\t2\r3\t4", Dot, FromRows({{1, 2}, {3, 4}})},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "1,2\n",
         Dot, FromRows({{1, 2}})},
        {"not a byte-order mark",
         "\xEF\xBB"
         "1\t2\n",
         Dot, FromRows({{0, 2}})},
        {"doubled quotes", "\"\"\"1\"\"\"\t\"\"\t2\n", Dot, FromRows({{0, 0, 2}})},
        {"quoted line break", "\"1\n2\"\t3\n4\n", Dot, FromRows({{0, 3}, {4, 0}})},
        {"NUL ends the text", std::string("1\t2\n3\0\t4\n5", 10), Dot, FromRows({{1, 2}, {3, 0}})},
    };
    for (const Case& C : Cases) {
        for (size_t Cut = 0; Cut <= C.Text.size(); ++Cut) {
            const TRead R = ReadTable(C.Text, C.Format, true, {Cut});
            ASSERT_TRUE(Same(R.M, C.Expected)) << C.Name << ", cut at " << Cut;
            ASSERT_TRUE(R.Warnings.empty()) << C.Name;
        }
    }
}

TEST(TableReader, CellNumbers) {
    struct Case {
        const char* Cell;
        Element Value;
    };
    const Case Cases[] = {
        {"12", 12},
        {"-12.5", -12.5L},
        {"5.", 5},
        {".5", 0.5L},
        {"-.", -0.0L},
        {"1E", 1},
        {"1e-", 1},
        {"-0", -0.0L},
        {"+3", 3},
        {"1E-5000", 0},
        {"-1E-5000", -0.0L},
        {"0E99999999999999999999", 0},
        {"-", 0},
        {"+-5", 0},
        {"1.2.3", 0},
        {"\"1,5\"", 1.5L},
        {"E5", 0},
        {"1E5E5", 0},
        {"\"- 5\"", 0},
        {"\" 7 \"", 7},
        {"1E1E", 0},
        {"\xE2\x88", 0},
        {"\xE2\x88\x93"
         "5",
         0},
    };
    for (const Case& C : Cases) {
        const TRead R = ReadTable(std::string(C.Cell) + "\t1", Dot);
        ASSERT_EQ(R.M.FCols, 2) << C.Cell;
        EXPECT_TRUE(SameBits(R.M.FData[0][0], C.Value))
            << C.Cell << " read as " << FormatElement(R.M.FData[0][0], 0);
    }
    // Read as cell text with the same exponent is read: one rounding.
    for (const char* T : {"0.1", "1.5E-007", "123456789012345678901E-30", "1E-4940", "1E4931"}) {
        const TRead R = ReadTable(T, Dot);
        EXPECT_TRUE(SameBits(R.M.FData[0][0], TextToElement(T))) << T;
    }
}

TEST(TableReader, SizesAndWarnings) {
    // No cell in use: 1 column, 0 rows, nothing written.
    for (const std::string Text : {"", "\n\n", "\t;\r\n ", "\"\"\t\" \""}) {
        const TRead R = ReadTable(Text, Dot);
        EXPECT_EQ(R.M.FCols, 1) << Text;
        EXPECT_EQ(R.M.FRows, 0) << Text;
        EXPECT_EQ(R.M.FData[0][0], 99) << Text;
    }
    // Without AutoSize the grid's size stays; surplus is dropped, the rest is 0.
    EXPECT_TRUE(Same(ReadTable("1\t2\t3\n4\t5\t6\n7\n", Dot, false).M, FromRows({{1, 2}, {4, 5}})));
    EXPECT_TRUE(Same(ReadTable("1\n", Dot, false).M, FromRows({{1, 0}, {0, 0}})));

    // 25 x 30: both warnings, then the top left 20 x 20 block.
    std::string Big;
    for (int r = 0; r < 30; ++r) {
        for (int c = 0; c < 25; ++c)
            Big += std::to_string(r * 100 + c) + (c < 24 ? "\t" : "\r\n");
    }
    const TRead R = ReadTable(Big, Dot);
    EXPECT_EQ(R.Warnings, (std::vector<std::string>{"Number of columns is limited to 20",
                                                    "Number of rows is limited to 20"}));
    ASSERT_EQ(R.M.FCols, 20);
    ASSERT_EQ(R.M.FRows, 20);
    EXPECT_EQ(R.M.FData[19][19], 1919);
    EXPECT_EQ(R.M.FData[3][17], 1703);
    // A long row far below still counts for the size.
    EXPECT_EQ(
        ReadTable("1\n" + std::string(40, '\n') + "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t5",
                  Dot)
            .Warnings.size(),
        2u);
}

TEST(TableReader, ReportsHeadersAndCellsThatAreNotNumbers) {
    struct Case {
        const char* Text;
        bool AutoSize;
        TTableReport Report;
        std::string Note;
    };
    const Case Cases[] = {
        {"1\t2\n3\t4\n", true, {}, ""},
        {"a\tb\n1\t2\n",
         true,
         {true, 0},
         "The first row holds no number and was skipped as a header"},
        {"a\tb\nx\t2\n",
         true,
         {true, 1},
         "The first row holds no number and was skipped as a header; "
         "1 cell was not a number and was read as 0"},
        {"1;x;y\n;z;3\n", true, {false, 3}, "3 cells were not numbers and were read as 0"},
        // Only the cells of the matrix count; an empty first line is no header.
        {"1\tx\n\ty\n", false, {false, 1}, "1 cell was not a number and was read as 0"},
        {"\n1\n", true, {}, ""},
    };
    for (const Case& C : Cases) {
        TMatrix M = Filled(2, 1);
        TTableReader Reader(M, C.AutoSize, Dot);
        Reader.FeedText(C.Text);
        Reader.Finish();
        EXPECT_EQ(Reader.Report().HeaderSkipped, C.Report.HeaderSkipped) << C.Text;
        EXPECT_EQ(Reader.Report().NotNumbers, C.Report.NotNumbers) << C.Text;
        EXPECT_EQ(TableNote(Reader.Report()), C.Note) << C.Text;
    }
}

// The first fault of a table that is not a plain rectangle of numbers, with
// rows and columns as the text has them.
TEST(TableReader, FirstFault) {
    using F = TTableFault;
    struct Case {
        const char* Text;
        std::optional<F> Fault;
    };
    const Case Cases[] = {
        {"1,2\n3,4\n", {}},
        {"a,b\n1,2\n3,4", {}},
        {"1,2\n3,x\n", F{F::NotNumber, 2, 2}},
        {"a,b\n1,2\n3,1.2.3\n", F{F::NotNumber, 3, 2}},
        {"1,,3\n", F{F::Empty, 1, 2}},
        {"1,2\n3,4,5\n", F{F::Ragged, 2, 0, 3, 1, 2}},
        {"1,2\n3\n", F{F::Ragged, 2, 0, 1, 1, 2}},
        {"1,2\n\n3,4\n\n", F{F::Ragged, 2, 0, 0, 1, 2}},
        {"1,2,\n3,4\n", {}}, // a trailing separator adds no cell
    };
    for (const Case& C : Cases) {
        TMatrix M = Filled(1, 1);
        TTableReader Reader(M, true, Dot);
        Reader.FeedText(C.Text);
        Reader.Finish();
        ASSERT_EQ(Reader.Fault().has_value(), C.Fault.has_value()) << C.Text;
        if (!C.Fault) continue;
        const F& Got = *Reader.Fault();
        EXPECT_EQ(std::vector<uint64_t>(
                      {Got.Kind, Got.Row, Got.Col, Got.Count, Got.FirstRow, Got.FirstCount}),
                  std::vector<uint64_t>({C.Fault->Kind, C.Fault->Row, C.Fault->Col, C.Fault->Count,
                                         C.Fault->FirstRow, C.Fault->FirstCount}))
            << C.Text;
    }
}

// Reading stops where nothing later can matter, and a cell that can no longer
// be a number is passed over quickly, however long it runs.
TEST(TableReader, SettlesAndBoundsCells) {
    std::string Wide;
    for (int c = 0; c < 21; ++c)
        Wide += "1\t";
    Wide += "\n";
    TMatrix M = Filled(1, 1);
    TTableReader Reader(M, true, Dot);
    for (int r = 0; r < 20; ++r)
        Reader.FeedText(Wide);
    EXPECT_FALSE(Reader.Settled()); // the 21st row may still be empty
    Reader.FeedText("1\n");
    EXPECT_TRUE(Reader.Settled());
    Reader.FeedText("x\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t9\n"); // not read
    Reader.Finish();
    EXPECT_EQ(M.FCols, 20);
    EXPECT_EQ(Reader.Report().NotNumbers, 0u);

    // Without Auto Size, once the grid's rows have ended.
    TMatrix G = Filled(2, 2);
    TTableReader Grid(G, false, Dot);
    Grid.FeedText("1\t2\n3\t");
    EXPECT_FALSE(Grid.Settled());
    Grid.FeedText("4\n");
    EXPECT_TRUE(Grid.Settled());

    // A cell beyond MaxCellChars is no number, whatever it holds.
    const std::string Long(TTableReader::MaxCellChars + 1, '1');
    EXPECT_TRUE(Same(ReadTable("2\t" + Long + "\n", Dot).M, FromRows({{2, 0}})));
    // A first line longer than 64 KiB decides from what it has seen.
    EXPECT_TRUE(Same(ReadTable(std::string(70000, ' ') + "1,5;2\n", Dot).M, FromRows({{1, 5, 2}})));
}

// An overflowing cell stops the fill where it is reached (columns outer,
// rows inner); one beyond the matrix is never a fault.
TEST(TableReader, Overflow) {
    const std::string Huge = "1E5000";
    TMatrix M = Filled(1, 1);
    {
        TTableReader R(M, true, Dot);
        R.FeedText("1\t" + Huge + "\n3\t4\n");
        EXPECT_THROW(R.Finish(), EOverflow);
    }
    EXPECT_EQ(M.FCols, 2);
    EXPECT_EQ(M.FRows, 2);
    EXPECT_EQ(M.FData[0][0], 1);
    EXPECT_EQ(M.FData[0][1], 3);
    EXPECT_EQ(M.FData[1][0], 99);
    EXPECT_EQ(M.FData[1][1], 99);
    EXPECT_NO_THROW(ReadTable("5\t" + Huge, Dot, false, {}, Filled(1, 1)));
    EXPECT_NO_THROW(ReadTable("5\t" + std::string(5000, '9') + "x", Dot)); // text, not a number
}

// A cell may hold an expression: a number whose value is the exact layer's,
// kept as plain text; it is no header and no cell that is not a number.
TEST(TableReader, Expressions) {
    TMatrix M = Filled(2, 2);
    TTableReader Reader(M, true, Comma);
    Reader.FeedText("i;\"sqrt(2)\"\n 1,5-2\xE2\x88\x92i ;3\n\"3 + 4i\";()\n");
    Reader.Finish();
    ASSERT_EQ(M.FCols, 2);
    ASSERT_EQ(M.FRows, 3);
    EXPECT_FALSE(Reader.Report().HeaderSkipped);
    EXPECT_EQ(Reader.Report().NotNumbers, 2u); // "3 + 4i" has blanks, "()" no operand
    const struct {
        int Col, Row;
        const char* Text;
        bool Expression;
    } Cells[] = {{0, 0, "i", true},  {1, 0, "sqrt(2)", true}, {0, 1, "1.5-2-i", true},
                 {1, 1, "3", false}, {0, 2, "", false},       {1, 2, "", false}};
    for (const auto& C : Cells) {
        EXPECT_EQ(Reader.CellText(C.Col, C.Row), std::string_view(C.Text)) << C.Text;
        EXPECT_EQ(Reader.IsExpression(C.Col, C.Row), C.Expression) << C.Text;
    }
    EXPECT_TRUE(Same(M, FromRows({{0, 0}, {0, 3}, {0, 0}})));
}

// A cell may hold a fraction p/q, read as the element nearest to p/q; a
// fraction that is not one ("1/0", "1/ 2") is no number. The cells' texts
// are kept for the exact values, plain.
TEST(TableReader, Fractions) {
    const struct {
        const char* Text;
        TTableFormat Format;
        std::vector<Element> Row;
        std::vector<const char*> Texts;
        uint64_t NotNumbers;
    } Cases[] = {
        {"1/3,2/5\n", Dot, {1.0L / 3, 0.4L}, {"1/3", "2/5"}, 0},
        {"-1,5/4;1E3/8\n", Dot, {-0.375L, 125}, {"-1.5/4", "1E3/8"}, 0},
        {"\"3/-6\", 7 ,x\n", Dot, {-0.5L, 7, 0}, {"3/-6", "7", ""}, 1},
        {"5\t1/0\t0/0\t1/-0\t1//2\t/3\t3/\t1/2/3\t\"1/ 2\"\n",
         Dot,
         {5, 0, 0, 0, 0, 0, 0, 0, 0},
         {"5", "", "", "", "", "", "", "", ""},
         8},
        {"1/ 2\n", Dot, {0, 2}, {"", "2"}, 1}, // blanks separate cells
        {"1,5/2\n", Comma, {0.75L}, {"1.5/2"}, 0},
        {"\xE2\x88\x92"
         "1/2\n",
         Dot,
         {-0.5L},
         {"-1/2"},
         0},
    };
    for (const auto& C : Cases) {
        TMatrix M = Filled(1, 1);
        TTableReader Reader(M, true, C.Format);
        Reader.FeedText(C.Text);
        Reader.Finish();
        ASSERT_EQ(M.FCols, int(C.Row.size())) << C.Text;
        for (int c = 0; c < M.FCols; ++c) {
            EXPECT_TRUE(SameBits(M.FData[c][0], C.Row[size_t(c)])) << C.Text << " " << c;
            EXPECT_EQ(Reader.CellText(c, 0), std::string_view(C.Texts[size_t(c)]))
                << C.Text << " " << c;
        }
        EXPECT_EQ(Reader.Report().NotNumbers, C.NotNumbers) << C.Text;
    }
    // Beyond the range raises as a decimal does.
    TMatrix M = Filled(1, 1);
    TTableReader Reader(M, true, Dot);
    Reader.FeedText("1E5000/3\n");
    EXPECT_THROW(Reader.Finish(), EOverflow);
}

TEST(TableText, Writers) {
    TMatrix M = FromRows({{1, 2, 3}, {-4, 1.5e-7L, 2.5L}});
    EXPECT_EQ(SeparatedTable(M, '\t', '.', "\r\n"), "1\t2\t3\r\n-4\t1.5E-7\t2.5\r\n");
    EXPECT_EQ(SeparatedTable(M, '\t', ',', "\n"), "1\t2\t3\n-4\t1,5E-7\t2,5\n");
    EXPECT_EQ(SeparatedTable(M, ',', '.', "\r\n"), "1,2,3\r\n-4,1.5E-7,2.5\r\n");
    EXPECT_EQ(LatexTable(M, '.', "\n"), "\\begin{bmatrix}\n"
                                        "1 & 2 & 3 \\\\\n"
                                        "-4 & 1.5 \\times 10^{-7} & 2.5\n"
                                        "\\end{bmatrix}\n");
    EXPECT_EQ(LatexTable(FromRows({{2.5L, 1e20L, -1e-20L}}), ',', "\n"),
              "\\begin{bmatrix}\n2{,}5 & 10^{20} & -10^{-20}\n\\end{bmatrix}\n");
    EXPECT_EQ(MarkdownTable(M, '.', "\n"), "|  |  |  |\n"
                                           "|---:|---:|---:|\n"
                                           "| 1 | 2 | 3 |\n"
                                           "| -4 | 1.5E-7 | 2.5 |\n");
}

// A bmatrix takes 10 columns; wider matrices must typeset too, up to 20.
TEST(TableText, WideLatexCompiles) {
    const auto Wide = [](int Cols) {
        TMatrix M;
        M.SetSize(Cols, 2, true);
        for (int c = 0; c < Cols; ++c)
            M.FData[c][1] = -1.5e-7L * (c + 1);
        return M;
    };
    EXPECT_EQ(LatexTable(Wide(11), '.', "\n").substr(0, 36),
              "\\left[\\begin{array}{@{}*{11}{c}@{}}\n");
    EXPECT_EQ(LatexTable(Wide(10), '.', "\n").substr(0, 16), "\\begin{bmatrix}\n");
    if (!test::HavePdflatex()) GTEST_SKIP() << "pdflatex is not installed";
    for (int Cols : {3, 11, 20})
        EXPECT_TRUE(test::LatexCompiles(LatexTable(Wide(Cols), ',', "\n"))) << Cols << " columns";
}

// What the table writers put out reads back as the same shown values, in
// either locale, and the writer's own CSV reads back in every locale.
TEST(TableText, WriteThenReadGivesTheSameMatrix) {
    const TMatrix M = FromRows({{1.5e-7L, 1e15L, -2.5e20L}, {1e-4000L, -0.0L, 2.0L / 3}});
    for (char Separator : {'.', ','}) {
        const TMatrix Tab = ReadTable(SeparatedTable(M, '\t', Separator, "\n"),
                                      TTableFormat::ForSeparator(Separator))
                                .M;
        const TMatrix Csv = ReadTable(SeparatedTable(M, ',', '.', "\r\n"), {Separator, true}).M;
        for (const TMatrix* Read : {&Tab, &Csv}) {
            ASSERT_EQ(Read->FCols, 3);
            ASSERT_EQ(Read->FRows, 2);
            for (int c = 0; c < 3; ++c)
                for (int r = 0; r < 2; ++r)
                    EXPECT_EQ(FormatElement(Read->FData[c][r], 0), FormatElement(M.FData[c][r], 0))
                        << Separator << " " << c << "," << r;
        }
    }
}

} // namespace
} // namespace tessarin
