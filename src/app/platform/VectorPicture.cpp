/*
 * Runs a caller's drawing callback on a QPainter that records into an SVG file.
 */
#include "app/platform/VectorPicture.h"

#include <QPainter>
#include <QRect>
#include <QSvgGenerator>

namespace tessarin {

bool CanSaveSvg() {
    return true;
}

bool SaveSvgPicture(const QString& FileName, QSize Size, const QString& Title,
                    const std::function<void(QPainter&)>& Draw) {
    QSvgGenerator Svg;
    Svg.setFileName(FileName);
    Svg.setSize(Size);
    // Draw's coordinates run from (0, 0), one per unit of Size.
    Svg.setViewBox(QRect(QPoint(0, 0), Size));
    Svg.setTitle(Title);
    QPainter Painter;
    // Opens the file; if that fails, Draw is never called.
    if (!Painter.begin(&Svg)) return false;
    Draw(Painter);
    return Painter.end();
}

} // namespace tessarin
