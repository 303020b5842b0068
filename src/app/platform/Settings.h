// The program's own settings, in the desktop's usual place under its own name
// ($XDG_CONFIG_HOME/Tessarin/Tessarin.conf, ~/.config/... by default). The
// only settings kept between runs; Qt's own settings file for its dialogs is
// never written (FileDialog.h). TESSARIN_CONFIG_HOME, when set, names the
// folder that holds Tessarin/Tessarin.conf instead: the window tests give
// each test program a folder of its own, so that programs run side by side
// never see one another's View settings.
#pragma once

#include <QSettings>

#include <memory>

namespace tessarin {

[[nodiscard]] std::unique_ptr<QSettings> OpenSettings();

} // namespace tessarin
