// Keeps the decimal separator of the number text in step with the user's
// regional settings: read once when the watcher starts, and again whenever
// the toolkit announces a change of locale to the application
// (QEvent::LocaleChange, which Qt posts to the application object where the
// platform reports a change of regional settings, and platform/
// RegionalSettings where Qt does not).
#pragma once

#include "app/platform/RegionalSettings.h"

#include <QObject>
#include <QString>

#include <functional>

class QCoreApplication;

namespace tessarin {

// The separator that a locale's decimal point gives: the point itself when it
// is one printable ASCII character other than a digit, a sign, a blank or an
// exponent letter; otherwise ".", as for a missing or longer setting.
//   DecimalSeparatorFrom(".") -> '.'     DecimalSeparatorFrom(",") -> ','
//   DecimalSeparatorFrom("")  -> '.'     DecimalSeparatorFrom("\u066B") -> '.'
char DecimalSeparatorFrom(const QString& DecimalPoint);

class TLocaleWatcher : public QObject {
public:
    using TDecimalPointReader = std::function<QString()>;

    // Reads the separator now, with SetDecimalSeparator, and watches App for
    // locale changes until destroyed. ReadPoint gives the user's decimal
    // point; the default is the regional settings'.
    explicit TLocaleWatcher(QCoreApplication& App,
                            TDecimalPointReader ReadPoint = RegionalDecimalPoint);
    ~TLocaleWatcher() override;

    TLocaleWatcher(const TLocaleWatcher&) = delete;
    TLocaleWatcher& operator=(const TLocaleWatcher&) = delete;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void ReadSeparator();

    QCoreApplication& FApp;
    TDecimalPointReader FReadPoint;
    TRegionalSettingsNotices FNotices;
};

} // namespace tessarin
