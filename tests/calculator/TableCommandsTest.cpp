// Matrices in and out without loss: the round trips of matrix text and
// tables through the clipboard and files, in either locale, and the table
// commands as a user runs them.
#include "Fakes.h"
#ifndef _WIN32
#include "FileSizeLimit.h"
#endif
#include "TempFolder.h"
#include "calculator/TableFiles.h"
#include "matrix/TestUtil.h"
#include "text/NumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace tessarin::test {
namespace {

// The tables go to the clipboard with the system's line ends: CR LF on
// Windows, LF elsewhere.
std::string ClipboardLines(std::string Text) {
#ifdef _WIN32
    for (std::size_t At = 0; (At = Text.find('\n', At)) != std::string::npos; At += 2)
        Text.insert(At, 1, '\r');
#endif
    return Text;
}

// Ok set to false plays the user's Cancel. Chosen is the kind picked in the dialog, which matters
// only when the extension of Name does not settle it.
class TFakeTableDialog : public ITableSaveDialog {
public:
    bool Ok = true;
    std::string Name;
    TTableKind Chosen = TTableKind::Csv;
    bool Execute() override { return Ok; }
    std::string FileName() const override { return Name; }
    TTableKind Kind() const override { return Chosen; }
};

// The grid's texts with their rows and columns swapped.
TCells Transposed(const TCells& Rows) {
    // The size comes from the first row, so there must be at least one row and all must be equally
    // long; an empty table makes at() throw. A 2 x 3 table gives 3 rows of 2.
    TCells T(Rows.at(0).size(), std::vector<std::string>(Rows.size()));
    for (size_t r = 0; r < Rows.size(); ++r)
        for (size_t c = 0; c < Rows[r].size(); ++c)
            T[c][r] = Rows[r][c];
    return T;
}

class TableCommandsTest : public ::testing::Test {
protected:
    // The tests here switch the separator for the whole process; putting '.' back keeps a ',' from
    // reaching tests that follow.
    void TearDown() override { SetDecimalSeparator('.'); }

    // A matrix whose values need scientific notation, of both signs and far
    // out of the double range, and a negative zero, typed in the locale.
    void EnterAwkwardMatrix() {
        // 1E-4000 would become 0 and -1E4000 infinite if any step went through a double, and "-0"
        // shows whether the sign of zero survives.
        TCells Rows = {{"1.5E-7", "1E15", "-2.5E20"},
                       {"1E-4000", "-0", "0.666666666666667"},
                       {"-1E4000", "0.1", "-9.99999999999999E-5"}};
        // Only the decimal point is exchanged: under ',' the first cell is typed as "1,5E-7".
        for (auto& Row : Rows)
            for (std::string& Cell : Row)
                std::replace(Cell.begin(), Cell.end(), '.', DecimalSeparator());
        S.Enter(Rows);
    }

    // Each test gets a fresh session and folder, but the cases looped over inside one test share
    // them. That is why the loops clear the shown messages or enter the matrix again.
    TSession S;
    TTempFolder Dir;
};

// Each way out and back in, in each locale: matrix text comes back
// transposed, a table unchanged, always with the same shown values.
TEST_F(TableCommandsTest, EveryRoundTripKeepsTheShownValues) {
    struct TTrip {
        const char* Name;
        bool Transposes;
        std::function<void(TSession&, TTempFolder&)> OutAndIn;
    };
    const TTrip Trips[] = {
        {"Copy, Paste", true,
         [](TSession& S, TTempFolder&) {
             S.Calc.Copy1Click();
             S.Calc.Paste1Click();
         }},
        {"Export Text, Import Text", true,
         [](TSession& S, TTempFolder& Dir) {
             // Both dialogs answer with the same path, so the import reads exactly what the export
             // wrote.
             S.SaveDialog.Name = S.OpenDialog.Name = Dir.Path("m.txt");
             S.Calc.ExportTextMIClick();
             S.Calc.ImportText1Click();
         }},
        {"Copy as Table, Paste Table", false,
         [](TSession& S, TTempFolder&) {
             S.Calc.CopyAsTableClick();
             S.Calc.PasteTableClick();
         }},
        {"Export Table CSV, open", false,
         [](TSession& S, TTempFolder& Dir) {
             TFakeTableDialog D;
             D.Name = Dir.Path("m.csv");
             S.Calc.ExportTableClick(D);
             S.Calc.OpenFile(D.Name);
         }},
        {"Export Table TSV, open", false,
         [](TSession& S, TTempFolder& Dir) {
             TFakeTableDialog D;
             // The dialog's choice stays at Csv, so the upper-case extension alone must select
             // tabs, both when writing and when opening.
             D.Name = Dir.Path("m.TSV");
             S.Calc.ExportTableClick(D);
             S.Calc.OpenFile(D.Name);
         }},
    };
    for (char Separator : {'.', ','}) {
        for (const TTrip& Trip : Trips) {
            SCOPED_TRACE(std::string(Trip.Name) + " with '" + Separator + "'");
            SetDecimalSeparator(Separator);
            EnterAwkwardMatrix();
            // Taken after Enter has rewritten the typed texts in the calculator's own form, so
            // shown text is later compared with shown text.
            const TCells Before = S.Grid.Shows();
            S.AutoSize.Ticked = true;
            Trip.OutAndIn(S, Dir);
            S.AutoSize.Ticked = false;
            EXPECT_EQ(S.Grid.Shows(), Trip.Transposes ? Transposed(Before) : Before);
            // A note about cells that are not numbers or a skipped header would mean that a value
            // was not recognised on its way back.
            EXPECT_TRUE(S.Forms.Shown.empty());
        }
    }
}

TEST_F(TableCommandsTest, CopyAsTableWritesRowsAsTheGridShowsThem) {
    SetDecimalSeparator(',');
    S.Enter({{"1", "2,5"}, {"1E-7", "-4"}});
    S.Grid.SetCell(1, 1, "x"); // typed, grid not left: read as 0
    S.Calc.CopyAsTableClick();
    EXPECT_EQ(S.Clipboard.Text, ClipboardLines("1\t2,5\n1E-7\t0\n"));
    EXPECT_EQ(S.Grid.Shows(), (TCells{{"1", "2,5"}, {"1E-7", "x"}})); // marked
}

TEST_F(TableCommandsTest, LatexAndMarkdownOfATwoByThreeMatrix) {
    S.Enter({{"1", "2", "3"}, {"4", "-5.5", "6E20"}});
    S.Calc.CopyAsLatexClick();
    EXPECT_EQ(S.Clipboard.Text, ClipboardLines("\\begin{bmatrix}\n"
                                               "1 & 2 & 3 \\\\\n"
                                               "4 & -5.5 & 6 \\times 10^{20}\n"
                                               "\\end{bmatrix}\n"));
    S.Calc.CopyAsMarkdownClick();
    EXPECT_EQ(S.Clipboard.Text, ClipboardLines("|  |  |  |\n"
                                               "|---:|---:|---:|\n"
                                               "| 1 | 2 | 3 |\n"
                                               "| 4 | -5.5 | 6E20 |\n"));
}

TEST_F(TableCommandsTest, PasteTable) {
    S.Enter({{"1", "2"}, {"3", "4"}});
    // No plain text: only the grid is read.
    S.Grid.SetCell(0, 0, "2.50");
    S.Calc.PasteTableClick();
    EXPECT_EQ(S.Grid.Shows(), (TCells{{"2.5", "2"}, {"3", "4"}}));

    // A spreadsheet's selection, without Auto Size: the grid's size is kept.
    S.Clipboard.Text = "7\t8\t9\r\n\t10\t\r\n11\r\n";
    S.Calc.PasteTableClick();
    // The 3 x 3 table is cut to 2 x 2. Its empty first field in the second row overwrites the old
    // "3" with 0.
    EXPECT_EQ(S.Grid.Shows(), (TCells{{"7", "8"}, {"0", "10"}}));
    S.AutoSize.Ticked = true;
    S.Calc.PasteTableClick();
    // The short last line is filled up with zeros, and the line break at its end does not start a
    // fourth row.
    EXPECT_EQ(S.Grid.Shows(), (TCells{{"7", "8", "9"}, {"0", "10", "0"}, {"11", "0", "0"}}));
    EXPECT_EQ(S.ColsEdit.Text, "3");
    EXPECT_EQ(S.RowsEdit.Text, "3");

    // Too large: the warnings, then the first 20 rows and columns.
    std::string Big;
    // 24 tabs before the number make 25 columns, and there are 21 rows, so both limits are passed.
    // Each gives one warning, columns first.
    for (int r = 0; r < 21; ++r)
        Big += std::string(24, '\t') + std::to_string(r) + "\n";
    S.Clipboard.Text = Big;
    S.Calc.PasteTableClick();
    EXPECT_EQ(S.Forms.Shown,
              (std::vector<TShown>{{TShown::Warning, "Number of columns is limited to 20"},
                                   {TShown::Warning, "Number of rows is limited to 20"}}));
    EXPECT_EQ(S.Grid.ColCount(), 20);
    EXPECT_EQ(S.Grid.RowCount(), 20);
    // At least 16000 characters must be asked for. This text has only 557, so the grid alone would
    // not reveal a smaller limit.
    EXPECT_GT(S.Clipboard.LastMaxChars, 15999u);

    S.Forms.Shown.clear();
    // The clipboard still has text, so the paste gets as far as reading it and fails there; the
    // copy fails when writing. Run turns both errors into reports.
    S.Clipboard.HeldByOther = true;
    S.Run([&] { S.Calc.PasteTableClick(); });
    S.Run([&] { S.Calc.CopyAsTableClick(); });
    EXPECT_EQ(S.Forms.Shown,
              (std::vector<TShown>{{TShown::ErrorReport, "Cannot open clipboard."},
                                   {TShown::ErrorReport, "Cannot open clipboard."}}));
}

// What a table held besides numbers is said once, without a modal box.
TEST_F(TableCommandsTest, PasteTableNotesHeadersAndCellsThatAreNotNumbers) {
    S.AutoSize.Ticked = true;
    const struct {
        const char* Clipboard;
        TCells Shows;
        std::vector<TShown> Shown;
    } Cases[] = {
        {"x\ty\r\n1,5\t\xE2\x88\x92"
         "2\r\n",
         {{"1.5", "-2"}},
         {{TShown::Note, "The first row holds no number and was skipped as a header"}}},
        {"1;n/a\n;abc\n",
         {{"1", "0"}, {"0", "0"}},
         {{TShown::Note, "2 cells were not numbers and were read as 0"}}},
        {"1,5E-7\t2\n", {{"1.5E-7", "2"}}, {}},
    };
    for (const auto& C : Cases) {
        S.Forms.Shown.clear();
        S.Clipboard.Text = C.Clipboard;
        S.Calc.PasteTableClick();
        EXPECT_EQ(S.Grid.Shows(), C.Shows) << C.Clipboard;
        EXPECT_EQ(S.Forms.Shown, C.Shown) << C.Clipboard;
    }
}

TEST_F(TableCommandsTest, OpenReadsWhatSpreadsheetsWrite) {
    using namespace std::string_literals;
    const struct {
        const char* Name;
        std::string Bytes;
        TCells Shows;
        std::vector<TShown> Shown;
    } Cases[] = {
        // A German spreadsheet's CSV, in the C locale.
        {"de.csv",
         "Spalte A;Spalte B\r\n1,5;-0,25\r\n3;4\r\n",
         {{"1.5", "-0.25"}, {"3", "4"}},
         {{TShown::Note, "The first row holds no number and was skipped as a header"}}},
        {"q.csv", "\"0,333\",1\r\n", {{"0.333", "1"}}, {}},
        // "Unicode text": UTF-16 with its byte-order mark.
        {"u.txt",
         "\xFF\xFE"
         "1\0 \0"
         "2\0\r\0\n\0"
         "3\0 \0"
         "4\0"s,
         {{"1", "2"}, {"3", "4"}},
         {}},
        {"u.tsv",
         "\xFE\xFF\0"
         "1\0,\0"
         "5\0\t\0"
         "2"s,
         {{"1.5", "2"}},
         {}},
    };
    for (const auto& C : Cases) {
        S.Forms.Shown.clear();
        WriteFile(Dir.Path(C.Name), C.Bytes);
        S.Run([&] { S.Calc.OpenFile(Dir.Path(C.Name)); });
        EXPECT_EQ(S.Grid.Shows(), C.Shows) << C.Name;
        EXPECT_EQ(S.Forms.Shown, C.Shown) << C.Name;
    }
}

// A file that is not text, and a number that can only overflow, end the
// reading at once and leave the matrix as it was.
TEST_F(TableCommandsTest, OpenRefusesWhatCannotBeRead) {
    using namespace std::string_literals;
    const struct {
        const char* Name;
        std::string Bytes;
        std::string Error;
    } Cases[] = {
        {"p.txt", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s,
         "Cannot open file \"{}\". It is not a text file."},
        {"n.csv", "1,2\0,3"s, "Cannot open file \"{}\". It is not a text file."},
        {"o.txt", "1 " + std::string(20000, '9') + " 2\n3 4\n", "Floating point overflow."},
    };
    for (const auto& C : Cases) {
        S.Enter({{"7", "8"}});
        S.Forms.Shown.clear();
        const std::string Path = Dir.Path(C.Name);
        WriteFile(Path, C.Bytes);
        S.Run([&] { S.Calc.OpenFile(Path); });
        std::string Error = C.Error;
        if (const size_t At = Error.find("{}"); At != std::string::npos) Error.replace(At, 2, Path);
        EXPECT_EQ(S.Forms.Shown, (std::vector<TShown>{{TShown::ErrorReport, Error}})) << C.Name;
        EXPECT_EQ(S.Calc.Current().FCols, 2) << C.Name;
        EXPECT_EQ(S.Calc.Current().FRows, 1) << C.Name;
        EXPECT_EQ(S.Grid.Shows(), (TCells{{"7", "8"}})) << C.Name;
    }
}

TEST_F(TableCommandsTest, ExportTableWritesTheKindTheNameAsksFor) {
    SetDecimalSeparator(',');
    S.Enter({{"1,5", "2"}, {"3", "4"}});
    TFakeTableDialog D;
    const struct {
        const char* Name;
        TTableKind Chosen;
        const char* Bytes;
    } Cases[] = {
        {"a.csv", TTableKind::Markdown, "1.5,2\r\n3,4\r\n"},
        {"a.tsv", TTableKind::Csv, "1.5\t2\r\n3\t4\r\n"},
        {"a.tex", TTableKind::Csv, "\\begin{bmatrix}\n1{,}5 & 2 \\\\\n3 & 4\n\\end{bmatrix}\n"},
        {"a.md", TTableKind::Csv, "|  |  |\n|---:|---:|\n| 1,5 | 2 |\n| 3 | 4 |\n"},
        {"a.txt", TTableKind::Tsv, "1.5 3\r\n2 4\r\n"},
        // On Windows the same file as a.txt, which it replaces with the same bytes.
        {"a.TXT", TTableKind::Csv, "1.5 3\r\n2 4\r\n"},
        {"a.dat", TTableKind::Tsv, "1.5\t2\r\n3\t4\r\n"},
    };
    for (const auto& C : Cases) {
        D.Name = Dir.Path(C.Name);
        D.Chosen = C.Chosen;
        S.Calc.ExportTableClick(D);
        EXPECT_EQ(FileBytes(D.Name), C.Bytes) << C.Name;
    }
    // Cancel writes nothing; a failure reaches the error report.
    D.Ok = false;
    D.Name = Dir.Path("never.csv");
    S.Calc.ExportTableClick(D);
    D.Ok = true;
    D.Name = Dir.Path("no/such/folder.csv");
    S.Run([&] { S.Calc.ExportTableClick(D); });
    // Names differing in case only are one file where names ignore case.
#ifdef _WIN32
    EXPECT_EQ(Dir.Entries(), 6);
#else
    EXPECT_EQ(Dir.Entries(), 7);
#endif
    EXPECT_EQ(S.Forms.Shown,
              (std::vector<TShown>{{TShown::ErrorReport, "Cannot create file \"" + D.Name +
                                                             "\". No such file or directory."}}));
#ifndef _WIN32
    // A write that fails part-way (a full disk; here a file size limit, which
    // Windows has not): Save As says why, where Export Text keeps its own
    // words.
    S.Forms.Shown.clear();
    D.Name = S.SaveDialog.Name = Dir.Path("full.txt");
    {
        TFileSizeLimit Limit(4);
        S.Run([&] { S.Calc.ExportTableClick(D); });
        S.Run([&] { S.Calc.ExportTextMIClick(); });
    }
    EXPECT_EQ(S.Forms.Shown,
              (std::vector<TShown>{
                  {TShown::ErrorReport, "Cannot write file \"" + D.Name + "\". File too large."},
                  {TShown::ErrorReport, "Stream write error."}}));
#endif
}

// Tables and opened files read numbers written as expressions as typed cells
// do; those that are not real are counted with the cells that are no number.
TEST_F(TableCommandsTest, ExpressionsReadAsTypedCellsRead) {
    const struct {
        const char* Name; // "" for Paste Table
        const char* Bytes;
        TCells Shows;
        std::string Note;
    } Cases[] = {
        {"",
         "3+4i\tsqrt(2)\r\nx\t-i\r\n",
         {{"0", "1.4142135623731"}, {"0", "0"}},
         "3 cells were not numbers and were read as 0"},
        {"m.csv",
         "\"1/2-3/4i\",(1+sqrt(5))/2\r\n",
         {{"0", "1.61803398874989"}},
         "1 cell was not a number and was read as 0"},
        {"m.txt",
         "i 2^3",
         {{"0", "8"}},
         "1 cell is not a number and was read as 0: row 1, column 1 \"i\""},
    };
    S.AutoSize.Ticked = true;
    for (const auto& C : Cases) {
        S.Forms.Shown.clear();
        if (*C.Name == 0) {
            S.Clipboard.Text = C.Bytes;
            S.Calc.PasteTableClick();
        } else {
            WriteFile(Dir.Path(C.Name), C.Bytes);
            S.Calc.OpenFile(Dir.Path(C.Name));
        }
        EXPECT_EQ(S.Grid.Shows(), C.Shows) << C.Bytes;
        EXPECT_EQ(S.Forms.Shown, (std::vector<TShown>{{TShown::Note, C.Note}})) << C.Bytes;
        ASSERT_TRUE(S.Calc.CurrentExact()) << C.Bytes;
        EXPECT_NE(S.Calc.CurrentExact()->Domain(), TExactDomain::Rational) << C.Bytes;
    }
}

TEST_F(TableCommandsTest, OpenFileTakesTheFilesSize) {
    // Auto Size unticked: opening a file takes its size all the same.
    const struct {
        // The extension selects how the bytes are read; a name without one is read as matrix text,
        // with blanks between the numbers.
        const char* Name;
        const char* Bytes;
        TCells Shows;
    } Cases[] = {
        {"m.txt", "1 2 3\r\n4 5 6\r\n", {{"1", "2", "3"}, {"4", "5", "6"}}},
        {"m.csv", "\"1.5\",2\r\n3,\r\n", {{"1.5", "2"}, {"3", "0"}}},
        {"m.tsv", "1\t\t3\n", {{"1", "0", "3"}}},
        {"m", "1.5E-7 2", {{"1.5E-7", "2"}}},
    };
    // Each line becomes a row: "1 2 3" is shown as typed, not transposed. A trailing comma, as in
    // "3,", and two tabs in a row both leave an empty field, which reads as 0.
    for (const auto& C : Cases) {
        WriteFile(Dir.Path(C.Name), C.Bytes);
        S.Calc.OpenFile(Dir.Path(C.Name));
        EXPECT_EQ(S.Grid.Shows(), C.Shows) << C.Name;
    }
    S.Run([&] { S.Calc.OpenFile(Dir.Path("missing.csv")); });
    // The list was not cleared since the start, so this single entry also shows that the four
    // files before it opened without any message.
    EXPECT_EQ(S.Forms.Shown, (std::vector<TShown>{{TShown::ErrorReport,
                                                   "Cannot open file \"" + Dir.Path("missing.csv") +
                                                       "\". No such file or directory."}}));
}

TEST(TableFiles, KindByExtension) {
    // The second argument is the answer for names whose extension settles nothing; letter case is
    // ignored.
    EXPECT_EQ(TableKindOf("a.CSV", TTableKind::Latex), TTableKind::Csv);
    EXPECT_EQ(TableKindOf("a.tab", TTableKind::Latex), TTableKind::Tsv);
    EXPECT_EQ(TableKindOf("a.markdown", TTableKind::Csv), TTableKind::Markdown);
    // A dot in a folder's name is not an extension, and neither is a bare "csv" without a dot, so
    // both fall back on the given kind.
    EXPECT_EQ(TableKindOf("/x.csv/a", TTableKind::Latex), TTableKind::Latex);
    EXPECT_EQ(TableKindOf("csv", TTableKind::Tsv), TTableKind::Tsv);
    EXPECT_EQ(TableKindOf("a.txt", TTableKind::Csv), TTableKind::Text);
    EXPECT_TRUE(IsTableFileName("/tmp/M.Tsv"));
    // LaTeX has a kind for export but does not count as a table file, and neither does matrix
    // text.
    EXPECT_FALSE(IsTableFileName("/tmp/m.tex"));
    EXPECT_FALSE(IsTableFileName("/tmp/m.txt"));
}

} // namespace
} // namespace tessarin::test
