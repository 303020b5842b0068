// The regional settings through the toolkit: Qt reads the locale of the
// environment (LC_ALL, LC_NUMERIC, LANG) and posts QEvent::LocaleChange
// itself where the platform reports a change.
#include "app/platform/RegionalSettings.h"

#include <QLocale>

namespace tessarin {

QString RegionalDecimalPoint() {
    return QLocale::system().decimalPoint();
}

class TRegionalSettingsNotices::TForwarder {};

TRegionalSettingsNotices::TRegionalSettingsNotices(QCoreApplication&) {}
TRegionalSettingsNotices::~TRegionalSettingsNotices() = default;

} // namespace tessarin
