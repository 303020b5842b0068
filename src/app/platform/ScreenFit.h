// Keeps a top-level window, its frame and title bar included, on its screen.
//
// A window is placed where it was designed to be, but that place, or even
// its size, may not suit a small screen (the designed place runs off any
// screen below about 1280 x 1024). The window manager draws the frame and
// title bar and tells their size only after the window is shown; until then
// an allowance stands for them, and the window is fitted again, once, when
// the real frame is known.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

namespace tessarin {

// Stands for the frame and title bar until the window manager reports them:
// as large as the common desktops draw them.
inline constexpr QMargins FrameAllowance{8, 40, 8, 8};

// Where a window's client area Client goes so that Client grown by Frame lies
// inside Room (a screen's available area). A window that fits stays where it
// is; one that runs off is moved in; one larger than Room first shrinks, not
// below MinClient, and then starts at Room's top-left. Examples, Room
// (0, 0, 800 x 600) and Frame (4, 30, 4, 4):
//   Client (432, 523, 695 x 383) -> (101, 183, 695 x 383)   moved up and left
//   Client (20, 60, 695 x 383)   -> unchanged                 it fits
//   Client (0, 0, 900 x 700)     -> (4, 30, 792 x 566)        shrunk to the room
QRect FitOnScreen(const QRect& Client, const QMargins& Frame, const QRect& Room,
                  const QSize& MinClient);

// Where a tool window whose frame is Size goes beside the main window's frame
// Main, never over it while the screen has room: the first of right of Main,
// left of Main, below Main and above Main (each aligned with Main's top or
// left edge, clamped into Room, and 8 pixels apart) that lies inside Room and
// overlaps none of Taken. Where no side has room for the whole window, the
// side that keeps most of it (by area), the window shrunk to the room there
// but not below MinSize. Only where no side has room even for MinSize does
// the window cover part of Main: the first of the places beside it moved into
// Room that overlaps none of Taken, then the first such corner of Room; where
// nothing is free, right of Main moved into Room. Examples, Room
// (0, 0, 1366 x 768), MinSize 200 x 200:
//   Main (500, 100, 400 x 300), Size 300 x 300, Taken {}      -> (908, 100, 300 x 300)
//   Main (500, 100, 400 x 300), Size 300 x 300,
//     Taken {(908, 100, 300 x 300)}                            -> (192, 100, 300 x 300)
//   Main (427, 358, 697 x 410), Size 570 x 648, Taken {}      -> (0, 120, 419 x 648)
//                                                                left, narrowed
//   Main (427, 358, 697 x 410), Size 430 x 368,
//     Taken {(0, 120, 419 x 648)}                              -> (427, 0, 430 x 350)
//                                                                above, lowered
[[nodiscard]] QRect BesidePlace(const QRect& Main, const QSize& Size, const QSize& MinSize,
                                const QRect& Room, const std::vector<QRect>& Taken);

// Puts Window (not yet shown, or shown) beside Main by BesidePlace, avoiding
// Main's other visible tool windows, smaller than its size where the room
// beside Main is, and keeps it on its screen (KeepOnScreen). Call once,
// after giving the window its size.
void PlaceBeside(QWidget* Window, const QWidget* Main);

// Fits Window on the screen that holds the middle of its current place when
// it is first shown, and again from that same place once its frame is known.
// Call once, after giving the window its designed size and place.
void KeepOnScreen(QWidget* Window);

} // namespace tessarin
