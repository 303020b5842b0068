// Builds without Qt SVG: no vector pictures.
#include "app/platform/VectorPicture.h"

namespace tessarin {

bool CanSaveSvg() {
    return false;
}

bool SaveSvgPicture(const QString&, QSize, const QString&, const std::function<void(QPainter&)>&) {
    return false;
}

} // namespace tessarin
