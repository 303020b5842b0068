// The strict matrix text reader of tessarin-cli on its own: text in pieces
// cut anywhere reads as the whole.
#include "cli/StrictText.h"
#include "cli/InputFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessarin {
namespace {

// The kept texts of Text fed in two pieces cut at Cut, or the error.
std::string Read(const std::string& Text, size_t Cut) {
    // One reader serves both pieces, because it must carry over a number, a line end or a
    // character that the cut divides.
    TStrictTextReader Reader;
    try {
        // A cut at the full length is valid for substr and yields an empty second piece.
        Reader.FeedText(std::string_view(Text).substr(0, Cut));
        Reader.FeedText(std::string_view(Text).substr(Cut));
        // Finish closes the last number and row, which a text without a final line end leaves
        // open.
        const TStrictTextReader::TCells Cells = Reader.Finish();
        std::string Shown = std::to_string(Cells.Cols) + "x" + std::to_string(Cells.Rows) + ":";
        for (const std::string& T : Cells.Texts)
            Shown += " " + T;
        return Shown;
    } catch (const EInputError& E) {
        return E.what();
    }
}

TEST(StrictText, PiecesReadAsTheWhole) {
    struct Case {
        std::string Text, Expected;
    };
    // The three bytes E2 88 92 are the Unicode minus sign and become a plain hyphen, while an
    // incomplete or different sequence is quoted back byte for byte. Empty lines around the matrix
    // are skipped, but one between two rows counts as a row without numbers.
    const Case Cases[] = {
        {"1 2\r\n3 4\r\n", "2x2: 1 2 3 4"},
        {"\xE2\x88\x92"
         "1/3\t+2.5E-7\r-.5 7.\n",
         "2x2: -1/3 +2.5E-7 -.5 7."},
        {"\n\n 5 \n\n", "1x1: 5"},
        {"1\n\r2", "Row 2 has 0 numbers; row 1 has 1"},
        {"1 \xE2\x88", "Row 1, column 2 is not a number: \xE2\x88"},
        {"1 \xE2\x88\x93", "Row 1, column 2 is not a number: \xE2\x88\x93"},
        {"2/0", "Row 1, column 1 is not a number: 2/0"},
        {"1e+", "Row 1, column 1 is not a number: 1e+"},
        {"+", "Row 1, column 1 is not a number: +"},
        {"\r\n", "The input holds no number"},
    };
    for (const Case& C : Cases)
        for (size_t Cut = 0; Cut <= C.Text.size(); ++Cut)
            EXPECT_EQ(Read(C.Text, Cut), C.Expected) << "cut at " << Cut;
}

// Counting goes on past what is kept: 22 columns and 21 rows are reported, but 20 x 20 = 400 texts
// are stored, so the last is row 20, column 20. The reader can stop only once row 21 proves the
// matrix too tall. Text after that is ignored, or the words fed last would raise an error.
TEST(StrictText, KeepsTheFirst20RowsAndColumnsAndSettlesAfterRow21) {
    std::string Row;
    for (int c = 1; c <= 22; ++c)
        Row += std::to_string(c) + " ";
    Row += "\n";
    TStrictTextReader Reader;
    for (int r = 0; r < 21; ++r) {
        EXPECT_FALSE(Reader.Settled());
        Reader.FeedText(Row);
    }
    EXPECT_TRUE(Reader.Settled());
    Reader.FeedText("not read\n");
    const TStrictTextReader::TCells Cells = Reader.Finish();
    EXPECT_EQ(Cells.Cols, 22u);
    EXPECT_EQ(Cells.Rows, 21u);
    ASSERT_EQ(Cells.Texts.size(), 400u);
    EXPECT_EQ(Cells.Texts[399], "20");
}

} // namespace
} // namespace tessarin
