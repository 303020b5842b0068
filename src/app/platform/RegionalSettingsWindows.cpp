// The regional settings of Windows, read from the system each time: the
// toolkit's system locale is read once at start-up and not again when the
// user changes the decimal symbol in the Control Panel. Windows tells every
// top-level window of such a change with WM_SETTINGCHANGE naming "intl".
#include "app/platform/RegionalSettings.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>

#include <cwchar>

#include <windows.h>

namespace tessarin {

QString RegionalDecimalPoint() {
    wchar_t Point[8] = {};
    const int N = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, Point, 8);
    // N counts the closing NUL; no setting reads as none.
    return N > 1 ? QString::fromWCharArray(Point, N - 1) : QString();
}

class TRegionalSettingsNotices::TForwarder : public QAbstractNativeEventFilter {
public:
    explicit TForwarder(QCoreApplication& App) : FApp(App) { App.installNativeEventFilter(this); }
    ~TForwarder() override { FApp.removeNativeEventFilter(this); }
    TForwarder(const TForwarder&) = delete;
    TForwarder& operator=(const TForwarder&) = delete;

    bool nativeEventFilter(const QByteArray& Type, void* Message, qintptr*) override {
        if (Type != "windows_generic_MSG") return false;
        const MSG* M = static_cast<const MSG*>(Message);
        // Sent to each top-level window: a reading more than needed, no harm.
        if (M->message == WM_SETTINGCHANGE && M->lParam != 0 &&
            std::wcscmp(reinterpret_cast<const wchar_t*>(M->lParam), L"intl") == 0)
            QCoreApplication::postEvent(&FApp, new QEvent(QEvent::LocaleChange));
        return false;
    }

private:
    QCoreApplication& FApp;
};

TRegionalSettingsNotices::TRegionalSettingsNotices(QCoreApplication& App)
    : FForwarder(std::make_unique<TForwarder>(App)) {}
TRegionalSettingsNotices::~TRegionalSettingsNotices() = default;

} // namespace tessarin
