#include "app/platform/ScreenFit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace tessarin {

namespace {

// QT_LOGGING_RULES="tessarin.screenfit.debug=true" follows the fitting.
Q_LOGGING_CATEGORY(FitLog, "tessarin.screenfit", QtWarningMsg)

// One axis of FitOnScreen: the start and length of the client part, given the
// frame before (Lead) and after (Trail) it and the room's start and length.
void FitAxis(int& Start, int& Length, int Lead, int Trail, int RoomStart, int RoomLength,
             int MinLength) {
    if (Lead + Length + Trail > RoomLength) Length = std::max(MinLength, RoomLength - Lead - Trail);
    const int Outer = Lead + Length + Trail;
    const int OuterStart =
        std::max(RoomStart, std::min(Start - Lead, RoomStart + RoomLength - Outer));
    Start = OuterStart + Lead;
}

QMargins FrameOf(const QWidget* Window) {
    const QRect Outer = Window->frameGeometry();
    const QRect Inner = Window->geometry();
    return {Inner.left() - Outer.left(), Inner.top() - Outer.top(), Outer.right() - Inner.right(),
            Outer.bottom() - Inner.bottom()};
}

// Watches its window for the first showing and for the frame's arrival.
//
// The place asked for is the frame's top-left corner, as QWidget::move gives
// it before the window exists. Under a reparenting window manager the frame
// is known only some time after the window is mapped, and no Move or Resize
// need come with it (the window manager may keep the client where it was),
// so besides those events a short poll looks for it.
class TScreenFit : public QObject {
public:
    explicit TScreenFit(QWidget* Window)
        : QObject(Window), FWindow(Window), FCorner(Window->frameGeometry().topLeft()),
          FSize(Window->size()) {
        Window->installEventFilter(this);
        FPoll.setInterval(PollInterval);
        connect(&FPoll, &QTimer::timeout, this, [this] {
            if (FrameArrived() || ++FPolls >= MaxPolls) FPoll.stop();
        });
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Watched != FWindow) return false;
        switch (Event->type()) {
        case QEvent::Show:
            if (!FShown) {
                FShown = true;
                Fit();
                if (!FFrameKnown) FPoll.start();
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
            qCDebug(FitLog) << FWindow->objectName() << Event->type() << FWindow->geometry()
                            << FWindow->frameGeometry();
            if (FrameArrived()) FPoll.stop();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The window manager frames within a few hundred milliseconds; a window
    // still without a frame after three seconds keeps the allowance's place.
    static constexpr int PollInterval = 50;
    static constexpr int MaxPolls = 60;

    // Fits the window again the first time its real frame is seen.
    bool FrameArrived() {
        if (!FShown || FFrameKnown) return FFrameKnown;
        if (!IsFrame(FrameOf(FWindow))) return false;
        Fit();
        return true;
    }

    // While the window manager reparents, Qt briefly reports the window at
    // (0, 0) inside a 1 x 1 frame: margins below zero are no frame. Fitting
    // with them put the window back at its designed place, off the bottom of
    // a 1366 x 768 screen.
    static bool IsFrame(const QMargins& Frame) {
        return !Frame.isNull() && Frame.left() >= 0 && Frame.top() >= 0 && Frame.right() >= 0 &&
               Frame.bottom() >= 0;
    }

    void Fit() {
        const QMargins Real = FrameOf(FWindow);
        FFrameKnown = IsFrame(Real);
        const bool Framed = !(FWindow->windowFlags() & Qt::FramelessWindowHint);
        const QMargins Frame = FFrameKnown ? Real : Framed ? FrameAllowance : QMargins();
        const QRect Wanted(FCorner + QPoint(Frame.left(), Frame.top()), FSize);
        const QScreen* Screen = QGuiApplication::screenAt(Wanted.center());
        if (!Screen) Screen = FWindow->screen();
        if (!Screen) return;
        const QSize Min = FWindow->minimumSizeHint().expandedTo(FWindow->minimumSize());
        const QRect Place = FitOnScreen(Wanted, Frame, Screen->availableGeometry(), Min);
        qCDebug(FitLog) << FWindow->objectName() << "fit" << Frame << Wanted << "->" << Place
                        << "from" << FWindow->geometry();
        if (Place != FWindow->geometry()) FWindow->setGeometry(Place);
    }

    QWidget* FWindow;
    QPoint FCorner; // where the frame's top-left corner was asked to go
    QSize FSize;
    QTimer FPoll;
    int FPolls = 0;
    bool FShown = false;
    bool FFrameKnown = false;
};

} // namespace

QRect FitOnScreen(const QRect& Client, const QMargins& Frame, const QRect& Room,
                  const QSize& MinClient) {
    int Left = Client.left(), Top = Client.top();
    int Width = Client.width(), Height = Client.height();
    FitAxis(Left, Width, Frame.left(), Frame.right(), Room.left(), Room.width(), MinClient.width());
    FitAxis(Top, Height, Frame.top(), Frame.bottom(), Room.top(), Room.height(),
            MinClient.height());
    return {Left, Top, Width, Height};
}

void KeepOnScreen(QWidget* Window) {
    new TScreenFit(Window);
}

} // namespace tessarin

namespace tessarin {

QRect BesidePlace(const QRect& Main, const QSize& Size, const QSize& MinSize, const QRect& Room,
                  const std::vector<QRect>& Taken) {
    constexpr int Gap = 8;
    const auto Free = [&](const QRect& Place) {
        return std::none_of(Taken.begin(), Taken.end(),
                            [&](const QRect& Other) { return Other.intersects(Place); });
    };
    // The room on each side of Main, in the order they are tried.
    const QRect Sides[] = {
        QRect(QPoint(Main.right() + 1 + Gap, Room.top()), Room.bottomRight()),
        QRect(Room.topLeft(), QPoint(Main.left() - Gap - 1, Room.bottom())),
        QRect(QPoint(Room.left(), Main.bottom() + 1 + Gap), Room.bottomRight()),
        QRect(Room.topLeft(), QPoint(Room.right(), Main.top() - Gap - 1)),
    };
    // A window of Want on Side: next to Main, aligned with its top (left and
    // right) or left edge (above and below), kept within Side.
    const auto On = [&](int Index, const QSize& Want) {
        const QRect& Side = Sides[Index];
        const int X = Index == 1   ? Side.right() + 1 - Want.width()
                      : Index == 0 ? Side.left()
                                   : std::min(Main.left(), Side.right() + 1 - Want.width());
        const int Y = Index == 3   ? Side.bottom() + 1 - Want.height()
                      : Index == 2 ? Side.top()
                                   : std::min(Main.top(), Side.bottom() + 1 - Want.height());
        return QRect(QPoint(std::max(Side.left(), X), std::max(Side.top(), Y)), Want);
    };
    for (int i = 0; i < 4; ++i)
        if (Sides[i].width() >= Size.width() && Sides[i].height() >= Size.height() &&
            Free(On(i, Size)))
            return On(i, Size);
    // No side has room for all of it: the side that keeps most of it.
    std::optional<QRect> Best;
    for (int i = 0; i < 4; ++i) {
        const QSize Fits = Size.boundedTo(Sides[i].size());
        if (Fits.width() < MinSize.width() || Fits.height() < MinSize.height()) continue;
        const QRect Place = On(i, Fits);
        if (Free(Place) &&
            (!Best || Place.width() * Place.height() > Best->width() * Best->height()))
            Best = Place;
    }
    if (Best) return *Best;

    // Nowhere beside Main: over it, but clear of the other tool windows.
    const QPoint Beside[] = {
        {Main.right() + 1 + Gap, Main.top()},
        {Main.left() - Gap - Size.width(), Main.top()},
        {Main.left(), Main.bottom() + 1 + Gap},
        {Main.left(), Main.top() - Gap - Size.height()},
    };
    auto IntoRoom = [&](QPoint Corner) {
        return QRect(
            QPoint(std::max(Room.left(), std::min(Corner.x(), Room.right() + 1 - Size.width())),
                   std::max(Room.top(), std::min(Corner.y(), Room.bottom() + 1 - Size.height()))),
            Size);
    };
    for (const QPoint& Corner : Beside)
        if (Free(IntoRoom(Corner))) return IntoRoom(Corner);
    const QPoint Corners[] = {Room.topLeft(), Room.topRight(), Room.bottomLeft(),
                              Room.bottomRight()};
    for (const QPoint& Corner : Corners)
        if (Free(IntoRoom(Corner))) return IntoRoom(Corner);
    return IntoRoom(Beside[0]);
}

void PlaceBeside(QWidget* Window, const QWidget* Main) {
    const QScreen* Screen = Main->screen();
    if (Screen) {
        std::vector<QRect> Taken;
        for (const QWidget* Other : Main->findChildren<QWidget*>())
            if (Other != Window && Other->isWindow() && Other->isVisible())
                Taken.push_back(Other->frameGeometry());
        // Until the window manager has framed it, a window's frame is its
        // client area grown by the allowance.
        const QSize Frame = Window->size().grownBy(FrameAllowance);
        const QSize MinFrame =
            Window->minimumSizeHint().expandedTo(Window->minimumSize()).grownBy(FrameAllowance);
        const QRect Place =
            BesidePlace(Main->frameGeometry(), Frame, MinFrame, Screen->availableGeometry(), Taken);
        if (Place.size() != Frame) Window->resize(Place.size().shrunkBy(FrameAllowance));
        Window->move(Place.topLeft());
    }
    KeepOnScreen(Window);
}

} // namespace tessarin
