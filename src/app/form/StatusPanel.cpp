/*
 * Shows one line of Latin-1 text in a sunken label and emits a signal when a new caption differs
 * from the old one.
 */
#include "app/form/StatusPanel.h"

namespace tessarin {

TStatusPanel::TStatusPanel(QWidget* Parent) : QLabel(Parent) {
    setTextFormat(Qt::PlainText);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setIndent(4);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName("Status");
}

std::string TStatusPanel::Caption() const {
    return text().toLatin1().toStdString();
}

void TStatusPanel::SetCaption(const std::string& Text) {
    // Read before setText replaces it, because the signal carries both texts.
    const QString Old = text();
    const QString Shown = QString::fromLatin1(Text);
    setText(Shown);
    if (Shown != Old) emit CaptionChanged(Old, Shown);
}

} // namespace tessarin
