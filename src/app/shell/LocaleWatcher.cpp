#include "app/shell/LocaleWatcher.h"

#include "text/NumberText.h"

#include <QCoreApplication>
#include <QEvent>

namespace tessarin {

char DecimalSeparatorFrom(const QString& DecimalPoint) {
    if (DecimalPoint.size() != 1) return '.';
    const char16_t C = DecimalPoint.front().unicode();
    // A separator the number text could mistake for part of a number, or one
    // that does not fit in the 8-bit matrix text, is no separator.
    const bool Printable = C > u' ' && C < 0x7F;
    const bool Numeric =
        (C >= u'0' && C <= u'9') || C == u'+' || C == u'-' || C == u'e' || C == u'E';
    return Printable && !Numeric ? static_cast<char>(C) : '.';
}

TLocaleWatcher::TLocaleWatcher(QCoreApplication& App, TDecimalPointReader ReadPoint)
    : FApp(App), FReadPoint(std::move(ReadPoint)), FNotices(App) {
    ReadSeparator();
    FApp.installEventFilter(this);
}

TLocaleWatcher::~TLocaleWatcher() {
    FApp.removeEventFilter(this);
}

bool TLocaleWatcher::eventFilter(QObject* Watched, QEvent* Event) {
    // The application passes the notice on to every window; one reading is enough.
    if (Watched == &FApp && Event->type() == QEvent::LocaleChange) ReadSeparator();
    return false;
}

void TLocaleWatcher::ReadSeparator() {
    SetDecimalSeparator(DecimalSeparatorFrom(FReadPoint()));
}

} // namespace tessarin
