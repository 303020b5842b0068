// The trust bar: after Det, Adj and Inv the main window says, unasked, when
// the digits it shows cannot be trusted, and never late or for a failure.
#include "WindowHarness.h"

#include "analysis/DecimalRounding.h"
#include "analysis/ShownDigits.h"
#include "app/platform/Settings.h"
#include "app/tools/trust/TrustBar.h"
#include "calculator/Calculator.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using namespace tessarin;
using namespace tessarin::testing;

namespace {

class TrustBar : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Bar = TTrustBar::Of(*Form);
        ASSERT_NE(Bar, nullptr);
        Bar->CheckDigitsItem()->setChecked(true);
    }

    // Types Rows into the grid, row by row.
    void TypeMatrix(const std::vector<std::vector<QString>>& Rows) {
        TypeIntoSpin(Form->ColsEdit, QString::number(Rows[0].size()));
        TypeIntoSpin(Form->RowsEdit, QString::number(Rows.size()));
        ClickCell(0, 0);
        for (const auto& Row : Rows)
            for (const QString& Number : Row) {
                Type(Number);
                Key(Qt::Key_Tab);
            }
        Key(Qt::Key_Escape);
    }

    // Clicks Command and waits for its check; the bar's text, or "" for none.
    QString Check(QWidget* Command) {
        QSignalSpy Checked(Bar, &TTrustBar::Checked);
        Click(Command);
        EXPECT_TRUE(Checked.wait(10000));
        QTest::qWait(0);
        return Bar->Text();
    }

    TTrustBar* Bar = nullptr;
};

const std::vector<std::vector<QString>> SingularDecimals = {
    {"-0.9", "-0.8", "0.4"}, {"-0.1", "-1.9", "0.3"}, {"-1.0", "-2.7", "0.7"}};

TEST_F(TrustBar, SingularDecimalsGiveTheBarForDetAndInv) {
    TypeMatrix(SingularDecimals);
    const QString AfterDet = Check(Form->DeterminantBtn);
    EXPECT_TRUE(AfterDet.contains("singular")) << AfterDet.toStdString();
    EXPECT_EQ(Shown(), "-5.42101086242752E-20"); // the result itself is as before
    // The bar lies over the grid's bottom edge, inside it, covering no control.
    EXPECT_TRUE(Form->MatrixGrid->rect().contains(Bar->geometry()));

    TypeMatrix(SingularDecimals); // an edit: the bar goes
    EXPECT_EQ(Bar->Text(), "");
    EXPECT_TRUE(Check(Form->InvertBtn).contains("singular"));
}

TEST_F(TrustBar, AnIllConditionedInverseNamesItsCorrectDigits) {
    std::vector<std::vector<QString>> Hilbert(6);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            Hilbert[size_t(r)].push_back(QString::number(1.0 / (r + c + 1), 'g', 15));
    TypeMatrix(Hilbert);
    const QString Text = Check(Form->InvertBtn);
    EXPECT_TRUE(Text.startsWith("Inv: only ")) << Text.toStdString();
    EXPECT_TRUE(Text.contains(" of the 15 digits shown are correct (condition number 2.9E7)."))
        << Text.toStdString();
    // Esc on the bar closes it.
    Bar->setFocus();
    QTest::keyClick(Bar, Qt::Key_Escape);
    EXPECT_EQ(Bar->Text(), "");
}

TEST_F(TrustBar, NoBarForGoodDigitsNorForACommandThatFailed) {
    TypeMatrix({{"1", "2"}, {"3", "4"}});
    EXPECT_EQ(Check(Form->InvertBtn), "");

    TypeMatrix({{"1", "2"}, {"2", "4"}});
    TModalCloser Closer;
    QSignalSpy Checked(Bar, &TTrustBar::Checked);
    Click(Form->InvertBtn); // "Floating point division by zero"
    TRY_COMPARE(Closer.Seen.size(), size_t(1));
    QTest::qWait(300);
    EXPECT_EQ(Checked.count(), 0);
    EXPECT_EQ(Bar->Text(), "");
}

// The note of cells read as 0 is about the command's input: the command's
// rewrite of the grid does not take it away, nor does a command that failed;
// the next command does.
TEST_F(TrustBar, TheNoteOfCellsReadAs0OutlivesTheCommand) {
    // As a real click does: the focus moves on the press (the grid is read
    // and the note shown), the command runs on the release.
    const auto PressAndClick = [this](QWidget* Command) {
        Command->setFocus(Qt::MouseFocusReason);
        Click(Command);
    };
    const QString Note = "1 cell is not a number and was read as 0: row 1, column 2 \"k\"";
    TypeMatrix({{"1", "k"}, {"3", "4"}});
    PressAndClick(Form->TransposeBtn);
    TRY_COMPARE(Bar->Text(), Note);
    EXPECT_EQ(Shown(), "1 3 / 0 4");
    Click(Form->ZeroBtn); // reads nothing: the note was the last input's
    EXPECT_EQ(Bar->Text(), "");

    TypeMatrix({{"1", "k"}, {"3", "4"}});
    PressAndClick(Form->DeterminantBtn);
    TRY_COMPARE(Bar->Text(), Note);

    TypeMatrix({{"0", "k"}, {"0", "4"}});
    TModalCloser Closer;
    PressAndClick(Form->InvertBtn); // "Floating point division by zero"
    TRY_COMPARE(Closer.Seen.size(), size_t(1));
    EXPECT_EQ(Bar->Text(), Note);

    Reactivate();
    TypeMatrix({{"1", "2"}, {"3", "4"}}); // an edit: the note goes
    EXPECT_EQ(Bar->Text(), "");
}

TEST_F(TrustBar, ANewerCommandDropsARunningCheck) {
    TypeMatrix(SingularDecimals);
    struct THold {
        std::atomic<bool> Release{false};
        std::atomic<uint64_t> Held{0};
    };
    auto Hold = std::make_shared<THold>();
    Bar->SetJobGate([Hold](uint64_t Job) {
        uint64_t None = 0;
        if (!Hold->Held.compare_exchange_strong(None, Job)) return;
        while (!Hold->Release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    QSignalSpy Checked(Bar, &TTrustBar::Checked);
    Click(Form->DeterminantBtn);
    TRY_VERIFY(Hold->Held != 0);
    Click(Form->ZeroBtn); // before the check has ended
    Hold->Release = true;
    QTest::qWait(300);
    EXPECT_EQ(Checked.count(), 0);
    EXPECT_EQ(Bar->Text(), "");
}

TEST_F(TrustBar, FractionsAreCheckedAgainstTheExactValueTheRegisterCarries) {
    // Typed as fractions, the matrix is not its 15-digit decimals: nearly
    // singular here, exactly singular in the second. The verdict is the exact
    // value's, never the decimals'.
    const std::vector<std::vector<QString>> Nearly = {{"1/3", "1"}, {"1", "3.00000000000001"}};
    TypeMatrix(Nearly);
    TMatrix Read;
    Form->Calculator().Current().CopyTo(Read);
    const QString Text = Check(Form->InvertBtn);
    const std::optional<TExactMatrix>& Carried = Form->Calculator().CurrentExact();
    ASSERT_TRUE(Carried.has_value());
    const TMatrix& Shown = Form->Calculator().Current();
    const int Digits = FewestCorrectDigits(TExactFlint::Rational(*Carried), Shown);
    ASSERT_LT(Digits, TrustedDigitsWanted);
    EXPECT_TRUE(Text.startsWith(Digits == 0 ? QString("Inv: none of the 15 digits")
                                            : QString("Inv: only %1 of the 15 digits").arg(Digits)))
        << Text.toStdString();
    EXPECT_NE(Text.toStdString(),
              ShownDigitsWarning(TAnalysis::TCommand::Inv, Read, CellTexts(Read), Shown, {})
                  .value_or(""));

    TypeMatrix({{"1/3", "1"}, {"1", "3"}});
    const QString Singular = Check(Form->InvertBtn);
    EXPECT_TRUE(Singular.contains("singular")) << Singular.toStdString();
}

TEST_F(TrustBar, CheckDigitsTurnsItOffAndIsKept) {
    QAction* Item = Form->findChild<QAction*>("CheckDigitsMI");
    ASSERT_NE(Item, nullptr);
    EXPECT_EQ(Item->text(), "Check &Digits");
    Item->setChecked(false);
    EXPECT_FALSE(OpenSettings()->value("CheckDigits").toBool());
    TypeMatrix(SingularDecimals);
    Click(Form->DeterminantBtn);
    QTest::qWait(300);
    EXPECT_EQ(Bar->Text(), "");
    Item->setChecked(true);
    EXPECT_TRUE(OpenSettings()->value("CheckDigits").toBool());
}

} // namespace
