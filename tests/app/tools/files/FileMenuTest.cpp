// File > Open and Save As in the real window: their place and keys, Open of
// a table and of matrix text as undo steps, Save As by extension, and a
// write that fails.
#include "WindowHarness.h"
#include "app/tools/undo/UndoMenu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <map>
#include <memory>

using namespace tessarin;
using namespace tessarin::testing;

namespace {

void WriteFile(const QString& Path, const QByteArray& Bytes) {
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly)) << Path.toStdString();
    File.write(Bytes);
}

QByteArray ReadFile(const QString& Path) {
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray("<no file>");
}

// Each file dialog is answered with the name in Next (cancelled when it is
// empty); its title and filters are kept.
class FileMenu : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(Dir.isValid());
        Closer = std::make_unique<TModalCloser>();
        Closer->OnDialog = [this](QWidget* Modal) {
            auto* Dialog = qobject_cast<QFileDialog*>(Modal);
            if (!Dialog || Dialog->property("answering").toBool()) return;
            if (!Dialog->property("seen").toBool()) {
                Dialog->setProperty("seen", true);
                Titles << Dialog->windowTitle();
                Filters = Dialog->nameFilters();
            }
            if (Next.isEmpty()) {
                Dialog->reject();
                return;
            }
            // Later, from the dialog's own loop: it may open a box of its own
            // (replace the file?), which this poll must be free to answer. A
            // dialog still open afterwards is answered again.
            Dialog->setProperty("answering", true);
            QTimer::singleShot(0, Dialog, [Dialog, Name = Next] {
                ChooseFile(Dialog, Name);
                QMetaObject::invokeMethod(Dialog, "accept");
                Dialog->setProperty("answering", false);
            });
        };
    }
    void TearDown() override {
        Closer.reset();
        WindowTest::TearDown();
    }

    QAction* Item(const char* Name) const {
        return Form->FileMI->findChild<QAction*>(QString::fromLatin1(Name));
    }
    TUndoMenu& Undo() const { return *TUndoMenu::Of(*Form); }
    std::vector<std::string> StepNames() const {
        std::vector<std::string> Names;
        Names.reserve(Undo().History().Count());
        for (std::size_t I = 0; I < Undo().History().Count(); ++I)
            Names.push_back(Undo().History().Entry(I).Name);
        return Names;
    }

    QTemporaryDir Dir;
    std::unique_ptr<TModalCloser> Closer;
    QString Next;
    QStringList Titles;
    QStringList Filters;
};

TEST_F(FileMenu, ItemsStandAboveExitAndNoKeyIsTakenTwice) {
    QStringList Captions;
    for (QAction* A : Form->FileMI->actions())
        Captions << (A->isSeparator() ? "-" : A->text() + " " + A->shortcut().toString());
    EXPECT_EQ(Captions, QStringList({"&Open... Ctrl+O", "Save &As... Ctrl+Shift+S",
                                     "Save &Workspace... ", "Open Wor&kspace... ", "-", "E&xit "}));
    std::map<QString, QString> Owners;
    for (const QAction* A : Form->findChildren<QAction*>()) {
        for (const QKeySequence& Key : A->shortcuts()) {
            const auto [Known, New] = Owners.emplace(Key.toString(), A->objectName());
            EXPECT_TRUE(New) << Key.toString().toStdString() << ": "
                             << A->objectName().toStdString() << " and "
                             << Known->second.toStdString();
        }
    }
}

TEST_F(FileMenu, OpenReadsATableOrMatrixTextAsUndoSteps) {
    WriteFile(Dir.filePath("m.csv"), "1.5,2\r\n3,4\r\n");
    WriteFile(Dir.filePath("m.txt"), "5 6 7\r\n");
    // Ctrl+O from an open cell editor: the typed cell is read first, then
    // the table replaces the matrix with its own size (Auto Size is off).
    ClickCell(0, 0);
    Type("9");
    Next = Dir.filePath("m.csv");
    Key(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(Shown(), "1.5 2 / 3 4");
    EXPECT_EQ(Form->ColsEdit->text(), "2");
    Next = Dir.filePath("m.txt");
    Item("FileOpenMI")->trigger();
    EXPECT_EQ(Shown(), "5 6 7");
    EXPECT_EQ(Titles, QStringList({"Open", "Open"}));
    EXPECT_EQ(Filters.value(0), "Matrix and table files (*.txt *.csv *.tsv *.tab)");

    // Cancelled: no step. Unreadable: the default error report, the matrix kept.
    Next.clear();
    Item("FileOpenMI")->trigger();
    Next = Dir.filePath("missing.csv");
    Reactivate();
    Key(Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(Closer->Seen.size(), 1u);
    EXPECT_TRUE(Closer->Seen[0].Text.startsWith("Cannot open file \"" + Next + "\""))
        << Closer->Seen[0].Text.toStdString();
    EXPECT_EQ(Closer->Seen[0].Icon, QMessageBox::Critical);
    EXPECT_EQ(Shown(), "5 6 7");
    Reactivate();

    EXPECT_EQ(StepNames(), (std::vector<std::string>{"Start", "Cell edits", "Open", "Open"}));
    Undo().Undo();
    EXPECT_EQ(Shown(), "1.5 2 / 3 4");
    Undo().Undo();
    EXPECT_EQ(Shown(), "9");
}

TEST_F(FileMenu, SaveAsWritesTheKindItsExtensionNames) {
    QGuiApplication::clipboard()->setText("1\t2.5\n3\t4\n");
    Form->AutoSizeCB->setChecked(true);
    Click(Form->ZeroBtn);
    Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    // From an open cell editor: its text is saved too.
    ClickCell(1, 1);
    Type("8");
    Next = Dir.filePath("m.txt");
    Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(ReadFile(Next), "1 3\r\n2.5 8\r\n"); // matrix text: a column per line
    EXPECT_EQ(Titles, QStringList({"Save As"}));
    EXPECT_EQ(Filters, QStringList({"CSV files (*.csv)", "TSV files (*.tsv)", "Text files (*.txt)",
                                    "LaTeX files (*.tex)", "Markdown files (*.md)"}));

    const struct {
        const char* Typed;
        const char* Written;
        QByteArray Text;
    } Cases[] = {
        {"m.csv", "m.csv", "1,2.5\r\n3,8\r\n"},
        {"m.tex", "m.tex", "\\begin{bmatrix}\n1 & 2.5 \\\\\n3 & 8\n\\end{bmatrix}\n"},
        {"bare", "bare.csv", "1,2.5\r\n3,8\r\n"}, // the first filter's kind
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Typed);
        Next = Dir.filePath(QString::fromLatin1(C.Typed));
        Item("FileSaveAsMI")->trigger();
        EXPECT_EQ(ReadFile(Dir.filePath(QString::fromLatin1(C.Written))), C.Text);
    }
    EXPECT_TRUE(Closer->Seen.empty());
    EXPECT_EQ(Shown(), "1 2.5 / 3 8");
}

TEST_F(FileMenu, AFailingWriteShowsTheErrorAndLosesNothing) {
    // A read-only file: replacing it is asked first, then refused; the file
    // and the grid stay as they were.
    const QString Kept = Dir.filePath("kept.csv");
    WriteFile(Kept, "7\r\n");
    ASSERT_TRUE(QFile::setPermissions(Kept, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    Closer->OnBox = [](QMessageBox* Box) {
        if (!Box->text().contains("already exists")) return false;
        Box->button(QMessageBox::Yes)->click();
        return true;
    };
    ClickCell(0, 0);
    Type("5");
    Next = Kept;
    Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(Closer->Seen.size(), 2u);
    EXPECT_TRUE(Closer->Seen[0].Text.contains("already exists"));
    EXPECT_TRUE(Closer->Seen[1].Text.startsWith("Cannot create file \"" + Kept + "\". "))
        << Closer->Seen[1].Text.toStdString();
    EXPECT_EQ(Closer->Seen[1].Icon, QMessageBox::Critical);
    EXPECT_EQ(ReadFile(Kept), "7\r\n");
    EXPECT_EQ(Shown(), "5");
    Reactivate();

    // The next Save As works with the same matrix.
    Next = Dir.filePath("saved.csv");
    Item("FileSaveAsMI")->trigger();
    EXPECT_EQ(ReadFile(Next), "5\r\n");
    EXPECT_EQ(Closer->Seen.size(), 2u);
}

} // namespace
