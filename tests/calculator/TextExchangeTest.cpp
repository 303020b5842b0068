// Copy, Paste, Export Text and Import Text as a user runs them.
#include "Fakes.h"
#include "TempFolder.h"
#include "matrix/TestUtil.h"
#include "text/NumberText.h"

#include <gtest/gtest.h>

namespace tessarin::test {
namespace {

// Drives matrix text out to the clipboard or a file and back in, and compares the grid, the
// current matrix and the messages shown. Each test starts from the same matrix of 2 columns and 3
// rows, with an addition pending and a copy in memory. Text goes out one matrix column per line
// but comes in one line per row, so a round trip with Auto Size transposes. ExpectRestUntouched
// then checks the state that these commands must leave alone.
class TextExchangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The separator is set outside the session and outlives it, so each test sets its own
        // instead of relying on what ran before.
        SetDecimalSeparator('.');
        S.SetCols("2");
        S.SetRows("3");
        S.Enter({{"1", "2"}, {"3", "4"}, {"5", "6"}});
        S.Calc.MAddBtnClick(S.AddBtn); // something pending, to see it untouched
        S.Calc.MemoryBtnClick();
    }

    // The accumulator, memory, pending operation and status are never touched.
    void ExpectRestUntouched() {
        // Accumulator and memory both took the starting matrix in SetUp, so both are compared with
        // it whatever the test has since put in the grid.
        EXPECT_TRUE(SameMatrix(S.Calc.Accumulator(), FromRows({{1, 2}, {3, 4}, {5, 6}})));
        EXPECT_TRUE(SameMatrix(S.Calc.Memory(), FromRows({{1, 2}, {3, 4}, {5, 6}})));
        EXPECT_EQ(S.Calc.Operation(), opAdd);
        EXPECT_EQ(S.Status.Text, "Matrix add");
    }

    // Import of a file holding Bytes, as the window runs it.
    void Import(const std::string& Bytes) {
        WriteFile(Dir.Path("in.txt"), Bytes);
        S.OpenDialog.Name = Dir.Path("in.txt");
        S.Run([&] { S.Calc.ImportText1Click(); });
    }

    TSession S;
    TTempFolder Dir;
};

TEST_F(TextExchangeTest, CopyWritesOneColumnPerLine) {
    S.Grid.SetCell(1, 2, "x"); // typed, grid not left: read as 0
    S.Calc.Copy1Click();
    // SetCell takes the column first: column 1, row 2 held the 6, so the last number of the second
    // line becomes 0.
    EXPECT_EQ(S.Clipboard.Text, "1 3 5\r\n2 4 0\r\n");
    EXPECT_EQ(S.Grid.Shows(), (TCells{{"1", "2"}, {"3", "4"}, {"5", "x"}})); // marked
    ExpectRestUntouched();
}

TEST_F(TextExchangeTest, CopyThenPasteTransposesWithAutoSize) {
    S.Calc.Copy1Click();
    S.AutoSize.Ticked = true;
    S.Calc.Paste1Click();
    // The lines "1 3 5" and "2 4 6" become rows, turning 2 columns by 3 rows into 3 by 2.
    EXPECT_EQ(S.Grid.Shows(), (TCells{{"1", "3", "5"}, {"2", "4", "6"}}));
    EXPECT_EQ(S.ColsEdit.Text, "3");
    EXPECT_EQ(S.RowsEdit.Text, "2");
    EXPECT_EQ(S.Clipboard.LastMaxChars, 15999u);
    ExpectRestUntouched();
}

TEST_F(TextExchangeTest, PasteWithoutAutoSizeFillsTheGridsSizeRowByRow) {
    S.Calc.Copy1Click();
    S.Calc.Paste1Click();
    // Without Auto Size the line breaks do not shape the result: 1 3 5 2 4 6 is dealt out in pairs
    // to the 2 columns.
    EXPECT_EQ(S.Grid.Shows(), (TCells{{"1", "3"}, {"5", "2"}, {"4", "6"}}));

    S.Clipboard.Text = "no numbers";
    S.Calc.Paste1Click();
    // Text without a number is not an error: the size stays and every cell becomes 0.
    EXPECT_EQ(S.Grid.Shows(), (TCells{{"0", "0"}, {"0", "0"}, {"0", "0"}}));
}

TEST_F(TextExchangeTest, ClipboardFailures) {
    // No plain text: only the grid is read.
    S.Grid.SetCell(0, 0, "2.50");
    S.Calc.Paste1Click();
    // "2.50" turning into "2.5" shows that the grid was read and written back although nothing was
    // pasted.
    EXPECT_EQ(S.Grid.Shows(), (TCells{{"2.5", "2"}, {"3", "4"}, {"5", "6"}}));

    S.Clipboard.Text = "old";
    S.Clipboard.HeldByOther = true;
    S.Run([&] { S.Calc.Copy1Click(); });
    S.Run([&] { S.Calc.Paste1Click(); });
    // The failed Copy must not have emptied or replaced what the clipboard held.
    EXPECT_EQ(S.Clipboard.Text, "old");
    EXPECT_EQ(S.Forms.Shown,
              (std::vector<TShown>{{TShown::ErrorReport, "Cannot open clipboard."},
                                   {TShown::ErrorReport, "Cannot open clipboard."}}));
    EXPECT_TRUE(SameMatrix(S.Calc.Current(), FromRows({{2.5, 2}, {3, 4}, {5, 6}})));
    ExpectRestUntouched();
}

// Paste and Import read a number written as an expression as one entry, as
// a typed cell reads it: a real one is its nearest element, one that is not
// real reads as 0 with a note, and the exact value keeps every one.
TEST_F(TextExchangeTest, ExpressionsReadAsTypedCellsRead) {
    S.AutoSize.Ticked = true;
    const std::string Text = "3+4i 1\r\n(1+sqrt(5))/2 2sqrt(3)\r\n";
    for (const bool FromFile : {false, true}) {
        // Messages pile up in Shown, so without this the second pass would also see the first
        // one's note.
        S.Forms.Shown.clear();
        if (FromFile) {
            Import(Text);
        } else {
            S.Clipboard.Text = Text;
            S.Calc.Paste1Click();
        }
        EXPECT_EQ(S.Grid.Shows(), (TCells{{"0", "1"}, {"1.61803398874989", "3.46410161513775"}}));
        EXPECT_EQ(S.Forms.Shown,
                  (std::vector<TShown>{
                      {TShown::Note,
                       "1 cell is not a number and was read as 0: row 1, column 1 \"3+4i\""}}));
        // Asserted, not expected, because the next lines dereference it.
        ASSERT_TRUE(S.Calc.CurrentExact());
        EXPECT_EQ(S.Calc.CurrentExact()->Text(0, 0), "3+4i");
        // Text takes the row first, unlike the grid's Cell and SetCell: (1, 0) is the second row's
        // first entry.
        EXPECT_EQ(S.Calc.CurrentExact()->Text(1, 0), "(1+sqrt(5))/2");
        EXPECT_EQ(S.Calc.CurrentExact()->Text(1, 1), "2*sqrt(3)");
        ExpectRestUntouched();
    }
}

TEST_F(TextExchangeTest, PasteReadsTheFirst15999CharactersOnly) {
    S.AutoSize.Ticked = true;
    // The cut falls inside the number starting at 15996.
    S.Clipboard.Text = std::string(15996, ' ') + "12345 6" + std::string(4000, ' ') + "7";
    S.Calc.Paste1Click();
    // Characters 15996 to 15998 are "123", which fills the limit of 15999; "45", 6 and 7 are never
    // seen.
    EXPECT_EQ(S.Grid.Shows(), (TCells{{"123"}}));
}

TEST_F(TextExchangeTest, OverflowingNumberLeavesTheGridUnrefreshed) {
    S.AutoSize.Ticked = true;
    S.Clipboard.Text = "7 " + std::string(5000, '9');
    S.Run([&] { S.Calc.Paste1Click(); });
    EXPECT_EQ(S.Forms.Shown,
              (std::vector<TShown>{{TShown::ErrorReport, "Floating point overflow."}}));
    EXPECT_EQ(S.Grid.Shows(), (TCells{{"1", "2"}, {"3", "4"}, {"5", "6"}}));
    // The current matrix already has the new size, 2 by 1, and its first number, 7, when the
    // second number overflows. The grid above still shows the old 3 rows, so the two differ after
    // this error.
    EXPECT_EQ(S.Calc.Current().FCols, 2);
    EXPECT_EQ(S.Calc.Current().FRows, 1);
    EXPECT_TRUE(SameBits(S.Calc.Current().FData[0][0], 7));
    ExpectRestUntouched();
}

TEST_F(TextExchangeTest, SizeWarningsGoToTheWarningBox) {
    S.AutoSize.Ticked = true;
    std::string Line;
    for (int i = 1; i <= 25; ++i)
        Line += std::to_string(i) + " ";
    std::string Text;
    for (int i = 0; i < 25; ++i)
        Text += Line + "\n";
    S.Clipboard.Text = Text;
    S.Calc.Paste1Click();
    EXPECT_EQ(S.Forms.Shown,
              (std::vector<TShown>{{TShown::Warning, "Number of columns is limited to 20"},
                                   {TShown::Warning, "Number of rows is limited to 20"}}));
    EXPECT_EQ(S.Grid.ColCount(), 20);
    EXPECT_EQ(S.Grid.RowCount(), 20);
    // Numbers past the column limit are not dropped but run on into the next row: 1 to 20 fill row
    // 0, then 21 to 25 fill columns 0 to 4 of row 1, and the second line's 1 lands in column 5.
    EXPECT_EQ(S.Grid.Cell(0, 1), "21");
    EXPECT_EQ(S.Grid.Cell(5, 1), "1");
}

TEST_F(TextExchangeTest, ExportThenImportTransposesWithAutoSize) {
    S.SaveDialog.Name = Dir.Path("m.txt");
    // The old content is longer than the export, so leftover bytes would show if the file were
    // overwritten without being cut.
    WriteFile(S.SaveDialog.Name, "an older, longer file that is replaced without a question");
    S.Calc.ExportTextMIClick();
    EXPECT_EQ(FileBytes(Dir.Path("m.txt")), "1 3 5\r\n2 4 6\r\n");

    S.OpenDialog.Name = Dir.Path("m.txt");
    S.AutoSize.Ticked = true;
    S.Calc.ImportText1Click();
    EXPECT_EQ(S.Grid.Shows(), (TCells{{"1", "3", "5"}, {"2", "4", "6"}}));
    ExpectRestUntouched();
}

TEST_F(TextExchangeTest, ImportSplitsLinesAtEveryKindOfBreak) {
    S.AutoSize.Ticked = true;
    // "\n\r" is accepted as well as "\r\n", and a last line needs no break. An unnoticed break
    // would leave one line of four numbers instead of two rows.
    const char* Texts[] = {"1 2\r\n3 4\r\n", "1 2\n3 4\n", "1 2\r3 4\r", "1 2\n\r3 4",
                           "1 2\r\n3 4"};
    for (const char* Text : Texts) {
        SCOPED_TRACE(Text);
        Import(Text);
        EXPECT_EQ(S.Grid.Shows(), (TCells{{"1", "2"}, {"3", "4"}}));
    }
}

TEST_F(TextExchangeTest, ImportStopsAtTheFirstNul) {
    S.AutoSize.Ticked = true;
    // The length is given because a string built from the literal alone would end at the NUL. The
    // numbers after it would show as further rows if they were read.
    Import(std::string("1 2\r\n3 4\0 5 6\r\n7 8\r\n", 20));
    EXPECT_EQ(S.Grid.Shows(), (TCells{{"1", "2"}, {"3", "4"}}));
}

TEST_F(TextExchangeTest, ImportOfALargeFileReadsNumbersAcrossChunks) {
    S.AutoSize.Ticked = true;
    // A number straddles the first chunk boundary, a line break the second.
    std::string Text = "1 2\n";
    // The spaces end at 65533, so "123" are the last bytes of the first 65536 and "456" the first
    // of the next; a reader that forgot the split would give two numbers.
    Text += std::string(65536 - Text.size() - 3, ' ') + "123456\n";
    // Here "\r" is the last byte before 131072 and "\n" the first after it.
    Text += std::string(65536 * 2 - Text.size() - 1, ' ') + "\r\n7\n";
    Text += std::string(1 << 20, ' ');
    Import(Text);
    // The width is 2, so 123456 and 7 share the second row although each stands on its own line.
    EXPECT_EQ(S.Grid.Shows(), (TCells{{"1", "2"}, {"123456", "7"}}));
}

TEST_F(TextExchangeTest, FileFailuresReachTheErrorReport) {
    S.Grid.SetCell(0, 0, "9"); // typed: still read before the failure
    S.OpenDialog.Name = Dir.Path("missing.txt");
    S.Run([&] { S.Calc.ImportText1Click(); });

    WriteFile(Dir.Path("ro.txt"), "keep");
    ::chmod(Dir.Path("ro.txt").c_str(), 0444);
    S.SaveDialog.Name = Dir.Path("ro.txt");
    S.Run([&] { S.Calc.ExportTextMIClick(); });

    EXPECT_EQ(
        S.Forms.Shown,
        (std::vector<TShown>{{TShown::ErrorReport, "Cannot open file \"" + Dir.Path("missing.txt") +
                                                       "\". No such file or directory."},
                             {TShown::ErrorReport, "Cannot create file \"" + Dir.Path("ro.txt") +
                                                       "\". Permission denied."}}));
    // The refused export must leave the existing file's bytes alone.
    EXPECT_EQ(FileBytes(Dir.Path("ro.txt")), "keep");
    // The typed 9 arrives although both commands fail, since the grid is read before a file is
    // opened.
    EXPECT_TRUE(SameMatrix(S.Calc.Current(), FromRows({{9, 2}, {3, 4}, {5, 6}})));
    EXPECT_EQ(S.Grid.Shows(), (TCells{{"9", "2"}, {"3", "4"}, {"5", "6"}}));
    ExpectRestUntouched();
}

TEST_F(TextExchangeTest, CancelInADialogStopsAfterReadingTheGrid) {
    S.Grid.SetCell(0, 0, "2.50");
    S.OpenDialog.Ok = false;
    S.SaveDialog.Ok = false;
    S.SaveDialog.Name = Dir.Path("never.txt");
    S.Calc.ImportText1Click();
    S.Calc.ExportTextMIClick();
    EXPECT_EQ(S.Grid.Shows(), (TCells{{"2.5", "2"}, {"3", "4"}, {"5", "6"}}));
    // A cancelled export creates no file, not even an empty or temporary one.
    EXPECT_EQ(Dir.Entries(), 0);
    EXPECT_TRUE(S.Forms.Shown.empty());
}

} // namespace
} // namespace tessarin::test
