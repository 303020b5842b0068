#include "app/form/CommandButton.h"

#include <QKeyEvent>

namespace tessarin {

TCommandButton::TCommandButton(const QString& Caption, const QString& HintText, QWidget* Parent)
    : QPushButton(Caption, Parent) {
    setToolTip(HintText);
    setAccessibleName(Caption);
    setAccessibleDescription(HintText);
    setFocusPolicy(Qt::StrongFocus);
}

std::string TCommandButton::Hint() const {
    return toolTip().toLatin1().toStdString();
}

void TCommandButton::keyPressEvent(QKeyEvent* Event) {
    // A plain QPushButton outside a dialog ignores Enter unless it is made an
    // auto-default button, which would also change how the style draws it.
    const bool IsEnter = Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter;
    const auto Mods = Event->modifiers() & ~Qt::KeypadModifier;
    if (IsEnter && Mods == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(Event);
}

} // namespace tessarin
