// The window's controls and platform adapters on their own.
#include "WindowHarness.h"

#include "app/bridge/Clipboard.h"
#include "app/bridge/MessageForms.h"
#include "app/form/MatrixGrid.h"
#include "app/form/SpinEdit.h"

#include <QLineEdit>
#include <QTest>

using namespace tessarin;
using namespace tessarin::testing;

namespace {

// Exercises the window's spin edit, grid, clipboard adapter and message boxes one at a time,
// without the main form. The spin edit and grid tests go behind each control's own interface to
// the Qt widget inside it, so that typed or pending text is told apart from stored text. Text
// conversions run as tables of input and expected result. Tests that build widgets or use the
// system clipboard call App() first, while the pure conversions do without it.
TEST(SpinEdit, ReadsTypedTextUnclampedAndWritesClamped) {
    App();
    TSpinEdit Edit(nullptr);
    Edit.SetMaxValue(20);
    struct Case {
        const char* Text;
        int Value;
    };
    // Reading neither clamps nor rewrites: "25" gives 25 despite the maximum of 20, and "-3" gives
    // -3. Text that is no whole number, or one too large for an int, reads as 1.
    const Case Cases[] = {{"25", 25}, {" 3 ", 3}, {"0", 0},   {"-3", -3}, {"", 1},
                          {"-", 1},   {"x", 1},   {"1.5", 1}, {"7x", 1},  {"99999999999", 1}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Text);
        Edit.findChild<QLineEdit*>()->setText(C.Text);
        EXPECT_EQ(Edit.Value(), C.Value) << '"' << C.Text << '"';
        EXPECT_EQ(Edit.text(), C.Text) << "typed text must stay as typed";
    }
    Edit.findChild<QLineEdit*>()->setText("25");
    // Only writing applies the limits: 25 is read back from the text and stored as 20.
    Edit.SetValue(Edit.Value());
    EXPECT_EQ(Edit.text(), "20");
    Edit.SetValue(-4);
    EXPECT_EQ(Edit.text(), "1");

    // A new limit leaves the text as typed.
    Edit.findChild<QLineEdit*>()->setText("15");
    Edit.SetMaxValue(10);
    EXPECT_EQ(Edit.text(), "15");
}

TEST(MatrixGrid, CountsCellsAndAnOpenEditor) {
    App();
    TMatrixGrid Grid(nullptr);
    // Both counts have a floor of 1, so 0 and -2 each leave one column or row.
    Grid.SetColCount(0);
    Grid.SetRowCount(-2);
    EXPECT_EQ(Grid.ColCount(), 1);
    EXPECT_EQ(Grid.RowCount(), 1);
    Grid.SetColCount(3);
    Grid.SetRowCount(2);
    EXPECT_EQ(Grid.Cell(2, 1), ""); // never written
    Grid.SetCell(2, 1, "5");
    EXPECT_EQ(Grid.item(1, 2)->text(), "5"); // column first, row second
    Grid.SetCell(3, 0, "x");                 // outside: ignored
    EXPECT_EQ(Grid.Cell(3, 0), "");
    EXPECT_EQ(Grid.Cell(-1, 0), "");

    Grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Grid));
    Grid.setCurrentCell(1, 2);
    Grid.editItem(Grid.item(1, 2));
    QLineEdit* Editor = Grid.OpenEditor(2, 1);
    ASSERT_NE(Editor, nullptr);
    Editor->setText("1e3");
    // The item still holds "5", so "1e3" can only come from the open editor.
    EXPECT_EQ(Grid.Cell(2, 1), "1e3");
    // Writing the cell's old text again must still replace the editor's.
    Grid.SetCell(2, 1, "5");
    EXPECT_EQ(Editor->text(), "5");
    Editor->setText("8");
    // Committing closes the editor and moves its text into the item.
    Grid.CommitEditor();
    EXPECT_EQ(Grid.OpenEditor(2, 1), nullptr);
    EXPECT_EQ(Grid.item(1, 2)->text(), "8");
}

TEST(Clipboard, UnicodeTextBecomes8BitText) {
    struct Case {
        QString Text;
        std::size_t Max;
        std::string Expected;
    };
    // A character without an 8-bit form becomes "?", and one outside the 16-bit range becomes two,
    // one per surrogate. A NUL ends the text. The leading mark is dropped before the limit counts,
    // so Max 3 still yields all of "1 2".
    const Case Cases[] = {
        {"1 2\r\n3 4", 100, "1 2\r\n3 4"},
        {"12345", 3, "123"},
        {QString::fromUtf8("1\u20132 \u00e43"), 100,
         "1?2 \xe4"
         "3"},
        {QString::fromLatin1("1\0 2", 4), 100, "1"},
        {QString::fromUtf8("\U0001F600"
                           "5"),
         100, "??5"},
        {"", 100, ""},
        {QString::fromUtf8("\uFEFF1 2\uFEFF"), 3, "1 2"}, // a mark only at the start
        {QString::fromUtf8("\uFEFF1 2\uFEFF"), 100, "1 2?"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Text.toStdString());
        EXPECT_EQ(ClipboardTo8Bit(C.Text, C.Max), C.Expected) << C.Text.toStdString();
    }
}

TEST(Clipboard, RoundTripsPlainText) {
    App();
    TClipboard Clipboard;
    Clipboard.SetText("1 3 5\r\n2 4 6\r\n");
    EXPECT_TRUE(Clipboard.HasText());
    EXPECT_EQ(Clipboard.GetText(15999), "1 3 5\r\n2 4 6\r\n");
    EXPECT_EQ(Clipboard.GetText(4), "1 3 ");
}

TEST(MessageForms, TextIsUtf8WhenValidElseLatin1) {
    EXPECT_EQ(MessageText("Cannot open file \"/tmp/\xC3\xA4.txt\""),
              QString::fromUtf8("Cannot open file \"/tmp/\u00e4.txt\""));
    // A lone E4 byte is an incomplete UTF-8 sequence, so it is read as Latin-1 and gives the same
    // letter as C3 A4 above.
    EXPECT_EQ(MessageText("\xE4"), QString::fromUtf8("\u00e4"));
    EXPECT_EQ(MessageText("plain"), "plain");
}

TEST(MessageForms, ShowCaptionIconAndPlainText) {
    App();
    TMessageForms Forms;
    // Must exist before the first box opens, since each modal box blocks until it is closed.
    TModalCloser Closer;
    Forms.ShowErrorReport("Floating point overflow.");
    Forms.ShowMessage("<b>not markup</b>");
    Forms.ShowWarning("Number of rows is limited to 20");
    ASSERT_EQ(Closer.Seen.size(), 3u);
    EXPECT_EQ(Closer.Seen[0].Title, "Tessarin");
    EXPECT_EQ(Closer.Seen[0].Icon, QMessageBox::Critical);
    EXPECT_EQ(Closer.Seen[1].Title, "Tessarin");
    EXPECT_EQ(Closer.Seen[1].Icon, QMessageBox::NoIcon);
    EXPECT_EQ(Closer.Seen[1].Text, "<b>not markup</b>");
    EXPECT_EQ(Closer.Seen[2].Title, "Warning");
    EXPECT_EQ(Closer.Seen[2].Icon, QMessageBox::Warning);
}

} // namespace
