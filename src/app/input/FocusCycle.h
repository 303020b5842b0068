// Ctrl+Tab and Ctrl+Shift+Tab move the focus to the next and the previous
// control of the window's tab order, from anywhere in the window.
//
// Tab inside the grid moves from cell to cell and never leaves it; these keys
// leave it, and any other control, for its neighbour in the tab order, as Tab
// does outside the grid. The move is an ordinary focus change: the control
// left behind runs its exit first (the grid is read, a spin edit resizes).
// The keys reach the cycle through the window's key router (KeyRouter.h).
#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

namespace tessarin {

class TKeyRouter;

class TFocusCycle {
public:
    // Order: the window's controls in tab order. A control includes its
    // children: the grid's cell editor counts as the grid.
    explicit TFocusCycle(const std::vector<QWidget*>& Order);

    // The control after (Forward) or before the one that holds Focus,
    // wrapping at the ends and passing over hidden and disabled controls.
    // With Focus in none of them (the menu bar): the first or the last.
    //   Order {Zero, ..., Total, Grid, Cols, Rows, AutoSize}:
    //   Neighbour(cell editor, true) -> Cols;  Neighbour(Grid, false) -> Total
    //   Neighbour(AutoSize, true) -> Zero;     Neighbour(Zero, false) -> AutoSize
    QWidget* Neighbour(const QWidget* Focus, bool Forward) const;
    // Gives the focus to the neighbour of the control that has it.
    void Move(bool Forward) const;

private:
    std::vector<QPointer<QWidget>> FOrder;
};

// Routes Ctrl+Tab and Ctrl+Shift+Tab of the window that Router serves to a
// cycle through Order, its controls in tab order.
void InstallFocusCycle(TKeyRouter& Router, const std::vector<QWidget*>& Order);

} // namespace tessarin
