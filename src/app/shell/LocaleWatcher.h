// Keeps the decimal separator of the number text in step with the user's
// regional settings: read once when the watcher starts, and again whenever
// the toolkit announces a change of locale to the application
// (QEvent::LocaleChange, which Qt posts to the application object where the
// platform reports a change of regional settings).
#pragma once

#include <QLocale>
#include <QObject>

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
    using TLocaleReader = std::function<QLocale()>;

    // Reads the separator now, with SetDecimalSeparator, and watches App for
    // locale changes until destroyed. ReadLocale gives the user's locale;
    // the default is the system locale.
    explicit TLocaleWatcher(
        QCoreApplication& App, TLocaleReader ReadLocale = [] { return QLocale::system(); });
    ~TLocaleWatcher() override;

    TLocaleWatcher(const TLocaleWatcher&) = delete;
    TLocaleWatcher& operator=(const TLocaleWatcher&) = delete;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void ReadSeparator();

    QCoreApplication& FApp;
    TLocaleReader FReadLocale;
};

} // namespace tessarin
