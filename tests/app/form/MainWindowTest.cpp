// The main window driven as a user drives it: mouse clicks, typing, Tab, Alt
// letters and menu shortcuts, with the calculator behind it.
#include "WindowHarness.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QStandardPaths>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tessarin;
using namespace tessarin::testing;

namespace {

using MainWindow = WindowTest;

TEST_F(MainWindow, OpensWithOneZeroCellAndTheFocusOnZero) {
    EXPECT_EQ(Form->windowTitle(), "Tessarin");
    EXPECT_EQ(Shown(), "0");
    EXPECT_EQ(Form->ColsEdit->text(), "1");
    EXPECT_EQ(Form->RowsEdit->text(), "1");
    EXPECT_FALSE(Form->AutoSizeCB->isChecked());
    EXPECT_EQ(Status(), "");
    EXPECT_EQ(QApplication::focusWidget(), Form->ZeroBtn);
    EXPECT_EQ(Form->centralWidget()->size(), QSize(687, 362));
    EXPECT_EQ(Form->MatrixGrid->height(), 131);
    // At the designed place where the screen has room (1280 x 1024 does);
    // otherwise pulled back onto the screen (the offscreen one is 800 x 600).
    const QRect Room = Form->screen()->availableGeometry();
    if (Room.contains(QRect(QPoint(432, 523), Form->frameGeometry().size())))
        EXPECT_EQ(Form->frameGeometry().topLeft(), QPoint(432, 523));
    else
        EXPECT_TRUE(Room.contains(Form->frameGeometry()));
}

// No window manager activates a new window on a bare X server: the window asks
// for the keyboard itself, so that keys typed right after the start arrive.
// The offscreen platform activates every shown window; run the window tests
// on an X server without a window manager (QT_QPA_PLATFORM=xcb) to see it.
TEST_F(MainWindow, TakesTheKeyboardWhenFirstShown) {
    Form.reset();
    QWidget Other;
    Other.show();
    Other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Other));
    TMainForm Fresh;
    Fresh.show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Fresh, 1000));
    EXPECT_EQ(QApplication::focusWidget(), Fresh.ZeroBtn);
}

// The focus starts on Zero and its frame is drawn at once, not only after the
// first Tab: Enter is seen to act on Zero. Qt forgets the keyboard-focus mark
// at every show, so the mark must come back when the window is shown again.
TEST_F(MainWindow, DrawsTheFocusFrameOnZeroFromTheStart) {
    const auto FrameState = [&] {
        QStyleOptionButton Option;
        Option.initFrom(Form->ZeroBtn);
        return Option.state & (QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange);
    };
    const QStyle::State Drawn = QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    EXPECT_EQ(FrameState(), Drawn);
    Form->hide();
    Form->show();
    Reactivate();
    EXPECT_TRUE(Form->testAttribute(Qt::WA_KeyboardFocusChange));
}

TEST_F(MainWindow, ControlsCarryTheirCaptionsHintsAndAccessibleNames) {
    struct Case {
        const char* Name;
        const char* Caption;
        const char* Hint;
    };
    const Case Cases[] = {
        {"ZeroBtn", "Zero", "Create a zero matrix"},
        {"UnitBtn", "Unity", "Create a unit matrix"},
        {"NegateBtn", "+/-", "Negate"},
        {"TransposeBtn", "Trans", "Transpose"},
        {"DeterminantBtn", "Det", "Determinant"},
        {"AdjBtn", "Adj", "Adjunct Matrix"},
        {"InvertBtn", "Inv", "Matrix inverse"},
        {"MAddBtn", "Add", "Matrix add"},
        {"MSubBtn", "Sub", "Matrix subtract"},
        {"MMultBtn", "Mult", "Matrix multiply"},
        {"SMultBtn", "Mult", "Scalar multiply"},
        {"SDivBtn", "Div", "Scalar divide"},
        {"MemoryBtn", "Store", "Store in memory"},
        {"MemRecBtn", "Recall", "Recall memory"},
        {"ClearBtn", "Clear", "Clear all operations"},
        {"TotalBtn", "Total", "Total"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        auto* Button = Form->findChild<QPushButton*>(C.Name);
        ASSERT_NE(Button, nullptr);
        EXPECT_EQ(Button->text(), C.Caption);
        EXPECT_EQ(Button->toolTip(), C.Hint);
        EXPECT_EQ(Button->accessibleDescription(), C.Hint);
        EXPECT_EQ(Button->size(), QSize(49, 25));
        // Wholly inside its group or panel.
        EXPECT_TRUE(Button->parentWidget()->rect().contains(Button->geometry()));
    }
    EXPECT_EQ(Form->AutoSizeCB->toolTip(), "Automatic sizing for import or paste");
    for (const char* Name : {"MatrixGrid", "ColsEdit", "RowsEdit", "StatusBar", "AutoSizeCB"}) {
        SCOPED_TRACE(Name);
        auto* Control = Form->findChild<QWidget*>(Name);
        ASSERT_NE(Control, nullptr) << Name;
        EXPECT_FALSE(Control->accessibleName().isEmpty()) << Name;
    }
}

TEST_F(MainWindow, TabGoesThroughTheControlsInTheirOrderAndWraps) {
    const std::vector<QWidget*> Expected = {
        Form->UnitBtn,   Form->NegateBtn, Form->TransposeBtn, Form->DeterminantBtn,
        Form->AdjBtn,    Form->InvertBtn, Form->MAddBtn,      Form->MSubBtn,
        Form->MMultBtn,  Form->SMultBtn,  Form->SDivBtn,      Form->MemoryBtn,
        Form->MemRecBtn, Form->ClearBtn,  Form->TotalBtn,     Form->MatrixGrid};
    std::vector<QWidget*> Visited;
    for (std::size_t I = 0; I < Expected.size(); ++I) {
        Key(Qt::Key_Tab);
        Visited.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(Visited, Expected);

    Click(Form->ColsEdit);
    Visited.clear();
    for (int I = 0; I < 3; ++I) {
        Key(Qt::Key_Tab);
        Visited.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(Visited, std::vector<QWidget*>({Form->RowsEdit, Form->AutoSizeCB, Form->ZeroBtn}));
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), Form->AutoSizeCB);
}

TEST_F(MainWindow, EnlargingTheWindowGivesAllExtraRoomToTheGrid) {
    Form->resize(Form->width() + 100, Form->height() + 80);
    // QTRY_* report to QTest, not to GoogleTest: wait, then check here.
    (void)QTest::qWaitFor([&] { return Form->MatrixGrid->height() == 131 + 80; });
    EXPECT_EQ(Form->MatrixGrid->height(), 131 + 80);
    EXPECT_EQ(Form->SpeedBar->height(), 33);
    EXPECT_EQ(Form->ControlPanel->height(), 198);
    EXPECT_EQ(Form->StatusBar->geometry(), QRect(1, 173, Form->ControlPanel->width() - 2, 24));
    EXPECT_EQ(Form->MatrixGrid->width(), 687 + 100);
}

TEST_F(MainWindow, ClickingAButtonWhileEditingReadsTheCellFirst) {
    ClickCell(0, 0);
    Type("2.50");
    ASSERT_NE(Form->MatrixGrid->OpenEditor(0, 0), nullptr);
    Click(Form->MAddBtn);
    // The grid's exit read 2.50 before Add copied it into the accumulator.
    EXPECT_EQ(Form->Calculator().Accumulator().FData[0][0], 2.5L);
    EXPECT_EQ(Shown(), "2.5");
    EXPECT_EQ(Status(), "Matrix add");
}

TEST_F(MainWindow, TabWrapsInsideTheGridAndNeverLeavesIt) {
    TMatrixGrid* Grid = Form->MatrixGrid;
    ClickCell(0, 0);
    for (int I = 0; I < 3; ++I)
        Key(Qt::Key_Tab);
    EXPECT_TRUE(Grid->hasFocus());
    EXPECT_EQ(Grid->currentIndex(), Grid->model()->index(0, 0));

    TypeIntoSpin(Form->ColsEdit, "3");
    TypeIntoSpin(Form->RowsEdit, "2");
    ClickCell(0, 0);
    ASSERT_EQ(Shown(), "0 0 0 / 0 0 0");
    // Row by row with an editor open in each cell; from the last back to the first.
    for (const char* Digit : {"1", "2", "3", "4", "5", "6"}) {
        Type(Digit);
        Key(Qt::Key_Tab);
    }
    EXPECT_TRUE(Grid->hasFocus() || Grid->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(Grid->currentRow(), 0);
    EXPECT_EQ(Grid->currentColumn(), 0);
    Key(Qt::Key_Escape);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Grid->currentRow(), 1);
    EXPECT_EQ(Grid->currentColumn(), 2);
    Click(Form->MemoryBtn);
    EXPECT_EQ(Shown(), "1 2 3 / 4 5 6");
}

TEST_F(MainWindow, SpinEditTextIsReadWhenTheFocusLeaves) {
    struct Case {
        const char* Typed;
        const char* Shows;
        int Cols;
    };
    const Case Cases[] = {{"25", "20", 20}, {"0", "1", 1}, {"-", "1", 1}, {"4", "4", 4}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Typed);
        TypeIntoSpin(Form->ColsEdit, C.Typed);
        EXPECT_EQ(Form->ColsEdit->text(), C.Typed); // nothing changes while typing
        Click(Form->ZeroBtn);
        EXPECT_EQ(Form->ColsEdit->text(), C.Shows);
        EXPECT_EQ(Form->MatrixGrid->ColCount(), C.Cols);
    }
}

TEST_F(MainWindow, SpinArrowsStepWithinLimitsAndResizeOnlyOnExit) {
    Click(Form->RowsEdit);
    Key(Qt::Key_Down);
    EXPECT_EQ(Form->RowsEdit->text(), "1");
    Key(Qt::Key_Up);
    Key(Qt::Key_Up);
    EXPECT_EQ(Form->RowsEdit->text(), "3");
    EXPECT_EQ(Form->MatrixGrid->RowCount(), 1);
    Click(Form->TotalBtn);
    EXPECT_EQ(Form->MatrixGrid->RowCount(), 3);
}

TEST_F(MainWindow, AltMAlwaysFocusesZero) {
    // From a button of another group, from a spin edit, and from a cell editor.
    Click(Form->MemRecBtn);
    Key(Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), Form->ZeroBtn);

    Click(Form->ColsEdit);
    Key(Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), Form->ZeroBtn);

    ClickCell(0, 0);
    Type("7");
    Key(Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), Form->ZeroBtn);
    EXPECT_EQ(Shown(), "7"); // the editor's text was taken and read
    EXPECT_EQ(Form->Calculator().Current().FData[0][0], 7.0L);
}

TEST_F(MainWindow, AcceleratorsWithAltAndLettersAloneOnButtons) {
    Key(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), Form->SMultBtn);
    Key(Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), Form->ColsEdit);
    Key(Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), Form->RowsEdit);
    Key(Qt::Key_Z, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), Form->AutoSizeCB);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Form->AutoSizeCB->isChecked(); }));

    // Letters alone act while a button or the check box has the focus ...
    Click(Form->TotalBtn);
    Type("m");
    EXPECT_EQ(QApplication::focusWidget(), Form->ZeroBtn);
    Type("z");
    EXPECT_EQ(QApplication::focusWidget(), Form->AutoSizeCB);
    EXPECT_FALSE(Form->AutoSizeCB->isChecked());
    Type("s");
    EXPECT_EQ(QApplication::focusWidget(), Form->SMultBtn);

    // ... but go into the grid or a spin edit that has it.
    ClickCell(0, 0);
    Type("m");
    ASSERT_NE(Form->MatrixGrid->OpenEditor(0, 0), nullptr);
    EXPECT_EQ(Form->MatrixGrid->Cell(0, 0), "m");
    Click(Form->RowsEdit);
    Type("s");
    EXPECT_EQ(QApplication::focusWidget(), Form->RowsEdit);
}

TEST_F(MainWindow, EnterAndSpacePressTheFocusedButton) {
    Form->ColsEdit->SetValue(2);
    Click(Form->ColsEdit);
    Click(Form->UnitBtn); // 2 x 2 unit matrix
    ASSERT_EQ(Shown(), "1 0 / 0 1");
    Key(Qt::Key_S, Qt::AltModifier); // focus on scalar Mult
    Key(Qt::Key_Return);
    EXPECT_EQ(Status(), "Scalar multiply");
    EXPECT_EQ(Shown(), "0");
    Key(Qt::Key_Tab); // Div
    Key(Qt::Key_Space);
    EXPECT_EQ(Status(), "Scalar divide");
}

TEST_F(MainWindow, AltAloneAndTheMenuAreNoExitOfTheGrid) {
    ClickCell(0, 0);
    Type("5");
    Key(Qt::Key_Alt);
    ASSERT_TRUE(Form->MainMenu1->hasFocus());
    Key(Qt::Key_Escape);
    EXPECT_NE(Form->MatrixGrid->OpenEditor(0, 0), nullptr);
    // Nothing was read: the pending text stays in the open editor.
    EXPECT_EQ(Form->Calculator().Current().FData[0][0], 0.0L);
    // Choosing a menu item works on what the grid shows.
    Form->Copy1->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "5\r\n");
    // Leaving the menu bar for a button is the grid's exit.
    Key(Qt::Key_End);
    Type("6");
    Key(Qt::Key_Alt);
    ASSERT_TRUE(Form->MainMenu1->hasFocus());
    Click(Form->MAddBtn);
    EXPECT_EQ(Form->Calculator().Accumulator().FData[0][0], 56.0L);
    EXPECT_EQ(Shown(), "56");
}

TEST_F(MainWindow, CtrlCWhileEditingCopiesTheWholeMatrix) {
    Form->ColsEdit->SetValue(2);
    Click(Form->ColsEdit);
    ClickCell(0, 0);
    Type("1");
    Key(Qt::Key_Tab);
    Type("2.0");
    Key(Qt::Key_A, Qt::ControlModifier); // select the editor's text
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "1\r\n2\r\n");
    EXPECT_EQ(Shown(), "1 2");
}

TEST_F(MainWindow, CtrlVPastesFromEveryControl) {
    Form->AutoSizeCB->setChecked(true);
    QGuiApplication::clipboard()->setText("1 2 3\r\n4 5 6\r\n");
    Click(Form->ColsEdit);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Shown(), "1 2 3 / 4 5 6");
    EXPECT_EQ(Form->ColsEdit->text(), "3");
    EXPECT_EQ(Form->RowsEdit->text(), "2");

    Form->AutoSizeCB->setChecked(false);
    QGuiApplication::clipboard()->setText(QString::fromUtf8("7\u20138 9"));
    ClickCell(1, 1);
    Type("0");
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Shown(), "7 8 9 / 0 0 0");
}

TEST_F(MainWindow, AFailingTotalShowsThePlainMessageBox) {
    Form->ColsEdit->SetValue(2);
    Click(Form->ColsEdit);
    Click(Form->MAddBtn);
    TypeIntoSpin(Form->ColsEdit, "1");
    TModalCloser Closer;
    Click(Form->TotalBtn);
    ASSERT_EQ(Closer.Seen.size(), 1u);
    EXPECT_EQ(Closer.Seen[0].Title, "Tessarin");
    EXPECT_EQ(Closer.Seen[0].Text, "Matrices must be identical sizes for addition");
    EXPECT_EQ(Closer.Seen[0].Icon, QMessageBox::NoIcon);
    EXPECT_EQ(Status(), "Matrix add");
}

TEST_F(MainWindow, AnErrorLeavingAHandlerReachesTheDefaultErrorReport) {
    TypeIntoSpin(Form->ColsEdit, "3");
    TypeIntoSpin(Form->RowsEdit, "2");
    TModalCloser Closer;
    Closer.CloseKey = Qt::Key_Return;
    Click(Form->DeterminantBtn);
    ASSERT_EQ(Closer.Seen.size(), 1u);
    EXPECT_EQ(Closer.Seen[0].Title, "Tessarin");
    EXPECT_EQ(Closer.Seen[0].Text, "Matrix must be square to calculate determinant.");
    EXPECT_EQ(Closer.Seen[0].Icon, QMessageBox::Critical);
    // The program goes on: the button is up and the next command works.
    EXPECT_FALSE(Form->DeterminantBtn->isDown());
    Reactivate();
    Click(Form->UnitBtn);
    EXPECT_EQ(Shown(), "1 0 0 / 0 1 0 / 0 0 1");
}

TEST_F(MainWindow, AnErrorFromAShortcutCommandIsReportedToo) {
    QGuiApplication::clipboard()->setText(QString(6000, QLatin1Char('9')));
    TModalCloser Closer;
    Click(Form->ZeroBtn);
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(Closer.Seen.size(), 1u);
    EXPECT_EQ(Closer.Seen[0].Text, "Floating point overflow.");
    Reactivate();
    Click(Form->UnitBtn);
    EXPECT_EQ(Shown(), "1");
}

TEST_F(MainWindow, PasteOfTooManyColumnsShowsTheWarningBox) {
    Form->AutoSizeCB->setChecked(true);
    QString Line;
    for (int I = 0; I < 25; ++I)
        Line += QString::number(I) + ' ';
    QGuiApplication::clipboard()->setText(Line);
    TModalCloser Closer;
    Form->Paste1->trigger();
    ASSERT_EQ(Closer.Seen.size(), 1u);
    EXPECT_EQ(Closer.Seen[0].Title, "Warning");
    EXPECT_EQ(Closer.Seen[0].Text, "Number of columns is limited to 20");
    EXPECT_EQ(Closer.Seen[0].Icon, QMessageBox::Warning);
    EXPECT_EQ(Form->MatrixGrid->ColCount(), 20);
}

// No window manager hands the focus back when a modal box closes; the window
// takes it back itself, so the next key reaches it without a click.
TEST_F(MainWindow, TheKeyboardComesBackWhenAModalBoxCloses) {
    QString Square;
    for (int Row = 0; Row < 25; ++Row) {
        for (int Col = 0; Col < 25; ++Col)
            Square += QString::number(Row * 25 + Col) + ' ';
        Square += "\r\n";
    }
    struct TOpener {
        const char* Name;
        std::function<void()> Open;
        size_t Boxes; // modal windows that open and close
    };
    const std::vector<TOpener> Openers = {
        {"default error report", [&] { Click(Form->DeterminantBtn); }, 1},
        {"plain message box", [&] { Click(Form->TotalBtn); }, 1},
        {"two warnings in a row",
         [&] {
             Form->AutoSizeCB->setChecked(true);
             QGuiApplication::clipboard()->setText(Square);
             Key(Qt::Key_V, Qt::ControlModifier);
         },
         2},
        {"About box", [&] { Form->About1->trigger(); }, 1},
        {"file dialog", [&] { Form->ImportText1->trigger(); }, 1},
    };
    TypeIntoSpin(Form->ColsEdit, "2");
    Click(Form->MAddBtn);
    TypeIntoSpin(Form->ColsEdit, "3");
    for (const TOpener& Opener : Openers) {
        SCOPED_TRACE(Opener.Name);
        TModalCloser Closer;
        Closer.CloseKey = Qt::Key_Return;
        size_t Dialogs = 0;
        Closer.OnDialog = [&](QWidget* Modal) {
            ++Dialogs;
            if (auto* Dialog = qobject_cast<QDialog*>(Modal)) Dialog->done(QDialog::Rejected);
        };
        Opener.Open();
        EXPECT_EQ(Closer.Seen.size() + Dialogs, Opener.Boxes);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return QApplication::activeWindow() == Form.get(); }, 1000));
        ASSERT_NE(QApplication::focusWidget(), nullptr);
    }
    // The keyboard works: Ctrl+C from the focused control copies the matrix.
    QGuiApplication::clipboard()->clear();
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(QGuiApplication::clipboard()->text().isEmpty());
}

TEST_F(MainWindow, ExportAndImportThroughTheFileDialogs) {
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString Typed = Dir.filePath("matrix"); // no extension: "txt" is added
    QStringList Titles, Folders;
    TModalCloser Closer;
    Closer.OnDialog = [&](QWidget* Modal) {
        auto* Dialog = qobject_cast<QFileDialog*>(Modal);
        if (!Dialog) return;
        Titles << Dialog->windowTitle();
        Folders << QFileInfo(Dialog->directory().absolutePath()).canonicalFilePath();
        EXPECT_EQ(Dialog->nameFilters(), QStringList({"Text files (*.txt)", "All files (*.*)"}));
        ChooseFile(Dialog, Typed);
        QMetaObject::invokeMethod(Dialog, "accept");
    };
    Form->ColsEdit->SetValue(2);
    Click(Form->ColsEdit);
    ClickCell(0, 0);
    Type("1");
    Key(Qt::Key_Tab);
    Type("2");
    Form->ExportTextMI->trigger();
    QFile Written(Typed + ".txt");
    ASSERT_TRUE(Written.open(QIODevice::ReadOnly));
    EXPECT_EQ(Written.readAll(), "1\r\n2\r\n");
    EXPECT_EQ(Form->SaveDialog.FileName(), QFile::encodeName(Typed + ".txt").toStdString());

    Form->AutoSizeCB->setChecked(true);
    Form->ImportText1->trigger();
    EXPECT_EQ(Shown(), "1 / 2");
    EXPECT_EQ(Titles, QStringList({"Export Text File", "Import Text File"}));
    // The first dialog starts in the documents folder (or home), the next
    // where the last one ended.
    const QString Documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString First = QDir(Documents).exists() ? Documents : QDir::homePath();
    EXPECT_EQ(Folders, QStringList({QFileInfo(First).canonicalFilePath(),
                                    QFileInfo(Dir.path()).canonicalFilePath()}));
}

// The program keeps nothing between runs: using the file dialogs writes no
// settings file of the user's (Qt's dialog would keep its history there).
class PrivateConfig : public MainWindow {
protected:
    void SetUp() override {
        ASSERT_TRUE(FConfig.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(FConfig.path()));
        MainWindow::SetUp();
    }
    QTemporaryDir FConfig;
};

TEST_F(PrivateConfig, FileDialogsWriteNoSettings) {
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    TModalCloser Closer;
    Closer.OnDialog = [&](QWidget* Modal) {
        if (auto* Dialog = qobject_cast<QFileDialog*>(Modal)) {
            ChooseFile(Dialog, Dir.filePath("m.txt"));
            QMetaObject::invokeMethod(Dialog, "accept");
        }
    };
    Form->ExportTextMI->trigger();
    Form->ImportText1->trigger();
    ASSERT_TRUE(QFile::exists(Dir.filePath("m.txt")));
    QStringList Written;
    for (QDirIterator It(FConfig.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                         QDirIterator::Subdirectories);
         It.hasNext();)
        Written << It.next();
    EXPECT_EQ(Written.join(QStringLiteral(", ")).toStdString(), "");
}

TEST_F(MainWindow, ExitClosesTheWindow) {
    Form->FileExitMI->trigger();
    EXPECT_FALSE(Form->isVisible());
}

// The worked sequence of the calculator, typed and clicked.
TEST_F(MainWindow, WorkedSequence) {
    auto EnterCells = [&](std::initializer_list<const char*> Cells) {
        ClickCell(0, 0);
        bool First = true;
        for (const char* Cell : Cells) {
            if (!First) Key(Qt::Key_Tab);
            First = false;
            Type(Cell);
        }
    };
    TypeIntoSpin(Form->ColsEdit, "2");
    TypeIntoSpin(Form->RowsEdit, "2");
    ClickCell(0, 0);
    EXPECT_EQ(Shown(), "0 0 / 0 0");

    EnterCells({"1", "2", "3", "4"});
    Click(Form->MAddBtn);
    EXPECT_EQ(Shown(), "1 2 / 3 4");
    EXPECT_EQ(Status(), "Matrix add");

    EnterCells({"5", "6", "7", "8"});
    Click(Form->TotalBtn);
    EXPECT_EQ(Shown(), "6 8 / 10 12");
    EXPECT_EQ(Status(), "");

    Click(Form->SMultBtn);
    EXPECT_EQ(Shown(), "0");
    EXPECT_EQ(Form->ColsEdit->text(), "1");
    EXPECT_EQ(Form->RowsEdit->text(), "1");
    EXPECT_EQ(Status(), "Scalar multiply");

    EnterCells({"0.5"});
    Click(Form->TotalBtn);
    EXPECT_EQ(Shown(), "3 4 / 5 6");

    Click(Form->MMultBtn);
    EXPECT_EQ(Shown(), "3 4 / 5 6");
    EXPECT_EQ(Status(), "Matrix multiply");

    TypeIntoSpin(Form->ColsEdit, "3");
    ClickCell(0, 0);
    EXPECT_EQ(Shown(), "3 4 0 / 5 6 0");
    EnterCells({"1", "0", "0", "0", "1", "0"});
    Click(Form->TotalBtn);
    EXPECT_EQ(Shown(), "3 4 0 / 5 6 0");
    EXPECT_EQ(Status(), "");

    Click(Form->MAddBtn);
    EXPECT_EQ(Status(), "Matrix add");

    TypeIntoSpin(Form->ColsEdit, "1");
    TModalCloser Closer;
    Click(Form->TotalBtn);
    ASSERT_EQ(Closer.Seen.size(), 1u);
    EXPECT_EQ(Closer.Seen[0].Text, "Matrices must be identical sizes for addition");
    EXPECT_EQ(Shown(), "3 / 5");
    EXPECT_EQ(Status(), "Matrix add");
}

} // namespace
