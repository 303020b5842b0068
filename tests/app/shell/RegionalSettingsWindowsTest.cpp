// The decimal separator on Windows: read from the regional settings each
// time (the toolkit's system locale is read once), and read again when
// Windows announces a change of the regional settings ("intl") to the
// program's windows.
#include "WindowHarness.h"

#include "app/shell/LocaleWatcher.h"
#include "text/NumberText.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

#include <windows.h>

using namespace tessarin;

namespace {

void SetDecimalSymbol(const wchar_t* Symbol) {
    ASSERT_TRUE(::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, Symbol));
}

// Windows' WM_SETTINGCHANGE naming what changed, as a window gets it.
void Announce(const wchar_t* What) {
    MSG Message{};
    Message.message = WM_SETTINGCHANGE;
    Message.lParam = reinterpret_cast<LPARAM>(What);
    qintptr Result = 0;
    QAbstractEventDispatcher::instance()->filterNativeEvent("windows_generic_MSG", &Message,
                                                            &Result);
    QCoreApplication::sendPostedEvents();
}

TEST(RegionalSettingsWindows, TheDecimalSymbolIsReadAgainWhenWindowsAnnouncesAChange) {
    auto& App = tessarin::testing::App();
    wchar_t Saved[8] = {};
    ASSERT_GT(::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, Saved, 8), 0);
    SetDecimalSymbol(L",");
    {
        TLocaleWatcher Watcher(App);
        EXPECT_EQ(RegionalDecimalPoint(), ",");
        EXPECT_EQ(DecimalSeparator(), ',');

        SetDecimalSymbol(L".");
        EXPECT_EQ(RegionalDecimalPoint(), ".") << "read from the settings, not kept";
        Announce(L"Environment");
        EXPECT_EQ(DecimalSeparator(), ',') << "only a change of the regional settings is read";
        Announce(L"intl");
        EXPECT_EQ(DecimalSeparator(), '.');
    }
    SetDecimalSymbol(L";");
    Announce(L"intl");
    EXPECT_EQ(DecimalSeparator(), '.') << "a destroyed watcher hears nothing";
    SetDecimalSymbol(Saved);
    SetDecimalSeparator('.');
}

} // namespace
