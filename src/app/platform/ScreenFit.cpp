#include "app/platform/ScreenFit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace tessarin {

namespace {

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
class TScreenFit : public QObject {
public:
    explicit TScreenFit(QWidget* Window)
        : QObject(Window), FWindow(Window), FWanted(Window->geometry()) {
        Window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Watched != FWindow) return false;
        switch (Event->type()) {
        case QEvent::Show:
            if (!FShown) {
                FShown = true;
                Fit();
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (FShown && !FFrameKnown && !FrameOf(FWindow).isNull()) Fit();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void Fit() {
        const QMargins Real = FrameOf(FWindow);
        FFrameKnown = !Real.isNull();
        const bool Framed = !(FWindow->windowFlags() & Qt::FramelessWindowHint);
        const QMargins Frame = FFrameKnown || !Framed ? Real : FrameAllowance;
        const QScreen* Screen = QGuiApplication::screenAt(FWanted.center());
        if (!Screen) Screen = FWindow->screen();
        if (!Screen) return;
        const QSize Min = FWindow->minimumSizeHint().expandedTo(FWindow->minimumSize());
        const QRect Place = FitOnScreen(FWanted, Frame, Screen->availableGeometry(), Min);
        if (Place != FWindow->geometry()) FWindow->setGeometry(Place);
    }

    QWidget* FWindow;
    QRect FWanted;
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

QPoint BesidePlace(const QRect& Main, const QSize& Size, const QRect& Room,
                   const std::vector<QRect>& Taken) {
    constexpr int Gap = 8;
    const QPoint Candidates[] = {
        {Main.right() + 1 + Gap, Main.top()},
        {Main.left() - Gap - Size.width(), Main.top()},
        {Main.left(), Main.bottom() + 1 + Gap},
        {Main.left(), Main.top() - Gap - Size.height()},
    };
    for (const QPoint& Corner : Candidates) {
        const QRect Place(Corner, Size);
        if (!Room.contains(Place)) continue;
        if (std::none_of(Taken.begin(), Taken.end(),
                         [&](const QRect& Other) { return Other.intersects(Place); }))
            return Corner;
    }
    const QPoint Right = Candidates[0];
    return {std::max(Room.left(), std::min(Right.x(), Room.right() + 1 - Size.width())),
            std::max(Room.top(), std::min(Right.y(), Room.bottom() + 1 - Size.height()))};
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
        const QPoint Corner =
            BesidePlace(Main->frameGeometry(), Frame, Screen->availableGeometry(), Taken);
        Window->move(Corner);
    }
    KeepOnScreen(Window);
}

} // namespace tessarin
