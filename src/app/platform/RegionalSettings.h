// The user's regional settings as the platform keeps them: the decimal point
// that numbers are shown and read with, and the notice that it changed.
#pragma once

#include <QString>

#include <memory>

class QCoreApplication;

namespace tessarin {

// The decimal point of the user's regional settings, as the platform gives
// it (checked by the caller: it may be empty or longer than one character).
//   "." for English (United States), "," for German (Germany)
QString RegionalDecimalPoint();

// While it lives, the platform's notice that the user changed the regional
// settings reaches App as a QEvent::LocaleChange (where the toolkit does not
// pass it on itself).
class TRegionalSettingsNotices {
public:
    explicit TRegionalSettingsNotices(QCoreApplication& App);
    ~TRegionalSettingsNotices();
    TRegionalSettingsNotices(const TRegionalSettingsNotices&) = delete;
    TRegionalSettingsNotices& operator=(const TRegionalSettingsNotices&) = delete;

    class TForwarder;

private:
    std::unique_ptr<TForwarder> FForwarder;
};

} // namespace tessarin
