/*
 * Turns the title's shortcut into focus on the set target; with none, or once the target is
 * destroyed, QGroupBox handles it.
 */
#include "app/form/AccelGroupBox.h"

#include <QEvent>

namespace tessarin {

TAccelGroupBox::TAccelGroupBox(const QString& Title, QWidget* Parent) : QGroupBox(Title, Parent) {
    setFocusPolicy(Qt::NoFocus);
}

bool TAccelGroupBox::event(QEvent* Event) {
    if (Event->type() == QEvent::Shortcut && FAccelTarget) {
        FAccelTarget->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    return QGroupBox::event(Event);
}

} // namespace tessarin
