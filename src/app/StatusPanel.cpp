/*
 * A sunken label whose caption is set and read as Latin-1 text, with its accessible description
 * kept equal to the caption.
 */
#include "app/StatusPanel.h"

namespace tessarin {

TStatusPanel::TStatusPanel(QWidget* Parent) : QLabel(Parent) {
    // Without this, Qt could take a caption that looks like markup as rich text.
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
    const QString Shown = QString::fromLatin1(Text);
    setText(Shown);
    // Screen readers announce the name; the description carries the text.
    setAccessibleDescription(Shown);
}

} // namespace tessarin
