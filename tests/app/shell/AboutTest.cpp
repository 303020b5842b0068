// The About box, Help Topics from the menu, and the program icon.
#include "WindowHarness.h"

#include "app/help/HelpEngine.h"
#include "app/help/HelpWindow.h"
#include "app/shell/About.h"
#include "app/shell/ProgramIcon.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>

using namespace tessarin;
using namespace tessarin::testing;

namespace {

// What the About command showed; WhileOpen acts on the open box and must close it.
struct TAboutRun {
    // These defaults stand when no About box became the active modal window, so a caller must
    // check Opened before it trusts the other fields.
    bool Opened = false;
    bool Modal = false;
    QString Title, Version;
    QPoint Centre;
};

// Runs the menu command once and returns a copy of what the box showed. The copy matters because
// the same box is reused and its captions can change afterwards.
TAboutRun RunAbout(TMainForm& Form, const std::function<void(TAboutDlg&)>& WhileOpen) {
    TAboutRun Run;
    // The shot is queued before the command because trigger() does not return until the modal box
    // closes, so it can only fire inside the box's own event loop. The captures by reference rely
    // on that too, as Run and WhileOpen must still exist when it fires.
    QTimer::singleShot(0, [&] {
        auto* Dlg = qobject_cast<TAboutDlg*>(QApplication::activeModalWidget());
        if (!Dlg) return;
        // Headless, a modal box does not take the activation by itself.
        Dlg->activateWindow();
        Run.Opened = QTest::qWaitFor([Dlg] { return QApplication::activeWindow() == Dlg; });
        Run.Modal = Dlg->isModal() && Dlg->windowModality() == Qt::ApplicationModal;
        Run.Title = Dlg->Title->text();
        Run.Version = Dlg->Version->text();
        Run.Centre = Dlg->frameGeometry().center();
        WhileOpen(*Dlg);
        // Closing a box that WhileOpen left open lets trigger() return, so the test fails with a
        // message and does not hang.
        if (Dlg->isVisible()) {
            ADD_FAILURE() << "the About box is still open";
            Dlg->accept();
        }
    });
    Form.About1->trigger();
    return Run;
}

} // namespace

class AboutTest : public WindowTest {};

TEST_F(AboutTest, IsBuiltAsDesigned) {
    TAboutDlg Dlg(Form.get());
    EXPECT_EQ(Dlg.objectName(), "AboutDlg");
    EXPECT_EQ(Dlg.windowTitle(), "About");
    EXPECT_EQ(Dlg.size(), QSize(324, 198));
    EXPECT_EQ(Dlg.minimumSize(), Dlg.maximumSize()) << "the box cannot be resized";
    const Qt::WindowFlags Flags = Dlg.windowFlags();
    // CustomizeWindowHint turns off the default title bar buttons, leaving just the title. The
    // masked check below fails if even one of the listed hints is set.
    EXPECT_TRUE(Flags & Qt::CustomizeWindowHint);
    EXPECT_TRUE(Flags & Qt::WindowTitleHint);
    EXPECT_FALSE(Flags & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));

    // Each place is x, y, width and height in the box's own coordinates. OKBtn, for example, ends
    // 25 pixels short of the right edge: 324 - 228 - 71.
    const struct {
        QWidget* Control;
        const char* Name;
        QRect Place;
    } Components[] = {
        {Dlg.OKBtn, "OKBtn", {228, 161, 71, 24}},    {Dlg.Image1, "Image1", {13, 20, 32, 32}},
        {Dlg.Title, "Title", {59, 13, 221, 16}},     {Dlg.Version, "Version", {59, 33, 221, 16}},
        {Dlg.Licence, "Licence", {59, 53, 221, 16}},
    };
    for (const auto& C : Components) {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(C.Control->objectName(), C.Name);
        EXPECT_EQ(C.Control->geometry(), C.Place) << C.Name;
    }
    EXPECT_EQ(Dlg.OKBtn->text(), "OK");
    EXPECT_TRUE(Dlg.OKBtn->isDefault());
    // The captions must not take the focus, so that it rests on OK, as OkAndEscCloseIt expects.
    EXPECT_EQ(Dlg.Title->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(Dlg.Version->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(Dlg.Licence->text(), "Licence: GPL-3.0-or-later");
    EXPECT_EQ(Dlg.Image1->pixmap().toImage(), ProgramPicture(32).toImage());
}

TEST_F(AboutTest, TheIconHoldsBothDesignedSizesIn16Colours) {
    for (const int Size : {16, 32}) {
        // A single known pixel format makes equal colours equal numbers, so the set below counts
        // real colours.
        const QImage Picture =
            ProgramPicture(Size).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(Picture.size(), QSize(Size, Size));
        QSet<QRgb> Colours;
        // Fully transparent pixels are left out, as they would otherwise count as a colour of the
        // picture. The lower bound of 3 catches a blank or one-colour picture.
        for (int Y = 0; Y < Size; ++Y)
            for (int X = 0; X < Size; ++X)
                if (qAlpha(Picture.pixel(X, Y)) != 0) Colours.insert(Picture.pixel(X, Y));
        EXPECT_GE(Colours.size(), 3);
        EXPECT_LE(Colours.size(), 16);
    }
    const QList<QSize> Sizes = ProgramIcon().availableSizes();
    EXPECT_TRUE(Sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(Sizes.contains(QSize(32, 32)));
}

TEST_F(AboutTest, ShowsTitleAndVersionEveryTimeModallyAndCentred) {
    // Made is the box the command will show, so text written to it here is what the command has to
    // replace.
    TAboutDlg& Made = TAboutDlg::Of(Form.get());
    EXPECT_EQ(&TAboutDlg::Of(Form.get()), &Made) << "one About box, reused";
    EXPECT_EQ(Made.Title->text(), "Title") << "designed captions until the command sets them";
    const QPoint ScreenCentre = Form->screen()->availableGeometry().center();

    for (int Time = 0; Time < 2; ++Time) {
        // The stale captions prove that each run sets both texts again, not just the first run.
        Made.Title->setText("stale");
        Made.Version->setText("stale");
        const TAboutRun Run =
            RunAbout(*Form, [](TAboutDlg& Dlg) { QTest::keyClick(&Dlg, Qt::Key_Return); });
        ASSERT_TRUE(Run.Opened);
        EXPECT_TRUE(Run.Modal);
        EXPECT_EQ(Run.Title, "Tessarin");
        EXPECT_EQ(Run.Version, "V1.1.1");
        // Within the frame's width: the first showing does not know the frame yet.
        EXPECT_LE(std::abs(Run.Centre.x() - ScreenCentre.x()), 3);
        EXPECT_LE(std::abs(Run.Centre.y() - ScreenCentre.y()), 3);
        Reactivate();
        // The move of 40 and 30 pixels is far beyond the tolerance of 3, so a box centred on the
        // window would fail in at least one of the two rounds.
        Form->move(Form->pos() + QPoint(40, 30)); // the box follows the screen, not the window
    }
    EXPECT_EQ(Form->findChildren<TAboutDlg*>().size(), 1);
}

TEST_F(AboutTest, OkAndEscCloseIt) {
    struct Case {
        const char* How;
        std::function<void(TAboutDlg&)> Act;
    };
    // Enter and Esc go to whichever control has the focus, while Space and the click go straight
    // to the button. The first two therefore also depend on where the focus is when the box opens.
    const Case Cases[] = {
        {"Enter", [](TAboutDlg&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter); }},
        {"Space", [](TAboutDlg& D) { QTest::keyClick(D.OKBtn, Qt::Key_Space); }},
        {"click", [](TAboutDlg& D) { QTest::mouseClick(D.OKBtn, Qt::LeftButton); }},
        {"Esc", [](TAboutDlg&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.How);
        bool Focused = false;
        // The focus is read before the action, because the action closes the box.
        const TAboutRun Run = RunAbout(*Form, [&](TAboutDlg& D) {
            Focused = D.OKBtn->hasFocus();
            C.Act(D);
        });
        EXPECT_TRUE(Run.Opened);
        EXPECT_TRUE(Focused);
        // Esc must give Accepted as well, though a plain QDialog answers it with Rejected. The
        // result can still be read after closing because Of() returns the same box.
        EXPECT_EQ(TAboutDlg::Of(Form.get()).result(), QDialog::Accepted);
        Reactivate();
    }
}

TEST_F(AboutTest, HelpTopicsNamesTheHelpFileAndOpensItsContents) {
    // The test program's folder holds a copy of the help file, as the
    // program's folder does.
    SetApplicationHelpFile(QString());
    Form->HelpTopics1->trigger();
    EXPECT_EQ(ApplicationHelpFile(), "TESSARIN.HLP");
    auto* Help = Form->findChild<THelpWindow*>();
    ASSERT_NE(Help, nullptr);
    EXPECT_TRUE(Help->isVisible());
    EXPECT_EQ(Help->CurrentTopic(), "welcome");
    // Lower bounds, not exact counts, let the help file grow without breaking this test.
    EXPECT_GT(Help->Contents->topLevelItemCount(), 3);
    EXPECT_GT(Help->Index->count(), 50);
}

TEST_F(AboutTest, ClosingTheMainWindowEndsTheProgramWhileHelpIsOpen) {
    Form->HelpTopics1->trigger();
    auto* Help = Form->findChild<THelpWindow*>();
    ASSERT_NE(Help, nullptr);
    ASSERT_TRUE(Help->isVisible());
    // The program's own event loop, ended only by the last window closing.
    bool TimedOut = false;
    // The close is queued so that it happens inside exec() below. Closing the window before the
    // loop starts would leave nothing to end the loop.
    QTimer::singleShot(0, Form.get(), [&] { Form->close(); });
    QTimer Guard;
    Guard.setSingleShot(true);
    // If the open help window keeps the loop alive, this guard ends it after three seconds and
    // records the fact, so the test fails instead of hanging.
    QObject::connect(&Guard, &QTimer::timeout, [&] {
        TimedOut = true;
        QApplication::quit();
    });
    Guard.start(3000);
    QApplication::exec();
    EXPECT_FALSE(TimedOut) << "the help window kept the program running";
}
