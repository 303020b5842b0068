#include "app/platform/Settings.h"

#include <QStandardPaths>

namespace tessarin {

std::unique_ptr<QSettings> OpenSettings() {
    // A named file: the user scope's default paths are pointed away from the
    // dialogs' settings, and must not carry ours with them.
    const QString Own = qEnvironmentVariable("TESSARIN_CONFIG_HOME");
    const QString Folder =
        !Own.isEmpty() ? Own
                       : QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return std::make_unique<QSettings>(Folder + QStringLiteral("/Tessarin/Tessarin.conf"),
                                       QSettings::IniFormat);
}

} // namespace tessarin
