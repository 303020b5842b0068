// What a desktop user reaches for without thinking: F1, a window that fits
// the screen, cell tooltips, a selection that shows where the focus is, and
// legible colours in a dark theme.
#include "WindowHarness.h"

#include "app/help/HelpEngine.h"
#include "app/help/HelpWindow.h"
#include "app/platform/ScreenFit.h"

#include <QHelpEvent>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QToolTip>

#include <cmath>
#include <map>
#include <vector>

using namespace tessarin;
using namespace tessarin::testing;

namespace {

// Rectangles are compared as text so that a failed check prints readable numbers, such as "(109,
// 213, 687 x 383)".
std::string Text(const QRect& R) {
    return QStringLiteral("(%1, %2, %3 x %4)")
        .arg(R.left())
        .arg(R.top())
        .arg(R.width())
        .arg(R.height())
        .toStdString();
}

// The relative luminance and contrast ratio of the accessibility guidelines.
double Luminance(const QColor& C) {
    // Turns a channel of 0 to 255 into linear light. Values up to 10 take the straight branch (10
    // / 255 is about 0.0392), and 11 and above take the power curve.
    const auto Channel = [](int V) {
        const double S = V / 255.0;
        return S <= 0.03928 ? S / 12.92 : std::pow((S + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * Channel(C.red()) + 0.7152 * Channel(C.green()) + 0.0722 * Channel(C.blue());
}

// The order of the colours does not matter, as the lighter one always goes on top. Black and white
// give 1.05 / 0.05 = 21, and two equal colours give 1.
double Contrast(const QColor& A, const QColor& B) {
    const double La = Luminance(A), Lb = Luminance(B);
    return (std::max(La, Lb) + 0.05) / (std::min(La, Lb) + 0.05);
}

// The contrast of the text in Image: the background is its commonest colour,
// the text the pixel that differs most from it.
double TextContrast(const QImage& Image) {
    // Forcing the alpha bits on makes pixels that differ only in alpha count as one colour.
    std::map<QRgb, int> Counts;
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X)
            ++Counts[Image.pixel(X, Y) | 0xff000000u];
    // Most starts below zero so that the first colour is always taken. On a tie the lower colour
    // value wins, since the map is walked in rising order and only a greater count replaces the
    // choice.
    QRgb Background = 0;
    int Most = -1;
    for (const auto& [Colour, Count] : Counts)
        if (Count > Most) Background = Colour, Most = Count;
    // An image of one colour, or an empty one, keeps the ratio 1, which fails a legibility check
    // as it should.
    double Best = 1.0;
    for (const auto& [Colour, Count] : Counts)
        Best = std::max(Best, Contrast(QColor(Background), QColor(Colour)));
    return Best;
}

// What a dark desktop theme gives.
QPalette DarkPalette() {
    // This form of setColor fills the active, inactive and disabled groups alike, so captions are
    // meant to stay light in each state. Light on Window gives a contrast of about 11.
    QPalette P;
    const QColor Window(45, 45, 48), Base(30, 30, 32), Light(230, 230, 230);
    for (auto Role : {QPalette::Window, QPalette::Button, QPalette::AlternateBase})
        P.setColor(Role, Window);
    P.setColor(QPalette::Base, Base);
    for (auto Role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text,
                      QPalette::ToolTipText, QPalette::BrightText})
        P.setColor(Role, Light);
    P.setColor(QPalette::ToolTipBase, Base);
    P.setColor(QPalette::Light, Window.lighter(150));
    P.setColor(QPalette::Midlight, Window.lighter(125));
    P.setColor(QPalette::Mid, Window.darker(120));
    P.setColor(QPalette::Dark, Window.darker(150));
    P.setColor(QPalette::Shadow, Qt::black);
    P.setColor(QPalette::Highlight, QColor(42, 130, 218));
    P.setColor(QPalette::HighlightedText, Qt::white);
    P.setColor(QPalette::PlaceholderText, QColor(150, 150, 150));
    return P;
}

} // namespace

// Client is the window without its frame and Room is the usable part of the screen. FitOnScreen
// must move the client so that the client plus its frame lies inside Room, shrink it only when it
// is too large, and never go below Min.
TEST(ScreenFit, KeepsTheWholeFramedWindowOnScreen) {
    const QMargins Frame(4, 30, 4, 4);
    const QSize Min(300, 280);
    struct Case {
        const char* Name;
        QRect Client, Room;
        QMargins Frame;
        QRect Expected;
    };
    // On 800 x 600 the right edge allows x = 800 - 4 - 687 = 109, and the bottom allows y = 600 -
    // 4 - 383 = 213. On 1366 x 768 the width already fits, so x stays at 432 and only y moves, to
    // 768 - 4 - 383 = 381.
    const QRect Designed(432, 523, 687, 383);
    const Case Cases[] = {
        // The title bar counts: the bottom of the frame meets the screen's.
        {"800 x 600", Designed, {0, 0, 800, 600}, Frame, {109, 213, 687, 383}},
        {"1366 x 768", Designed, {0, 0, 1366, 768}, Frame, {432, 381, 687, 383}},
        {"1366 x 768 with a panel at the top",
         Designed,
         {0, 27, 1366, 741},
         Frame,
         {432, 381, 687, 383}},
        {"1280 x 1024: the designed place", Designed, {0, 0, 1280, 1024}, Frame, Designed},
        {"no frame", Designed, {0, 0, 800, 600}, {}, {113, 217, 687, 383}},
        {"second screen to the right",
         {1400, 100, 687, 383},
         {1366, 0, 800, 600},
         Frame,
         {1400, 100, 687, 383}},
        {"above the screen", {432, -50, 687, 383}, {0, 0, 1366, 768}, Frame, {432, 30, 687, 383}},
        {"larger than the screen shrinks",
         {0, 0, 900, 700},
         {0, 0, 800, 600},
         Frame,
         {4, 30, 792, 566}},
        {"never below its least size",
         {0, 0, 687, 383},
         {0, 0, 200, 200},
         Frame,
         {4, 30, 300, 280}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        const QRect Placed = FitOnScreen(C.Client, C.Frame, C.Room, Min);
        EXPECT_EQ(Text(Placed), Text(C.Expected));
        // The framed window can only be inside the room if its least width fits. In the last case
        // 300 + 4 + 4 = 308 exceeds 200, so the least size wins, the window overhangs and this
        // check is skipped.
        if (Min.width() + C.Frame.left() + C.Frame.right() <= C.Room.width()) {
            EXPECT_TRUE(C.Room.contains(Placed.marginsAdded(C.Frame)));
        }
    }
}

// Tool windows open beside the main window, never over it while the screen
// has room beside it: smaller where the room is. Only a screen without room
// even for their least size puts them over it, and never over each other.
TEST(ScreenFit, PutsAToolWindowBesideTheMainWindow) {
    const QRect Room(0, 0, 1366, 768);
    struct Case {
        const char* Name;
        QRect Main;
        QSize Size, Min;
        std::vector<QRect> Taken;
        QRect Expected;
    };
    // The expected places leave a gap of 8 pixels. The main window ends at x = 500 + 400 = 900, so
    // a tool window on the right starts at 908, and one 300 wide on the left starts at 500 - 8 -
    // 300 = 192.
    const QRect SmallMain(500, 100, 400, 300);
    // The left side offers 427 - 8 = 419 pixels of width and the right only 1366 - 1124 - 8 = 234,
    // so a window 570 wide goes left, narrowed to 419. Its height of 648 stays, with its top
    // raised to 768 - 648 = 120. Above there is a height of 358 - 8 = 350, which is why 368 is
    // lowered to 350.
    const QRect FittedMain(427, 358, 697, 410); // the designed window on 1366 x 768
    const QSize Small(200, 200);
    // With a least size of 500 x 500 no side has room, so the window keeps its full size and is
    // moved into the screen: 1366 - 570 = 796. If that would cover another tool window, the left
    // is tried, and if nothing is free the place on the right is used after all.
    const Case Cases[] = {
        {"right", SmallMain, {300, 300}, Small, {}, {908, 100, 300, 300}},
        {"left of one on the right",
         SmallMain,
         {300, 300},
         Small,
         {{908, 100, 300, 300}},
         {192, 100, 300, 300}},
        {"below", {100, 100, 1200, 300}, {300, 300}, Small, {}, {100, 408, 300, 300}},
        {"no room for all: left, narrowed", FittedMain, {570, 648}, Small, {}, {0, 120, 419, 648}},
        {"then above, lowered",
         FittedMain,
         {430, 368},
         Small,
         {{0, 120, 419, 648}},
         {427, 0, 430, 350}},
        {"no room even for the least: moved in",
         FittedMain,
         {570, 648},
         {500, 500},
         {},
         {796, 120, 570, 648}},
        {"clear of the other the other way",
         FittedMain,
         {570, 648},
         {500, 500},
         {{936, 358, 430, 368}},
         {0, 120, 570, 648}},
        {"nothing free: right, moved in",
         FittedMain,
         {1366, 768},
         {1366, 768},
         {{0, 0, 10, 10}},
         {0, 0, 1366, 768}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        const QRect Place = BesidePlace(C.Main, C.Size, C.Min, Room, C.Taken);
        EXPECT_EQ(Text(Place), Text(C.Expected));
        // A window is made smaller only to stay clear of the main one. One that kept its full size
        // may lie over it, as in the cases with no room, so those are not checked here.
        if (Place.size() != C.Size) {
            EXPECT_FALSE(Place.intersects(C.Main));
        }
    }
}

TEST_F(WindowTest, OpensWhollyOnTheScreen) {
    // The offscreen screen is smaller than the designed place needs.
    const QRect Room = Form->screen()->availableGeometry();
    // Without a window manager the frame is never known; the allowance stands for it.
    const QRect Outer = Form->frameGeometry() != Form->geometry()
                            ? Form->frameGeometry()
                            : Form->geometry().marginsAdded(FrameAllowance);
    EXPECT_TRUE(Room.contains(Outer)) << Text(Outer) << " on " << Text(Room);
}

class ContextHelp : public WindowTest {
protected:
    // Returns null when there is no help window or when it is hidden, so a window left over from
    // an earlier key press does not count as an answer.
    THelpWindow* PressF1() {
        Key(Qt::Key_F1);
        auto* Help = Form->findChild<THelpWindow*>();
        return Help && Help->isVisible() ? Help : nullptr;
    }
};

TEST_F(ContextHelp, OpensTheTopicOfTheFocusedControl) {
    struct Case {
        const char* Name;
        std::function<void()> Focus;
        const char* Topic;
    };
    // The cell case leaves an editor open with "12" typed in it, and the check after the loop
    // depends on that, so nothing that changes the cell may follow it.
    const Case Cases[] = {
        {"a button", [&] { Form->InvertBtn->setFocus(); }, "inverse"},
        {"the other Mult", [&] { Form->SMultBtn->setFocus(); }, "scalarops"},
        {"a spin edit", [&] { Click(Form->RowsEdit); }, "sizes"},
        {"a cell being edited",
         [&] {
             ClickCell(0, 0);
             Type("12");
             // An ASSERT leaves only this lambda, not the whole test. The loop would still press
             // F1 afterwards.
             ASSERT_NE(Form->MatrixGrid->OpenEditor(0, 0), nullptr);
         },
         "entering"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        C.Focus();
        THelpWindow* Help = PressF1();
        ASSERT_NE(Help, nullptr);
        EXPECT_EQ(Help->CurrentTopic(), C.Topic);
        EXPECT_EQ(ApplicationHelpFile(), "TESSARIN.HLP");
        // The help window is closed before the next round, so each case has to open it anew.
        Help->close();
        Reactivate();
    }
    // The edit went on undisturbed.
    EXPECT_EQ(Form->MatrixGrid->Cell(0, 0), "12");
}

TEST_F(WindowTest, CellTooltipShowsPlaceAndWholeValue) {
    // Three columns and two rows make (2, 1) the last cell. Indexes here count from 0 with the
    // column first, while the tooltip counts from 1 with the row first.
    TypeIntoSpin(Form->ColsEdit, "3");
    TypeIntoSpin(Form->RowsEdit, "2");
    ClickCell(2, 1);
    Type("-2");
    Click(Form->ZeroBtn); // reads the grid; Zero then clears it
    ClickCell(2, 1);
    Type("-0.666666666666667");
    Click(Form->AutoSizeCB);
    TMatrixGrid* Grid = Form->MatrixGrid;
    const auto TipAt = [&](int ACol, int ARow) {
        // The model takes the row first, the reverse of TipAt's own order.
        const QPoint At = Grid->visualRect(Grid->model()->index(ARow, ACol)).center();
        QHelpEvent Event(QEvent::ToolTip, At, Grid->viewport()->mapToGlobal(At));
        // The event is sent straight to the viewport, so the test need not rest the mouse there
        // and wait for the tooltip delay.
        QApplication::sendEvent(Grid->viewport(), &Event);
        return QToolTip::text();
    };
    EXPECT_EQ(TipAt(2, 1), "Row 2, column 3: -0.666666666666667");
    EXPECT_EQ(TipAt(0, 0), "Row 1, column 1: 0");
    QToolTip::hideText();
}

TEST_F(WindowTest, SelectionLooksInactiveWithoutTheFocus) {
    TMatrixGrid* Grid = Form->MatrixGrid;
    const auto CellColour = [&] {
        const QRect Cell = Grid->visualRect(Grid->model()->index(0, 0));
        // The sample lies near the cell's corner, and both calls read the same spot, so the two
        // colours can be compared.
        return Grid->viewport()->grab(Cell).toImage().pixelColor(4, 4);
    };
    ClickCell(0, 0);
    ASSERT_TRUE(Grid->hasFocus());
    const QColor Focused = CellColour();
    Click(Form->TotalBtn);
    ASSERT_FALSE(Grid->hasFocus());
    const QColor Unfocused = CellColour();
    // The style may shade the colour a little.
    const auto Near = [](const QColor& A, const QColor& B) {
        return std::abs(A.red() - B.red()) + std::abs(A.green() - B.green()) +
                   std::abs(A.blue() - B.blue()) <=
               24;
    };
    const QPalette& Colours = Grid->palette();
    EXPECT_TRUE(Near(Focused, Colours.color(QPalette::Active, QPalette::Highlight)))
        << Focused.name().toStdString();
    EXPECT_TRUE(Near(Unfocused, Colours.color(QPalette::Inactive, QPalette::Highlight)))
        << Unfocused.name().toStdString();
    // Without this, a palette whose active and inactive highlights were alike would pass both
    // checks above.
    EXPECT_FALSE(Near(Focused, Unfocused));
}

TEST_F(WindowTest, EveryCaptionIsLegibleInADarkTheme) {
    // The palette belongs to the whole application, so it is kept here and put back at the end for
    // the tests that follow.
    const QPalette Saved = QApplication::palette();
    QApplication::setPalette(DarkPalette());
    Click(Form->MAddBtn); // the status panel shows "Matrix add"
    ASSERT_EQ(Status(), "Matrix add");
    // One picture of the whole form serves all captions, so each is judged on the background it is
    // really drawn on.
    const QImage Window = Form->grab().toImage();
    const auto Shot = [&](QWidget* Control, QRect Part = {}) {
        // Without a Part the whole control is taken. The three pixels cut from each side keep
        // borders out, whose contrast could otherwise pass for that of the text.
        if (Part.isNull()) Part = Control->rect();
        const QRect InForm(Control->mapTo(Form.get(), Part.topLeft()), Part.size());
        return Window.copy(InForm.marginsRemoved({3, 3, 3, 3}));
    };
    TMatrixGrid* Grid = Form->MatrixGrid;
    const std::pair<const char*, QImage> Captions[] = {
        {"Clear", Shot(Form->ClearBtn)},
        {"Total", Shot(Form->TotalBtn)},
        {"Det", Shot(Form->DeterminantBtn)},
        {"Cols:", Shot(Form->StaticText1)},
        {"Auto Size", Shot(Form->AutoSizeCB)},
        {"status panel", Shot(Form->StatusBar)},
        {"cell", Shot(Grid->viewport(), Grid->visualRect(Grid->model()->index(0, 0)))},
        {"spin edit", Shot(Form->ColsEdit)},
    };
    for (const auto& [Name, Image] : Captions) {
        SCOPED_TRACE(Name);
        // The accessibility guidelines ask for at least 4.5 for text of normal size.
        EXPECT_GE(TextContrast(Image), 4.5);
    }
    QApplication::setPalette(Saved);
}
