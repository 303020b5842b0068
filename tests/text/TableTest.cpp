// Tables in and out: the table reader on what spreadsheets put on the
// clipboard and in files, and the table writers.
#include "text/NumberText.h"
#include "text/TableReader.h"
#include "text/TableText.h"

#include "../matrix/TestUtil.h"

#include <gtest/gtest.h>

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
        return ::testing::AssertionFailure() << "size " << A.FCols << " x " << A.FRows << " vs "
                                             << B.FCols << " x " << B.FRows;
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
        {"quotes hold separators", "\"1,5\",7\n", Dot, FromRows({{0, 7}})},
        {"semicolons", "1;2;3\n", Dot, FromRows({{1, 2, 3}})},
        {"blanks", "  1   2 \n 3 4\n", Dot, FromRows({{1, 2}, {3, 4}})},
        {"blanks pad separators", "1 ;  2\t 3 \n", Dot, FromRows({{1, 2, 3}})},
        {"exponents", "1.5E-7\t1e15\t-2.5E+20\n", Dot, FromRows({{1.5e-7L, 1e15L, -2.5e20L}})},
        {"text cells are 0", "a\tb\n1\t2x\n", Dot, FromRows({{0, 0}, {1, 0}})},
        {"ragged rows", "1\n2\t3\t4\n", Dot, FromRows({{1, 0, 0}, {2, 3, 4}})},
        {"empty rows inside", "1\n\n3\n\n\n", Dot, FromRows({{1}, {0}, {3}})},
        {"LF CR is two breaks", "1\n\r2", Dot, FromRows({{1}, {0}, {2}})},
        {"CR alone", "1\t2\r3\t4", Dot, FromRows({{1, 2}, {3, 4}})},
        {"byte-order mark", "\xEF\xBB\xBF"
                            "1,2\n",
         Dot, FromRows({{1, 2}})},
        {"not a byte-order mark", "\xEF\xBB"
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
        {"12", 12},     {"-12.5", -12.5L}, {"5.", 5},  {".5", 0.5L},    {"-.", -0.0L},
        {"1E", 1},      {"1e-", 1},        {"-0", -0.0L},  {"+3", 3},       {"1E-5000", 0},
        {"-1E-5000", -0.0L}, {"0E99999999999999999999", 0}, {"-", 0},  {"+-5", 0},
        {"1.2.3", 0},   {"\"1,5\"", 0},        {"E5", 0},  {"1E5E5", 0},    {"\"- 5\"", 0},
        {"\" 7 \"", 7}, {"1E1E", 0},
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
    EXPECT_EQ(ReadTable("1\n" + std::string(40, '\n') + "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t5",
                        Dot)
                  .Warnings.size(),
              2u);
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

// What the table writers put out reads back as the same shown values, in
// either locale, and the writer's own CSV reads back in every locale.
TEST(TableText, WriteThenReadGivesTheSameMatrix) {
    const TMatrix M = FromRows({{1.5e-7L, 1e15L, -2.5e20L}, {1e-4000L, -0.0L, 2.0L / 3}});
    for (char Separator : {'.', ','}) {
        const TMatrix Tab = ReadTable(SeparatedTable(M, '\t', Separator, "\n"),
                                      TTableFormat::ForSeparator(Separator))
                                .M;
        const TMatrix Csv = ReadTable(SeparatedTable(M, ',', '.', "\r\n"),
                                      {Separator, true})
                                .M;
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
