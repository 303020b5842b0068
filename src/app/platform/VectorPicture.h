// Pictures saved as SVG where the toolkit has Qt SVG; where it does not
// (the Windows build), pictures are offered as PNG only.
#pragma once

#include <QSize>
#include <QString>

#include <functional>

class QPainter;

namespace tessarin {

// Whether SaveSvgPicture can write a file.
bool CanSaveSvg();

// Draws a picture of Size with Draw into an SVG file titled Title; false
// when the file cannot be written (or there is no SVG writer).
bool SaveSvgPicture(const QString& FileName, QSize Size, const QString& Title,
                    const std::function<void(QPainter&)>& Draw);

} // namespace tessarin
