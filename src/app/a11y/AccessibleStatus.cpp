/*
 * Answers a screen reader's questions from the panel's current text, fetched through Whole() at
 * each call, so no copy is kept that could go stale.
 */
#include "app/a11y/AccessibleStatus.h"

#include "app/form/StatusPanel.h"

namespace tessarin {

TAccessibleStatus::TAccessibleStatus(TStatusPanel* Panel)
    : QAccessibleWidget(Panel, QAccessible::StatusBar) {}

void* TAccessibleStatus::interface_cast(QAccessible::InterfaceType Type) {
    // The cast must come before the conversion to void*: the text interface is a second base,
    // whose address can differ from that of this object.
    if (Type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(Type);
}

QString TAccessibleStatus::text(QAccessible::Text Type) const {
    switch (Type) {
    case QAccessible::Name: {
        const QString Shown = Whole();
        return Shown.isEmpty() ? QStringLiteral("No pending operation") : Shown;
    }
    case QAccessible::Description:
        return QStringLiteral("Pending operation");
    case QAccessible::Value:
        return Whole();
    default:
        return QAccessibleWidget::text(Type);
    }
}

QString TAccessibleStatus::Whole() const {
    return static_cast<const TStatusPanel*>(widget())->text();
}

} // namespace tessarin
