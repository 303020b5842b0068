// Writing a matrix as text and reading one back from any text.
#include "text/MatrixTextReader.h"
#include "text/NumberText.h"

#include "../matrix/TestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace tessarin {
namespace {

using test::Filled;
using test::FromRows;
using test::SameBits;
using test::SameMatrix;
using Lines = std::vector<std::string>;

// Reads Lines into M and returns the warnings shown, in order.
std::vector<std::string> Read(TMatrix& M, const Lines& L, bool AutoSize) {
    std::vector<std::string> Shown;
    M.FromStrings(L, AutoSize, [&](const std::string& Message) { Shown.push_back(Message); });
    return Shown;
}

TEST(MatrixText, ToStringsWritesOneLinePerColumn) {
    Lines L{"stale"};
    FromRows({{1, 2}, {3, 4}, {5, 6}}).ToStrings(L);
    EXPECT_EQ(L, (Lines{"1 3 5", "2 4 6"}));
    FromRows({{5}}).ToStrings(L);
    EXPECT_EQ(L, (Lines{"5"}));
    FromRows({{1.5e-7L, -0.0L, 1e15L}}).ToStrings(L);
    EXPECT_EQ(L, (Lines{"1.5E-007", "0", "1E015"}));
    TMatrix NoRows;
    NoRows.SetSize(2, 0, true);
    NoRows.ToStrings(L);
    EXPECT_EQ(L, (Lines{"", ""}));
    TMatrix NoCols;
    NoCols.ToStrings(L);
    EXPECT_TRUE(L.empty());
    // Matrix text always has "." as its point, whatever the separator.
    SetDecimalSeparator(',');
    FromRows({{1.5L, -0.25L}}).ToStrings(L);
    SetDecimalSeparator('.');
    EXPECT_EQ(L, (Lines{"1.5", "-0.25"}));
}

// Write then read gives the transpose with the same 15-digit values, for
// values written in scientific notation too, in either locale.
TEST(MatrixText, WriteThenReadKeepsEveryShownValue) {
    const TMatrix Written = FromRows({{1.5e-7L, 1e15L, -2.5e20L},
                                      {1e-4000L, -0.0L, 2.0L / 3},
                                      {1e1000L, 0.1L, -9.99999999999999e-5L}});
    for (char Separator : {'.', ','}) {
        SetDecimalSeparator(Separator);
        Lines L;
        Written.ToStrings(L);
        TMatrix M;
        EXPECT_TRUE(Read(M, L, true).empty());
        ASSERT_EQ(M.FCols, 3) << Separator;
        ASSERT_EQ(M.FRows, 3) << Separator;
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r)
                EXPECT_EQ(FormatElement(M.FData[c][r], 0), FormatElement(Written.FData[r][c], 0))
                    << "element " << c << "," << r << " with '" << Separator << "'";
    }
    SetDecimalSeparator('.');
}

TEST(MatrixText, WriteThenReadTransposes) {
    Lines L;
    FromRows({{1, 2}, {3, 4}, {5, 6}}).ToStrings(L);
    TMatrix M;
    EXPECT_TRUE(Read(M, L, true).empty());
    EXPECT_TRUE(SameMatrix(M, FromRows({{1, 3, 5}, {2, 4, 6}})));

    TMatrix Fixed = Filled(2, 3);
    EXPECT_TRUE(Read(Fixed, L, false).empty());
    EXPECT_TRUE(SameMatrix(Fixed, FromRows({{1, 3}, {5, 2}, {4, 6}})));

    FromRows({{1, 2}, {3, 4}}).ToStrings(L);
    EXPECT_EQ(L, (Lines{"1 3", "2 4"}));
    Read(M, L, true);
    EXPECT_TRUE(SameMatrix(M, FromRows({{1, 3}, {2, 4}})));
}

TEST(MatrixText, AutoSizeShapes) {
    struct Case {
        Lines Text;
        TMatrix Expected;
    };
    const Case Cases[] = {
        {{"matrix", "1 2", "3 4"}, FromRows({{1}, {2}, {3}, {4}})},
        {{"", "1 2", "3 4"}, FromRows({{1}, {2}, {3}, {4}})},
        {{"1 2", "3 4 5", "6"}, FromRows({{1, 2}, {3, 4}, {5, 6}})},
        {{"1 2 3", "4 5"}, FromRows({{1, 2, 3}})},
        {{"2.5E-7"}, FromRows({{2.5e-7L}})},
        {{"1.5E-007 1E015 3"}, FromRows({{1.5e-7L, 1e15L, 3}})},
        {{"2E 2E- 1-2E3 E5"}, FromRows({{2, 2, 0, 1, 3, 5}})},
        {{"1 - 2"}, FromRows({{1, 0, 2}})},
        {{"1-2"}, FromRows({{1}})},
        {{"1,5"}, FromRows({{1, 5}})},
        {{"1 2", "", "3 4", ""}, FromRows({{1, 2}, {3, 4}})},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Text[0]);
        TMatrix M = Filled(3, 3);
        EXPECT_TRUE(Read(M, C.Text, true).empty());
        EXPECT_TRUE(SameMatrix(M, C.Expected)) << C.Text[0];
    }
}

TEST(MatrixText, NoNumbers) {
    for (const Lines& Text : {Lines{}, Lines{"abc", "", "e E"}}) {
        SCOPED_TRACE(testing::Message() << Text.size() << " lines");
        TMatrix M = Filled(2, 2);
        EXPECT_TRUE(Read(M, Text, true).empty());
        EXPECT_EQ(M.FCols, 1);
        EXPECT_EQ(M.FRows, 0);
        EXPECT_EQ(M.FData[0][0], 99); // nothing written

        TMatrix Fixed = Filled(2, 2);
        EXPECT_TRUE(Read(Fixed, Text, false).empty());
        EXPECT_TRUE(SameMatrix(Fixed, FromRows({{0, 0}, {0, 0}})));
        EXPECT_FALSE(std::signbit(Fixed.FData[1][1]));
    }
}

TEST(MatrixText, FixedSizeIgnoresSurplusAndZeroesTheRest) {
    TMatrix M = Filled(2, 2);
    Read(M, {"1 2 3 4 5 6"}, false);
    EXPECT_TRUE(SameMatrix(M, FromRows({{1, 2}, {3, 4}})));
    Read(M, {"-7"}, false);
    EXPECT_TRUE(SameMatrix(M, FromRows({{-7, 0}, {0, 0}})));
    EXPECT_EQ(M.FData[2][2], 99); // outside the value
}

TEST(MatrixText, SizeWarnings) {
    Lines Thirty;
    for (int i = 1; i <= 30; ++i)
        Thirty.push_back(std::to_string(i));
    TMatrix M;
    EXPECT_EQ(Read(M, Thirty, true), (Lines{"Number of rows is limited to 20"}));
    EXPECT_EQ(M.FCols, 1);
    EXPECT_EQ(M.FRows, 20);
    for (int r = 0; r < 20; ++r)
        EXPECT_EQ(M.FData[0][r], r + 1);

    Lines Square;
    for (int l = 0; l < 25; ++l) {
        std::string Line;
        for (int i = 1; i <= 25; ++i)
            Line += std::to_string(l * 100 + i) + " ";
        Square.push_back(Line);
    }
    EXPECT_EQ(Read(M, Square, true),
              (Lines{"Number of columns is limited to 20", "Number of rows is limited to 20"}));
    ASSERT_EQ(M.FCols, 20);
    ASSERT_EQ(M.FRows, 20);
    for (int c = 0; c < 20; ++c)
        EXPECT_EQ(M.FData[c][0], c + 1);
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(M.FData[c][1], 21 + c);
    for (int c = 5; c < 20; ++c)
        EXPECT_EQ(M.FData[c][1], 100 + c - 4);

    // Without AutoSize the counts the matrix has are tested; no hook, no stop.
    TMatrix Big = Filled(21, 21);
    Big.FromStrings({"1 2 3"}, false);
    EXPECT_EQ(Big.FCols, 20);
    EXPECT_EQ(Big.FRows, 20);
    EXPECT_EQ(Big.FData[2][0], 3);
    EXPECT_EQ(Big.FData[3][0], 0);
}

// An overflowing token stops the fill where it is reached (columns outer,
// rows inner): earlier cells hold new values, later ones their old.
TEST(MatrixText, OverflowStopsTheFillAtItsToken) {
    const std::string Huge(5000, '9');
    TMatrix M = Filled(1, 1);
    EXPECT_THROW(Read(M, {"1 " + Huge, "3 4"}, true), EOverflow);
    EXPECT_EQ(M.FCols, 2);
    EXPECT_EQ(M.FRows, 2);
    EXPECT_EQ(M.FData[0][0], 1);
    EXPECT_EQ(M.FData[0][1], 3);
    EXPECT_EQ(M.FData[1][0], 99);
    EXPECT_EQ(M.FData[1][1], 99);
    // Tokens beyond the matrix are never evaluated into a fault.
    TMatrix Small = Filled(1, 1);
    EXPECT_NO_THROW(Read(Small, {"5 " + Huge}, false));
    EXPECT_EQ(Small.FData[0][0], 5);
}

// Reads Text through FeedText cut at the given places. An overflow leaves
// the matrix as the fill left it and is noted in Faulted.
TMatrix ReadChunked(const std::string& Text, bool AutoSize, const std::vector<size_t>& Cuts,
                    bool* Faulted = nullptr) {
    TMatrix M = Filled(3, 2);
    TMatrixTextReader R(M, AutoSize);
    size_t From = 0;
    for (size_t Cut : Cuts) {
        R.FeedText(std::string_view(Text).substr(From, Cut - From));
        From = Cut;
    }
    R.FeedText(std::string_view(Text).substr(From));
    try {
        R.Finish();
    } catch (const EOverflow&) {
        if (!Faulted) throw;
        *Faulted = true;
    }
    return M;
}

TEST(MatrixTextReader, LineBreaks) {
    struct Case {
        std::string Text;
        TMatrix Expected; // with AutoSize
    };
    const Case Cases[] = {
        {"1 2\r\n3 4\r\n", FromRows({{1, 2}, {3, 4}})},
        {"1 2\n3 4", FromRows({{1, 2}, {3, 4}})},
        {"1 2\r3 4\r", FromRows({{1, 2}, {3, 4}})},
        {"\n1 2 3 4", FromRows({{1}, {2}, {3}, {4}})},
        {"\r\n1 2", FromRows({{1}, {2}})},
        {"\n\r1 2", FromRows({{1}, {2}})},
        {"1\n\r2 3", FromRows({{1}, {2}, {3}})},
        {"1.5\r\n\r\n2", FromRows({{1.5L}, {2}})},
        {std::string("1 2\n3 4\0\n5 6", 11), FromRows({{1, 2}, {3, 4}})},
        {std::string("1 2\0 3 4", 8), FromRows({{1, 2}})},
        {"", TMatrix()},
        {"12\r34", FromRows({{12}, {34}})},
        {"1\xFF"
         "2\t3",
         FromRows({{1, 2, 3}})},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Text);
        TMatrix Expected = C.Expected;
        if (C.Text.empty()) Expected.FCols = 1;
        for (size_t Cut = 0; Cut <= C.Text.size(); ++Cut) {
            TMatrix M = ReadChunked(C.Text, true, {Cut});
            ASSERT_EQ(M.FCols, Expected.FCols) << C.Text << " cut " << Cut;
            ASSERT_EQ(M.FRows, Expected.FRows) << C.Text << " cut " << Cut;
            ASSERT_TRUE(M.FRows == 0 || SameMatrix(M, Expected)) << C.Text << " cut " << Cut;
        }
    }
}

// Random texts: feeding one byte at a time, in random pieces or as lines
// gives the same matrix as feeding the text whole.
TEST(MatrixTextReader, ChunkingNeverChangesTheResult) {
    std::mt19937_64 Rng(9);
    const std::string Alphabet = "0123456789+-.  \r\n\tE,x";
    for (int i = 0; i < 300; ++i) {
        std::string Text;
        const size_t Length = Rng() % 400;
        for (size_t k = 0; k < Length; ++k)
            Text += Alphabet[Rng() % Alphabet.size()];
        for (bool AutoSize : {true, false}) {
            bool WholeFaulted = false, EachFaulted = false, SomeFaulted = false;
            const TMatrix Whole = ReadChunked(Text, AutoSize, {}, &WholeFaulted);
            std::vector<size_t> Each;
            for (size_t k = 1; k < Text.size(); ++k)
                Each.push_back(k);
            ASSERT_TRUE(SameMatrix(ReadChunked(Text, AutoSize, Each, &EachFaulted), Whole)) << Text;
            std::vector<size_t> Some;
            for (size_t k = Rng() % 7; k < Text.size(); k += 1 + Rng() % 13)
                Some.push_back(k);
            ASSERT_TRUE(SameMatrix(ReadChunked(Text, AutoSize, Some, &SomeFaulted), Whole)) << Text;
            ASSERT_EQ(EachFaulted, WholeFaulted) << Text;
            ASSERT_EQ(SomeFaulted, WholeFaulted) << Text;

            // The same text split into lines first, as the calculator does.
            Lines L;
            std::string Line;
            bool Open = false;
            for (size_t k = 0; k < Text.size(); ++k) {
                const char C = Text[k];
                if (C == '\r' || C == '\n') {
                    L.push_back(Line);
                    Line.clear();
                    Open = false;
                    if (C == '\r' && k + 1 < Text.size() && Text[k + 1] == '\n') ++k;
                } else {
                    Line += C;
                    Open = true;
                }
            }
            if (Open) L.push_back(Line);
            TMatrix FromLines = Filled(3, 2);
            bool LinesFaulted = false;
            try {
                FromLines.FromStrings(L, AutoSize);
            } catch (const EOverflow&) {
                LinesFaulted = true;
            }
            ASSERT_TRUE(SameMatrix(FromLines, Whole)) << Text;
            ASSERT_EQ(LinesFaulted, WholeFaulted) << Text;
        }
    }
}

// A number written as an expression is one token, its text kept for the
// exact layer and its element +0, wherever the text is cut.
TEST(MatrixTextReader, ExpressionsAreOneTokenWhereverCut) {
    const std::string Text = "3+4i 1\r\nsqrt(2) (1+sqrt(5))/2\nin 1/2-3/4i 2.5 x";
    const std::vector<std::string> Want = {"3+4i",          "1",        "sqrt(2)",
                                           "(1+sqrt(5))/2", "1/2-3/4i", "2.5"};
    for (size_t Cut = 0; Cut <= Text.size(); ++Cut) {
        TMatrix M = Filled(3, 3);
        TMatrixTextReader Reader(M, true);
        Reader.FeedText(std::string_view(Text).substr(0, Cut));
        Reader.FeedText(std::string_view(Text).substr(Cut));
        Reader.Finish();
        ASSERT_EQ(M.FCols, 2) << Cut;
        ASSERT_EQ(M.FRows, 3) << Cut;
        for (int k = 0; k < 6; ++k) {
            const int c = k % 2, r = k / 2;
            EXPECT_EQ(Reader.TokenText(c, r), Want[size_t(k)]) << Cut;
            const bool Expression = k != 1 && k != 5;
            EXPECT_EQ(Reader.IsExpression(c, r), Expression) << Cut << " " << k;
            if (Expression) {
                EXPECT_TRUE(SameBits(M.FData[c][r], 0)) << Cut << " " << k;
            }
        }
        EXPECT_TRUE(SameBits(M.FData[1][2], 2.5L));
    }
    // A run too long to be one expression is read by the plain rules.
    TMatrix M = Filled(1, 1);
    M.FromStrings({std::string(20000, '(') + "1" + std::string(20000, ')') + " 2"}, true);
    EXPECT_TRUE(SameMatrix(M, FromRows({{1, 2}})));
}

// Tokens of any length split anywhere keep their value.
TEST(MatrixTextReader, LongTokensAcrossChunks) {
    const std::string Token = "-" + std::string(2000, '1') + "." + std::string(2000, '2');
    const std::string Text = "0 " + Token + "\n" + std::string(4940, '7');
    for (size_t Cut :
         {size_t(1), size_t(3), size_t(2002), size_t(4003), size_t(4005), Text.size() - 1}) {
        TMatrix M = ReadChunked(Text, true, {Cut});
        ASSERT_EQ(M.FCols, 2);
        ASSERT_EQ(M.FRows, 1);
        EXPECT_TRUE(SameBits(M.FData[1][0], TokenToElement(Token)));
    }
    // The third token overflows, but a 2 x 1 fill never reaches it.
    TMatrix M = ReadChunked(Text, true, {100, 5000});
    EXPECT_EQ(M.FData[0][0], 0);
    TMatrix Fixed = Filled(3, 1);
    TMatrixTextReader R(Fixed, false);
    R.FeedText(Text);
    EXPECT_THROW(R.Finish(), EOverflow);
}

// Text made of Count tokens "1", "2", ..., one blank apart, each line holding
// PerLine of them.
std::string Numbered(int Count, int PerLine) {
    std::string Text;
    for (int k = 1; k <= Count; ++k)
        Text += std::to_string(k) + (k % PerLine == 0 ? "\n" : " ");
    return Text;
}

// The reader settles at the first byte after which no later text can change
// the result: the last token that can land in a cell has ended, the first
// line has ended (with AutoSize), and with AutoSize enough tokens have come
// to decide the row warning.
TEST(MatrixTextReader, SettlesExactlyWhenNothingLaterMatters) {
    constexpr size_t Never = std::string::npos;
    const std::string Wide = Numbered(25 * 22, 25); // F = 25: settles after 21 * 25 tokens
    const std::string Narrow = Numbered(60, 2);     // F = 2: after 42 tokens
    const struct {
        std::string Text;
        bool AutoSize;
        int Cols, Rows; // the matrix's counts before reading
        size_t SettleAt;
    } Cases[] = {
        {"5\n7 8 9", false, 1, 1, 2},
        {"5 6", false, 1, 1, 2},
        {"1 2 3 4 5 6 7", false, 2, 3, 12}, // the sixth token ends at the seventh's blank
        {"1 2 3", false, 2, 3, Never},
        {"anything", false, 3, 0, 0},
        {"5\n7 8 9", true, 3, 2, Never}, // 1 column: the rows stay open until 21 tokens
        {Narrow, true, 3, 2, Narrow.find("42") + 3},
        {Wide, true, 3, 2, Wide.find("525") + 4},
        {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23", true, 3, 2, Never},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(::testing::Message() << C.Text.substr(0, 40) << " AutoSize " << C.AutoSize);
        TMatrix M = Filled(C.Cols, C.Rows);
        TMatrixTextReader R(M, C.AutoSize);
        size_t At = R.Settled() ? 0 : Never;
        for (size_t k = 0; k < C.Text.size() && At == Never; ++k) {
            R.FeedText(std::string_view(C.Text).substr(k, 1));
            if (R.Settled()) At = k + 1;
        }
        EXPECT_EQ(At, C.SettleAt);
    }
}

// Reading stops once settled: the result and the warnings are those of
// reading the whole text.
TEST(MatrixTextReader, StoppingWhenSettledChangesNothing) {
    std::mt19937_64 Rng(10);
    const std::string Alphabet = "0123456789-.    \n\n\r";
    int Stopped = 0;
    for (int i = 0; i < 400; ++i) {
        std::string Text;
        const size_t Length = Rng() % 2000;
        for (size_t k = 0; k < Length; ++k)
            Text += Alphabet[Rng() % Alphabet.size()];
        for (const bool AutoSize : {true, false}) {
            const int Cols = 1 + int(Rng() % 4), Rows = int(Rng() % 4);
            std::vector<std::string> WholeWarnings, StoppedWarnings;
            TMatrix Whole = Filled(Cols, Rows);
            TMatrixTextReader All(Whole, AutoSize,
                                  [&](const std::string& W) { WholeWarnings.push_back(W); });
            All.FeedText(Text);
            All.Finish();
            TMatrix Part = Filled(Cols, Rows);
            TMatrixTextReader Some(Part, AutoSize,
                                   [&](const std::string& W) { StoppedWarnings.push_back(W); });
            for (size_t k = 0; k < Text.size() && !Some.Settled(); k += 7)
                Some.FeedText(std::string_view(Text).substr(k, 7));
            Stopped += Some.Settled();
            Some.Finish();
            ASSERT_TRUE(SameMatrix(Part, Whole)) << Text;
            ASSERT_EQ(StoppedWarnings, WholeWarnings) << Text;
        }
    }
    EXPECT_GT(Stopped, 100); // the early stop is taken often
}

// A fraction p/q is one token whose element is the one nearest to p/q; a run
// that cannot be one fraction is read as before, each "/" separating. The
// token texts are kept for the exact values, the fraction whole.
TEST(MatrixTextReader, FractionsAreOneNumber) {
    const struct {
        const char* Text;
        std::vector<Element> Row; // with AutoSize: one row
        std::vector<const char*> Texts;
    } Cases[] = {
        {"1/3 2/5", {1.0L / 3, 0.4L}, {"1/3", "2/5"}},
        {"-1.5/4 1E3/8", {-0.375L, 125}, {"-1.5/4", "1E3/8"}},
        {"3/-6 -3/-6", {-0.5L, 0.5L}, {"3/-6", "-3/-6"}},
        {"x=1/2;", {0.5L}, {"1/2"}},
        {"1/2/3", {1, 2, 3}, {"1", "2", "3"}},
        {"1/2/3/4", {1, 2, 3, 4}, {"1", "2", "3", "4"}},
        {"1//2", {1, 2}, {"1", "2"}},
        {"/3 3/", {3, 3}, {"3", "3"}},
        {"1-2/3", {1, 3}, {"1-2", "3"}},
        {"1/2-3", {1, 2}, {"1", "2-3"}},
        {"1/2E 5", {0.5L, 5}, {"1/2", "5"}},
        {"1/2E5 1/2e-1", {0.000005L, 5}, {"1/2E5", "1/2e-1"}},
        {"14/12/2003", {14, 12, 2003}, {"14", "12", "2003"}},
    };
    for (const auto& C : Cases) {
        for (const std::size_t Piece : {std::size_t(1), std::size_t(100)}) {
            TMatrix M = Filled(1, 1);
            TMatrixTextReader R(M, true);
            const std::string Text = C.Text;
            for (std::size_t k = 0; k < Text.size(); k += Piece)
                R.FeedText(std::string_view(Text).substr(k, Piece));
            R.Finish();
            ASSERT_EQ(M.FCols, int(C.Row.size())) << C.Text;
            ASSERT_EQ(M.FRows, 1) << C.Text;
            for (int c = 0; c < M.FCols; ++c) {
                EXPECT_TRUE(SameBits(M.FData[c][0], C.Row[size_t(c)])) << C.Text << " " << c;
                EXPECT_EQ(R.TokenText(c, 0), std::string_view(C.Texts[size_t(c)]))
                    << C.Text << " " << c;
            }
        }
    }
}

TEST(MatrixTextReader, FractionFaults) {
    const auto Outcome = [](const std::string& Text) -> std::string {
        TMatrix M = Filled(1, 1);
        TMatrixTextReader R(M, true);
        R.FeedText(Text);
        try {
            R.Finish();
        } catch (const EError& E) {
            return E.what();
        }
        return FormatElement(M.FData[0][0], 0);
    };
    EXPECT_EQ(Outcome("1/0"), "Floating point division by zero");
    EXPECT_EQ(Outcome("0/0"), "Floating point division by zero");
    EXPECT_EQ(Outcome("1/-0.0"), "Floating point division by zero");
    EXPECT_EQ(Outcome("1E5000/1"), "Floating point overflow");
    EXPECT_EQ(Outcome("1E5000/1E4999"), "10");
    EXPECT_EQ(Outcome(std::string(6000, '9') + "/" + std::string(6000, '9')), "1");
    EXPECT_EQ(Outcome("1/" + std::string(TMatrixTextReader::MaxKeptChars, '3')),
              "Floating point overflow"); // too long to take as a fraction
    // Far below the range: zero, as a decimal that small is.
    EXPECT_EQ(Outcome("1E-3000/1E3000"), "0");
}

// A token whose digits alone overflow makes the overflow certain when it
// certainly lands in the matrix: a caller need not read a long run of digits
// to its end. Only once it is too long to be the numerator of a fraction
// ("9...9/9...9" is 1).
TEST(MatrixTextReader, KnowsWhenAnOverflowIsCertain) {
    const std::string Nines(TMatrixTextReader::MaxKeptChars + 1, '9');
    const struct {
        std::string Before;
        bool AutoSize;
        bool Settles;
    } Cases[] = {
        {"", true, true},            // the first token of the first line
        {"1 2\n", true, false},      // token 2 lands only if a fourth token comes
        {"1 2\n3 ", true, true},     // token 3: two full rows
        {"1 2 3 4 5", false, false}, // a 2 x 2 grid takes tokens 0 to 3
        {"1 2 3", false, true},
    };
    for (const auto& C : Cases) {
        TMatrix M = Filled(2, 2);
        TMatrixTextReader R(M, C.AutoSize);
        R.FeedText(C.Before + Nines);
        EXPECT_EQ(R.OverflowCertain(), C.Settles) << C.Before;
        if (C.Settles) {
            EXPECT_THROW(R.Finish(), EOverflow) << C.Before;
        }
    }
}

} // namespace
} // namespace tessarin
