// What assistive technology sees of the main window and hears from it, read
// through Qt's accessibility interfaces, and the keys that leave the grid.
#include "WindowHarness.h"

#include "app/a11y/Announcer.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace tessarin::testing {
namespace {

// One event as assistive technology receives it.
struct TSeenEvent {
    QAccessible::Event Type;
    QString Name;     // the accessible name of the object it is about
    QString Removed;  // text updates only
    QString Inserted; // text updates only
};

// Copies what the tests need out of the event at once, so a later rename of the object does not
// alter a recorded name. An event without an interface gets an empty name.
TSeenEvent Seen(QAccessibleEvent* Event) {
    QAccessibleInterface* About = Event->accessibleInterface();
    TSeenEvent Result{Event->type(), About ? About->text(QAccessible::Name) : QString(), {}, {}};
    // The type decides whether the cast is valid: TextUpdated events are the ones that carry a
    // removed and an inserted text. For other types both strings stay empty.
    if (Event->type() == QAccessible::TextUpdated) {
        auto* Update = static_cast<QAccessibleTextUpdateEvent*>(Event);
        Result.Removed = Update->textRemoved();
        Result.Inserted = Update->textInserted();
    }
    return Result;
}

// Builds on the fresh main window that WindowTest makes for each test, so no pending operation or
// grid content carries over from one test to the next.
class Accessibility : public WindowTest {
protected:
    // Qt caches and owns the interface, so callers must not delete it. It is null for an object
    // that has none, and the helpers below dereference it without a check.
    static QAccessibleInterface* Of(QObject* Object) {
        return QAccessible::queryAccessibleInterface(Object);
    }
    static QString NameOf(QObject* Object) { return Of(Object)->text(QAccessible::Name); }
    QAccessibleTableInterface* Table() const { return Of(Form->MatrixGrid)->tableInterface(); }

    // The events the window sends to assistive technology while Act runs,
    // with the announcements that it leaves posted. No assistive technology
    // listens to a headless test: the announcer hands its events to the test.
    std::vector<TSeenEvent> EventsOf(const std::function<void()>& Act) {
        QTest::qWait(20); // what earlier actions left posted goes out first
        std::vector<TSeenEvent> Events;
        // The announcer is looked up as a child of the form and used unchecked, so the form must
        // own one.
        auto* Announcer = Form->findChild<TAnnouncer*>();
        // The sink holds a reference to the local Events, so it must be taken away again before
        // this function returns.
        Announcer->SetSink([&Events](QAccessibleEvent* Event) { Events.push_back(Seen(Event)); });
        Act();
        // Announcements posted by Act arrive once the event loop runs. Removing the sink before
        // this wait would lose them.
        QTest::qWait(20);
        Announcer->SetSink(nullptr);
        return Events;
    }

    // True if at least one event matches both type and name exactly. It tells neither how often
    // nor in what order they came, and ignores the texts of an update.
    static bool Has(const std::vector<TSeenEvent>& Events, QAccessible::Event Type,
                    const QString& Name) {
        return std::any_of(Events.begin(), Events.end(),
                           [&](const TSeenEvent& E) { return E.Type == Type && E.Name == Name; });
    }

    // Leaves a grid of zeros in the given size: SizeTo("3", "2") gives "0 0 0 / 0 0 0". Columns
    // come first, as in ClickCell.
    void SizeTo(const char* Cols, const char* Rows) {
        TypeIntoSpin(Form->ColsEdit, Cols);
        TypeIntoSpin(Form->RowsEdit, Rows);
        Click(Form->ZeroBtn);
    }
};

TEST_F(Accessibility, ControlsAreNamedForWhatTheyDoAndKeepCaptionsAndHints) {
    const std::pair<QWidget*, const char*> Names[] = {
        {Form->ZeroBtn, "Zero matrix"},
        {Form->UnitBtn, "Unit matrix"},
        {Form->NegateBtn, "Negate"},
        {Form->TransposeBtn, "Transpose"},
        {Form->DeterminantBtn, "Determinant"},
        {Form->AdjBtn, "Adjoint"},
        {Form->InvertBtn, "Inverse"},
        {Form->MAddBtn, "Matrix add"},
        {Form->MSubBtn, "Matrix subtract"},
        {Form->MMultBtn, "Matrix multiply"},
        {Form->SMultBtn, "Scalar multiply"},
        {Form->SDivBtn, "Scalar divide"},
        {Form->MemoryBtn, "Store in memory"},
        {Form->MemRecBtn, "Recall memory"},
        {Form->ClearBtn, "Clear"},
        {Form->TotalBtn, "Total"},
        {Form->ColsEdit, "Columns"},
        {Form->RowsEdit, "Rows"},
        {Form->AutoSizeCB, "Auto Size"},
        {Form->MatrixGrid, "Matrix"},
        {Form->StatusBar, "No pending operation"},
    };
    // The status bar's entry holds because no operation has been clicked yet; its name follows the
    // pending operation.
    for (const auto& [Control, Name] : Names)
        EXPECT_EQ(NameOf(Control), Name) << Control->objectName().toStdString();
    // Captions stay short, hints stay the descriptions.
    EXPECT_EQ(Form->MMultBtn->text(), "Mult");
    // Both multiply buttons show the same caption, so the accessible name is what tells them
    // apart.
    EXPECT_EQ(Form->SMultBtn->text(), "Mult");
    EXPECT_EQ(Of(Form->SMultBtn)->text(QAccessible::Description), "Scalar multiply");
    EXPECT_EQ(Form->SMultBtn->toolTip(), "Scalar multiply");

    // Nothing in the window goes without a name but separators and the
    // plain widgets that only lay out others.
    std::function<void(QAccessibleInterface*)> Walk = [&](QAccessibleInterface* Node) {
        const QAccessible::Role Role = Node->role();
        const bool MayGoUnnamed = Role == QAccessible::Separator || Role == QAccessible::Client;
        if (!MayGoUnnamed) {
            // A non-fatal check, so one run reports each unnamed element. An interface need not
            // stand for a QObject, hence the null test in the message.
            EXPECT_FALSE(Node->text(QAccessible::Name).isEmpty())
                << "role " << Role << " of "
                << (Node->object() ? Node->object()->objectName().toStdString() : "");
        }
        // Children are visited even below a node that may go unnamed: the exemption covers that
        // node, not what it contains.
        for (int I = 0; I < Node->childCount(); ++I)
            Walk(Node->child(I));
    };
    Walk(Of(Form.get()));
}

// A cell that holds no number keeps its text, read as 0, and says so to a
// screen reader as its tooltip does; the next writing of the cell clears it.
TEST_F(Accessibility, ACellThatIsNoNumberSaysSo) {
    ClickCell(0, 0);
    Type("k");
    // Transposing a single cell writes it back, which replaces the typed "k" by the 0 it was read
    // as.
    Click(Form->TransposeBtn);
    // This interface is kept and read again after the later commands, so it has to stay valid
    // while the cell is rewritten at the same grid size.
    QAccessibleInterface* Cell = Table()->cellAt(0, 0);
    ASSERT_NE(Cell, nullptr);
    EXPECT_EQ(Cell->text(QAccessible::Value), "0");
    ClickCell(0, 0);
    Type("pi");
    Click(Form->MemoryBtn); // reads the grid and shows nothing
    EXPECT_EQ(Cell->text(QAccessible::Value), "pi");
    EXPECT_EQ(Cell->text(QAccessible::Description), "Not a number: read as 0");
    EXPECT_TRUE(Form->MatrixGrid->IsMarked(0, 0));
    // The "pi" counts as 0 and its negation shows as "0", not "-0". Writing the cell also drops
    // the description.
    Click(Form->NegateBtn);
    EXPECT_EQ(Cell->text(QAccessible::Value), "0");
    EXPECT_EQ(Cell->text(QAccessible::Description), "");
}

TEST_F(Accessibility, GridIsATableOfCellsNamedByPlaceWithTheirTextAsValue) {
    SizeTo("3", "2");
    ClickCell(2, 1);
    Type("-2.5");
    Click(Form->NegateBtn);
    ASSERT_EQ(Shown(), "0 0 0 / 0 0 2.5");

    QAccessibleInterface* Grid = Of(Form->MatrixGrid);
    EXPECT_EQ(Grid->role(), QAccessible::Table);
    EXPECT_EQ(Grid->text(QAccessible::Description), "2 rows, 3 columns");
    EXPECT_EQ(Table()->rowCount(), 2);
    EXPECT_EQ(Table()->columnCount(), 3);
    // 2 rows of 3 cells give 6 children, so there are no header cells among them.
    EXPECT_EQ(Grid->childCount(), 6);

    // cellAt takes row then column, the reverse of ClickCell(2, 1) above. Both count from 0 while
    // the spoken name counts from 1: row 1, column 2 is "Row 2, column 3".
    QAccessibleInterface* Cell = Table()->cellAt(1, 2);
    ASSERT_NE(Cell, nullptr);
    EXPECT_EQ(Cell->role(), QAccessible::Cell);
    EXPECT_EQ(Cell->text(QAccessible::Name), "Row 2, column 3");
    EXPECT_EQ(Cell->text(QAccessible::Value), "2.5");
    EXPECT_EQ(Cell->textInterface()->text(0, -1), "2.5");
    EXPECT_EQ(Cell->valueInterface()->currentValue().toDouble(), 2.5);
    EXPECT_EQ(Cell->tableCellInterface()->rowIndex(), 1);
    EXPECT_EQ(Cell->tableCellInterface()->columnIndex(), 2);
    EXPECT_FALSE(Cell->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::toggleAction()));
    // Children run row by row: row 1 times 3 columns plus column 2 is 5. Comparing pointers also
    // requires that the same interface comes back for the same cell.
    EXPECT_EQ(Grid->child(5), Cell);
    EXPECT_EQ(Grid->indexOfChild(Cell), 5);
    EXPECT_EQ(Cell->parent(), Grid);
    // Row 2 is just past the last row, and the table answers with null.
    EXPECT_EQ(Table()->cellAt(2, 0), nullptr);

    // The cell's one action makes it the grid's current cell, with the focus.
    Cell->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    EXPECT_TRUE(Form->MatrixGrid->hasFocus());
    EXPECT_EQ(Form->MatrixGrid->currentIndex(), Form->MatrixGrid->model()->index(1, 2));
    EXPECT_TRUE(Cell->state().focused);
}

TEST_F(Accessibility, CellEditorIsNamedAfterItsCell) {
    SizeTo("2", "2");
    ClickCell(1, 0);
    Type("7");
    auto* Editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(Editor, nullptr);
    EXPECT_EQ(NameOf(Editor), "Row 1, column 2");
    // Tab in the last column goes on to the first cell of the next row, from row 1, column 2 to
    // row 2, column 1.
    Key(Qt::Key_Tab);
    Type("8");
    // Typing opened an editor in the new cell, so the focus widget is fetched again instead of
    // relying on the earlier pointer.
    Editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(Editor, nullptr);
    EXPECT_EQ(NameOf(Editor), "Row 2, column 1");
}

TEST_F(Accessibility, CommandsAnnounceTheChangedCellsAndTheNewSize) {
    TypeIntoSpin(Form->ColsEdit, "3");
    auto Unity = EventsOf([&] { Click(Form->UnitBtn); });
    // 3 x 1 zeros became the 3 x 3 unit matrix: a new size, every cell told.
    EXPECT_TRUE(Has(Unity, QAccessible::DescriptionChanged, "Matrix"));
    // The last name is off the diagonal: its value is 0, yet it must be told because its row is
    // new.
    for (const char* Cell :
         {"Row 1, column 1", "Row 2, column 2", "Row 3, column 3", "Row 3, column 1"})
        EXPECT_TRUE(Has(Unity, QAccessible::ValueChanged, Cell)) << Cell;
    EXPECT_EQ(Table()->cellAt(1, 1)->text(QAccessible::Value), "1");

    // Same size: only the cells whose text changed, here by the grid's exit.
    ClickCell(0, 0);
    // Typed before the recording starts, so the events below come from the click. It turns the
    // cell's "1" into "5", while its neighbour stays "0".
    Type("5");
    auto Store = EventsOf([&] { Click(Form->MemoryBtn); });
    EXPECT_FALSE(Has(Store, QAccessible::DescriptionChanged, "Matrix"));
    EXPECT_TRUE(Has(Store, QAccessible::ValueChanged, "Row 1, column 1"));
    EXPECT_FALSE(Has(Store, QAccessible::ValueChanged, "Row 1, column 2"));
}

TEST_F(Accessibility, DeterminantAnnouncesTheOneCellEvenWhenItsTextStays) {
    SizeTo("2", "2");
    Click(Form->UnitBtn);
    // The unit matrix has determinant 1, so the first cell reads "1" before and after. Comparing
    // texts alone would keep the result silent.
    auto Det = EventsOf([&] { Click(Form->DeterminantBtn); });
    EXPECT_TRUE(Has(Det, QAccessible::DescriptionChanged, "Matrix"));
    EXPECT_TRUE(Has(Det, QAccessible::ValueChanged, "Row 1, column 1"));
    EXPECT_EQ(Of(Form->MatrixGrid)->text(QAccessible::Description), "1 row, 1 column");
    EXPECT_EQ(Table()->cellAt(0, 0)->text(QAccessible::Value), "1");
}

TEST_F(Accessibility, StatusPanelNamesThePendingOperationAndTellsEachChange) {
    QAccessibleInterface* Status = Of(Form->StatusBar);
    EXPECT_EQ(Status->role(), QAccessible::StatusBar);
    ASSERT_NE(Status->textInterface(), nullptr);

    auto Add = EventsOf([&] { Click(Form->MAddBtn); });
    EXPECT_EQ(Status->text(QAccessible::Name), "Matrix add");
    EXPECT_EQ(Status->textInterface()->text(0, -1), "Matrix add");
    EXPECT_TRUE(Has(Add, QAccessible::NameChanged, "Matrix add"));
    // Searched by hand because Has yields no event, and the removed and inserted texts are checked
    // next.
    const auto Update = std::find_if(Add.begin(), Add.end(), [](const TSeenEvent& E) {
        return E.Type == QAccessible::TextUpdated && E.Name == "Matrix add";
    });
    ASSERT_NE(Update, Add.end());
    EXPECT_EQ(Update->Removed, "");
    EXPECT_EQ(Update->Inserted, "Matrix add");

    auto Total = EventsOf([&] { Click(Form->TotalBtn); });
    EXPECT_EQ(Status->text(QAccessible::Name), "No pending operation");
    // With nothing pending the visible text is empty, while the name still says so in words.
    EXPECT_EQ(Status->textInterface()->characterCount(), 0);
    EXPECT_TRUE(Has(Total, QAccessible::NameChanged, "No pending operation"));

    // Add again after Total names the same operation: nothing new to tell.
    Click(Form->MAddBtn);
    // The click before this one set the operation outside the recording; this one repeats it while
    // it is still pending.
    auto Again = EventsOf([&] { Click(Form->MAddBtn); });
    EXPECT_FALSE(Has(Again, QAccessible::NameChanged, "Matrix add"));
}

TEST_F(Accessibility, CtrlTabMovesAlongTheTabOrderFromAnywhere) {
    struct Case {
        const char* Name;
        QWidget* From;
        Qt::Key Key;
        Qt::KeyboardModifiers Mods;
        QWidget* To;
    };
    // Shift+Tab reaches a widget as Key_Backtab with Shift held, so the backward cases pair that
    // key with both modifiers.
    const Qt::KeyboardModifiers Back = Qt::ControlModifier | Qt::ShiftModifier;
    const Case Cases[] = {
        {"grid forward", Form->MatrixGrid, Qt::Key_Tab, Qt::ControlModifier, Form->ColsEdit},
        {"grid back", Form->MatrixGrid, Qt::Key_Backtab, Back, Form->TotalBtn},
        {"button", Form->TransposeBtn, Qt::Key_Tab, Qt::ControlModifier, Form->DeterminantBtn},
        {"wraps forward", Form->AutoSizeCB, Qt::Key_Tab, Qt::ControlModifier, Form->ZeroBtn},
        {"wraps back", Form->ZeroBtn, Qt::Key_Backtab, Back, Form->AutoSizeCB},
        {"spin edit", Form->RowsEdit, Qt::Key_Backtab, Back, Form->ColsEdit},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Focus is set directly because a click would also run the button's command.
        C.From->setFocus(Qt::OtherFocusReason);
        Key(C.Key, C.Mods);
        // A spin edit may hold the focus in its inner line edit, so a focused descendant counts as
        // well.
        EXPECT_TRUE(C.To->hasFocus() || C.To->isAncestorOf(QApplication::focusWidget()));
    }
}

TEST_F(Accessibility, CtrlTabFromACellEditorReadsTheGridAsAnyExitDoes) {
    SizeTo("2", "1");
    ClickCell(1, 0);
    Type("2.50");
    // Makes sure the cell is still being edited, so that the key goes to the editor and not to the
    // grid itself.
    ASSERT_NE(Form->MatrixGrid->OpenEditor(1, 0), nullptr);
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(Form->ColsEdit->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(Shown(), "0 2.5");
    // FData is indexed column first, then row. 2.5 is exact in binary, so comparing for equality
    // works.
    EXPECT_EQ(Form->Calculator().Current().FData[1][0], 2.5L);

    // A spin edit left by Ctrl+Shift+Tab resizes, and the grid keeps Tab.
    Key(Qt::Key_A, Qt::ControlModifier);
    // Replaces the selected "2", giving 3 columns. The resize keeps the old values and fills the
    // new cell with 0.
    Type("3");
    Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(Form->MatrixGrid->hasFocus());
    EXPECT_EQ(Shown(), "0 2.5 0");
    // Row 0, column 2 is the last cell of the grid. Plain Tab wraps from there to column 0 and
    // stays inside, unlike Ctrl+Tab.
    Form->MatrixGrid->setCurrentCell(0, 2);
    Key(Qt::Key_Tab);
    EXPECT_TRUE(Form->MatrixGrid->hasFocus());
    EXPECT_EQ(Form->MatrixGrid->currentColumn(), 0);
}

} // namespace
} // namespace tessarin::testing
