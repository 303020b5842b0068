// Columns wide enough for the numbers they show.
//
// The grid's columns are designed 64 pixels wide (TMatrixGrid::CellWidth),
// narrower than many a 15-digit number: -0.666666666666667 shows cut short.
// View > "&Fit Columns to Numbers" (checkable, off at first) widens each
// column to what its widest cell text needs, never below the designed width,
// and keeps doing so as the grid's contents change; unchecked, every column
// has the designed width again. The choice is kept between runs in the
// program's settings file (Settings.h).
//
// A double-click on the line at a column's right-hand side fits that column
// alone, as a column border does in a spreadsheet (the grid has no headers:
// the cells' lines are the borders). The pointer turns into a sizing arrow
// over such a line. A fitted column keeps its width until the item is
// switched or the column is removed.
//
//   checked, cells "1" "-0.666666666666667" / "3" "4" -> column 0 stays 64
//   pixels, column 1 as wide as "-0.666666666666667" and the cell's margins
#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QAction;

namespace tessarin {

class TMainForm;
class TMatrixGrid;

class TColumnFit : public QObject {
    Q_OBJECT
public:
    // Adds the item to Form's View menu and follows Form's grid. A child of
    // the grid, so that it goes before the grid does.
    explicit TColumnFit(TMainForm& Form);

    // The one installed on Form, or null.
    static TColumnFit* Of(TMainForm& Form);

    QAction* Item() const { return FItem; }

    // The width Column needs for its widest cell text with the margins the
    // style draws around it, and at least TMatrixGrid::CellWidth.
    [[nodiscard]] int NeededWidth(int Column);
    // Gives Column its NeededWidth.
    void FitColumn(int Column);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void Switch(bool On);
    void FitColumns(int First, int Last);
    void FitAll();
    // The column whose right-hand line lies under X (viewport pixels), or -1.
    [[nodiscard]] int BorderAt(int X) const;
    [[nodiscard]] int TextWidth(const QString& Text);

    TMatrixGrid* FGrid;
    QWidget* FViewport;
    QAction* FItem;
    // Text widths already measured: a grid of 400 cells is refitted at every
    // command, and most of its texts were seen before.
    QHash<QString, int> FWidths;
};

// Installs the View menu's item on Form. Called once by InstallAdditions.
void InstallColumnFit(TMainForm& Form);

} // namespace tessarin
