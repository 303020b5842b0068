// The decimal separator follows the user's locale.
#include "WindowHarness.h"

#include "app/shell/LocaleWatcher.h"
#include "text/NumberText.h"

#include <QLocale>
#include <QWidget>

using namespace tessarin;

TEST(DecimalSeparatorFrom, TakesOnlyAPlainSingleCharacter) {
    // Anything but one plain 7-bit character falls back to the point. Digits, signs and "E" do so
    // too, as they can be part of a number themselves, and ",." does because it is two characters
    // long.
    const struct {
        QString Point;
        char Separator;
    } Cases[] = {
        {".", '.'},
        {",", ','},
        {"'", '\''},
        {"", '.'},
        {",.", '.'},
        {"5", '.'},
        {"-", '.'},
        {"+", '.'},
        {"E", '.'},
        {" ", '.'},
        {QString(QChar(0x066B)), '.'}, // the Arabic decimal separator
        {QString(QChar(0x00B7)), '.'}, // a middle dot: not 7-bit
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Point.toStdString());
        EXPECT_EQ(DecimalSeparatorFrom(C.Point), C.Separator) << C.Point.toStdString();
    }
    EXPECT_EQ(DecimalSeparatorFrom(QLocale(QLocale::German, QLocale::Germany).decimalPoint()), ',');
    EXPECT_EQ(DecimalSeparatorFrom(QLocale(QLocale::English, QLocale::UnitedStates).decimalPoint()),
              '.');
}

TEST(LocaleWatcher, ReadsAtStartAndAgainOnEveryLocaleChangeOfTheApplication) {
    auto& App = tessarin::testing::App();
    // The reader below captures this by reference, so assigning a new locale changes what the next
    // read returns, but not the separator until a read takes place.
    QLocale User(QLocale::French, QLocale::France);
    int Reads = 0;
    {
        TLocaleWatcher Watcher(App, [&] {
            ++Reads;
            return User.decimalPoint();
        });
        EXPECT_EQ(DecimalSeparator(), ',');
        EXPECT_EQ(FormatElement(1.5L, 0), "1,5");

        // The locale changes without a notice, so an unrelated event must leave the French comma
        // in force.
        User = QLocale(QLocale::English, QLocale::UnitedKingdom);
        QEvent Other(QEvent::FontChange);
        QCoreApplication::sendEvent(&App, &Other);
        EXPECT_EQ(DecimalSeparator(), ',') << "only a locale change is read";

        QEvent Change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(&App, &Change);
        EXPECT_EQ(DecimalSeparator(), '.');

        // The application hands the notice on to its windows; they are not read again.
        QWidget Window;
        // A shown window gives the application something to pass the notice on to. A watcher that
        // also reacted to the window's copy would read twice.
        Window.show();
        const int Before = Reads;
        QCoreApplication::sendEvent(&App, &Change);
        EXPECT_EQ(Reads, Before + 1);
    }
    // German would give a comma, so a point that stays proves that no read took place.
    User = QLocale(QLocale::German, QLocale::Germany);
    QEvent Change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(&App, &Change);
    EXPECT_EQ(DecimalSeparator(), '.') << "a destroyed watcher reads nothing";
}
