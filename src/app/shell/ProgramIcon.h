// The program icon: a 3 x 3 matrix between square brackets, drawn in the
// classic 16-colour palette (data/icons/make_icons.py), built into the binary.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace tessarin {

// Every size of the icon: 16, 32, 48, 64, 128 and 256 pixels.
QIcon ProgramIcon();

// One size exactly as drawn, for the About box: 16 or 32 pixels.
//   ProgramPicture(32).size() -> 32 x 32
QPixmap ProgramPicture(int Size);

} // namespace tessarin
