// View > "Fit &Window to Matrix" (Ctrl+Shift+F): the whole matrix in view.
//
// The main window keeps its designed size and the grid its 64-pixel columns;
// with a larger matrix, a trust bar over the grid's bottom or long numbers,
// part of the grid is out of sight (an 8 x 8 showed four rows). This item
// fits every column to its numbers (as a double-click on its line does) and
// grows the window until the grid shows every cell, no further than the
// screen's available area, moving it in where it would run off. It never
// shrinks the window.
#pragma once

#include <QSize>

namespace tessarin {

class TMainForm;

// What the grid needs to show every cell without scrolling: its frame, its
// columns and rows, and the room kept at its bottom.
[[nodiscard]] QSize WholeGridSize(const TMainForm& Form);

// Fits the columns and grows Form as the item does.
void FitWindowToMatrix(TMainForm& Form);

// Adds the item to Form's View menu. Called once by InstallAdditions.
void InstallWindowFit(TMainForm& Form);

} // namespace tessarin
