// View > Exact Values in the real window: after Inv the grid shows the
// exact inverse, fitted columns fit the fractions, and the choice is kept.
#include "WindowHarness.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>

using namespace tessarin;
using namespace tessarin::testing;

namespace {

using ExactView = WindowTest;

QAction* ExactItem(TMainForm& Form) {
    return Form.findChild<QAction*>(QStringLiteral("ExactValuesMI"));
}

TEST_F(ExactView, InvShowsTheExactInverseAndTheChoiceIsKept) {
    QAction* Item = ExactItem(*Form);
    ASSERT_NE(Item, nullptr);
    EXPECT_EQ(Item->text(), "&Exact Values");
    EXPECT_TRUE(Item->isCheckable());
    Item->setChecked(false); // as an earlier run may have left it
    QGuiApplication::clipboard()->setText("1\t2\t3\n4\t5\t6\n7\t8\t10\n");
    Form->AutoSizeCB->setChecked(true);
    Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    Click(Form->InvertBtn);
    ASSERT_EQ(Form->MatrixGrid->Cell(0, 0), "-0.666666666666667");
    Item->trigger();
    EXPECT_EQ(Shown(), "-2/3 -4/3 1 / -2/3 11/3 -2 / 1 -2 1");
    {
        TMainForm Next;
        EXPECT_TRUE(ExactItem(Next)->isChecked());
    }
    Item->trigger();
    EXPECT_EQ(Form->MatrixGrid->Cell(0, 0), "-0.666666666666667");
    TMainForm Next;
    EXPECT_FALSE(ExactItem(Next)->isChecked());
}

// Complex and radical entries pasted as text: the cells show the exact
// results of a command, closed forms as the number grammar writes them.
TEST_F(ExactView, ShowsComplexAndRadicalResults) {
    QAction* Item = ExactItem(*Form);
    ASSERT_NE(Item, nullptr);
    Item->setChecked(false);
    Form->AutoSizeCB->setChecked(true);
    const struct {
        const char* Paste;
        const char* Inverse;
    } Cases[] = {
        {"1 i\n-i 2", "2 -i / i 1"},
        {"sqrt(2) 1\n0 1", "sqrt(2)/2 -sqrt(2)/2 / 0 1"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Paste);
        QGuiApplication::clipboard()->setText(QString::fromLatin1(C.Paste));
        Click(Form->ColsEdit);
        Key(Qt::Key_V, Qt::ControlModifier);
        Click(Form->InvertBtn);
        Item->setChecked(true);
        EXPECT_EQ(Shown(), C.Inverse);
        Item->setChecked(false);
    }
}

// Exact texts too long for their cells show the 15 digits; a cell typed
// into takes what was typed, even the "1" it already showed, while the
// untouched cells keep their exact values.
TEST_F(ExactView, ATypedCellTakesTheTypedTextOverItsHiddenExactValue) {
    QAction* Item = ExactItem(*Form);
    ASSERT_NE(Item, nullptr);
    Item->setChecked(true);
    Form->AutoSizeCB->setChecked(true);
    QGuiApplication::clipboard()->setText(QStringLiteral("1/3 3+4i\nsqrt(2) 1"));
    Click(Form->ColsEdit);
    Key(Qt::Key_V, Qt::ControlModifier);
    Click(Form->InvertBtn);
    ASSERT_EQ(Form->MatrixGrid->Cell(1, 1), "1");
    const std::optional<TExactMatrix> Inverse = Form->Calculator().CurrentExact();
    ASSERT_TRUE(Inverse.has_value());
    ASSERT_NE(Inverse->At(1, 1), TExactNumber::Fraction(1, 1));
    ClickCell(1, 1);
    Type(QStringLiteral("1"));
    Click(Form->ColsEdit);
    const std::optional<TExactMatrix> Read = Form->Calculator().CurrentExact();
    ASSERT_TRUE(Read.has_value());
    EXPECT_EQ(Read->At(1, 1).Text(), "1");
    EXPECT_EQ(Read->At(0, 0).Text(), Inverse->At(0, 0).Text());
    Item->setChecked(false);
}

} // namespace
