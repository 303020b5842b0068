/*
 * Grows the main window until the grid shows its whole matrix, within the screen's available area.
 * The columns are fitted first, because the size the grid needs is summed from their widths. What
 * the grid still lacks is then added to the window's inner size, and FitOnScreen places the
 * result.
 */
#include "app/tools/view/WindowFit.h"

#include "app/form/Additions.h"
#include "app/form/MainForm.h"
#include "app/form/MatrixGrid.h"
#include "app/form/MenuItems.h"
#include "app/platform/ScreenFit.h"
#include "app/tools/view/ColumnFit.h"

#include <QAction>
#include <QScreen>
#include <QScrollBar>

namespace tessarin {

QSize WholeGridSize(const TMainForm& Form) {
    const TMatrixGrid& Grid = *Form.MatrixGrid;
    int Width = 0, Height = 0;
    for (int Column = 0; Column < Grid.columnCount(); ++Column)
        Width += Grid.columnWidth(Column);
    for (int Row = 0; Row < Grid.rowCount(); ++Row)
        Height += Grid.rowHeight(Row);
    const int Frame = 2 * Grid.frameWidth();
    return {Width + Frame, Height + Frame + Grid.BottomReserve()};
}

void FitWindowToMatrix(TMainForm& Form) {
    if (TColumnFit* Columns = TColumnFit::Of(Form))
        for (int Column = 0; Column < Form.MatrixGrid->columnCount(); ++Column)
            Columns->FitColumn(Column);
    const TMatrixGrid& Grid = *Form.MatrixGrid;
    const QScreen* Screen = Form.screen();
    if (!Screen) return;
    // The frame the window manager draws, or the allowance until it is known.
    const QRect Inner = Form.geometry();
    const QRect Outer = Form.frameGeometry();
    const QMargins Frame =
        Outer == Inner ? FrameAllowance
                       : QMargins(Inner.left() - Outer.left(), Inner.top() - Outer.top(),
                                  Outer.right() - Inner.right(), Outer.bottom() - Inner.bottom());
    const QRect Room = Screen->availableGeometry();
    const QSize Most = Room.size().shrunkBy(Frame);
    // A matrix wider (taller) than the screen keeps the scroll bar across
    // (down) the grid, which takes its height (width) from the rows (the
    // columns): without it the last row was hidden behind the bar.
    const QSize GridMost = Most - (Inner.size() - Grid.size());
    QSize Needed = WholeGridSize(Form);
    bool Across = false, Down = false;
    // Each bar takes room from the other direction, so a second pass catches the bar that the
    // first one made necessary. With room for 500 x 400, a need of 495 x 410 and bars 15 thick,
    // pass one adds the bar down and the need becomes 510 wide; pass two adds the bar across and
    // it becomes 425 high.
    for (int Pass = 0; Pass < 2; ++Pass) {
        if (!Across && Needed.width() > GridMost.width()) {
            Across = true;
            Needed.rheight() += Grid.horizontalScrollBar()->sizeHint().height();
        }
        if (!Down && Needed.height() > GridMost.height()) {
            Down = true;
            Needed.rwidth() += Grid.verticalScrollBar()->sizeHint().width();
        }
    }
    // Negative differences become 0, so a grid with room to spare in one direction keeps it while
    // the other grows.
    const QSize Missing = (Needed - Grid.size()).expandedTo({0, 0});
    if (Missing.isNull()) return;
    const QRect Wanted(Inner.topLeft(), (Inner.size() + Missing).boundedTo(Most));
    Form.setGeometry(FitOnScreen(Wanted, Frame, Room, Form.minimumSizeHint()));
}

void InstallWindowFit(TMainForm& Form) {
    QAction* Item = MakeItem(ViewMenu(Form), QStringLiteral("Fit &Window to Matrix"),
                             QStringLiteral("FitWindowMI"));
    Item->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    QObject::connect(Item, &QAction::triggered, &Form, [&Form] { FitWindowToMatrix(Form); });
}

} // namespace tessarin
