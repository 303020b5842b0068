// The Edit menu's table items in the real window: their place, captions and
// shortcuts, the shortcuts from a cell editor and from a button, Export Table
// through its dialog, and the command line.
#include "WindowHarness.h"
#include "app/shell/CommandLine.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QSet>
#include <QTemporaryDir>

using namespace tessarin;
using namespace tessarin::testing;

namespace {

using TableMenu = WindowTest;

// Searches below Edit1 by object name, not by caption. The result is null when no action bears the
// name, so pass one that exists before calling through it.
QAction* Item(TMainForm& Form, const char* Name) {
    return Form.Edit1->findChild<QAction*>(QString::fromLatin1(Name));
}

TEST_F(TableMenu, ItemsFollowTheDesignedOnesAfterASeparator) {
    QStringList Captions;
    // Each caption is joined to its shortcut by a space, so an item without a shortcut ends in
    // one: "&Import Text... ". The exact search below depends on that space.
    for (QAction* A : Form->Edit1->actions())
        Captions << (A->isSeparator() ? "-" : A->text() + " " + A->shortcut().toString());
    const int Import = Captions.indexOf("&Import Text... ");
    ASSERT_GE(Import, 0) << Captions.join(" | ").toStdString();
    // Everything to the end of the menu is compared, so an item added after Export Table fails
    // here too.
    EXPECT_EQ(Captions.mid(Import + 1),
              QStringList({"-", "Copy as &Table Ctrl+Shift+C", "Paste T&able Ctrl+Shift+V",
                           "Copy as &LaTeX ", "Copy as Mark&down ", "Export Ta&ble... "}));
    // Each item of the menu has its own accelerator letter.
    QSet<QChar> Letters;
    for (QAction* A : Form->Edit1->actions()) {
        // The letter after the ampersand counts in lower case: "Paste T&able" gives a. A separator
        // has no ampersand and is skipped.
        const qsizetype Amp = A->text().indexOf('&');
        if (Amp < 0) continue;
        EXPECT_FALSE(Letters.contains(A->text().at(Amp + 1).toLower())) << A->text().toStdString();
        Letters.insert(A->text().at(Amp + 1).toLower());
    }
    EXPECT_EQ(Form->Copy1->shortcut().toString(), "Ctrl+C");
    EXPECT_EQ(Form->Paste1->shortcut().toString(), "Ctrl+V");
}

TEST_F(TableMenu, ShortcutsWorkFromACellEditorAndFromAButton) {
    Form->ColsEdit->SetValue(2);
    Click(Form->ColsEdit);
    ClickCell(0, 0);
    Type("1.5");
    Key(Qt::Key_Tab);
    Type("2E-7"); // the editor is still open
    Key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    // The second cell is still being typed, yet its 2E-7 must be in the copied row.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), ClipboardLines("1.5\t2E-7\n"));
    EXPECT_EQ(Shown(), "1.5 2E-7");

    // Pasted back from a button: the same matrix, not transposed.
    Form->AutoSizeCB->setChecked(true);
    QGuiApplication::clipboard()->setText("1.5\t2E-7\r\n3\t\r\n");
    // Leaves the focus on a button and zeroes the matrix, so the numbers expected next can only
    // come from the paste.
    Click(Form->ZeroBtn);
    Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    // The one-row matrix has grown to two rows, and the empty field after the 3 is read as 0.
    EXPECT_EQ(Shown(), "1.5 2E-7 / 3 0");

    // From a cell editor too: the table replaces the matrix, not the cell text.
    QGuiApplication::clipboard()->setText("7\t8\t9\n");
    ClickCell(1, 1);
    Type("5");
    Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    // The 5 being typed is gone and the 2 x 2 matrix has become 1 x 3.
    EXPECT_EQ(Shown(), "7 8 9");

    // And Copy as Table from a button.
    Click(Form->TotalBtn);
    QGuiApplication::clipboard()->clear();
    Click(Form->ZeroBtn);
    Key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    // Three zeros: the size is still that of the pasted row, the values are from ZeroBtn.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), ClipboardLines("0\t0\t0\n"));
}

TEST_F(TableMenu, ExportTableThroughItsDialog) {
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString Typed = Dir.filePath("matrix"); // no extension: the filter's is added
    TModalCloser Closer;
    // Set before the item is triggered, because the written file is opened as soon as trigger()
    // returns.
    Closer.OnDialog = [&](QWidget* Modal) {
        auto* Dialog = qobject_cast<QFileDialog*>(Modal);
        if (!Dialog) return;
        EXPECT_EQ(Dialog->windowTitle(), "Export Table");
        EXPECT_EQ(Dialog->nameFilters(),
                  QStringList({"CSV files (*.csv)", "TSV files (*.tsv)", "LaTeX files (*.tex)",
                               "Markdown files (*.md)"}));
        Dialog->selectNameFilter("LaTeX files (*.tex)");
        // Selecting a filter from code does not emit this signal as a user's choice does, so it is
        // sent by hand.
        emit Dialog->filterSelected("LaTeX files (*.tex)");
        ChooseFile(Dialog, Typed);
        // accept() is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(Dialog, "accept");
    };
    Form->ColsEdit->SetValue(2);
    Click(Form->ColsEdit);
    ClickCell(0, 0);
    Type("1");
    Key(Qt::Key_Tab);
    Type("2");
    // The editor holding the 2 is still open here, and the exported row must contain it.
    Item(*Form, "ExportTableMI")->trigger();
    QFile Written(Typed + ".tex");
    ASSERT_TRUE(Written.open(QIODevice::ReadOnly));
    EXPECT_EQ(Written.readAll(), "\\begin{bmatrix}\n1 & 2\n\\end{bmatrix}\n");
    EXPECT_TRUE(Closer.Seen.empty());
}

TEST(CommandLine, Arguments) {
    using A = TCommandLine::TAction;
    // File and Message are checked for every action: Help drops the m.txt given before it, while a
    // second file is an error that keeps the first.
    const struct {
        std::vector<std::string> Args;
        A Action;
        std::string File, Message;
    } Cases[] = {
        {{}, A::Run, "", ""},
        {{"m.csv"}, A::Run, "m.csv", ""},
        {{"--", "-m.txt"}, A::Run, "-m.txt", ""},
        {{"m.txt", "--help"}, A::Help, "", ""},
        {{"-h"}, A::Help, "", ""},
        {{"--version", "--help"}, A::Version, "", ""},
        {{"--bogus", "m.txt"}, A::Error, "", "unknown option '--bogus'"},
        {{"-platform", "x", "--version"}, A::Version, "", ""},
        {{"a", "b"}, A::Error, "a", "only one file can be opened, not 'b' as well"},
        {{"-"}, A::Run, "-", ""},
    };
    // The arguments are printed on failure, since the loop alone would not tell which row failed.
    for (const auto& C : Cases) {
        const TCommandLine L = ParseCommandLine(C.Args);
        EXPECT_EQ(L.Action, C.Action) << ::testing::PrintToString(C.Args);
        EXPECT_EQ(L.File, C.File) << ::testing::PrintToString(C.Args);
        EXPECT_EQ(L.Message, C.Message) << ::testing::PrintToString(C.Args);
    }
    EXPECT_EQ(VersionText(), "Tessarin V1.1.1\n");
}

} // namespace
