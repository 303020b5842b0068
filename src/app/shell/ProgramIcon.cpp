/*
 * Finds the program's pictures in the built-in resources by size: IconPath(32) gives
 * ":/icons/32x32/tessarin.png", as arg fills both %1 marks.
 */
#include "app/shell/ProgramIcon.h"

#include <QString>

namespace tessarin {

namespace {
QString IconPath(int Size) {
    return QStringLiteral(":/icons/%1x%1/tessarin.png").arg(Size);
}
} // namespace

QIcon ProgramIcon() {
    QIcon Icon;
    for (const int Size : {16, 32, 48, 64, 128, 256})
        Icon.addFile(IconPath(Size), QSize(Size, Size));
    return Icon;
}

QPixmap ProgramPicture(int Size) {
    return {IconPath(Size)};
}

} // namespace tessarin
