/*
 * Moves plain text between the system clipboard and Latin-1 strings, cutting what it reads to a
 * length limit before converting it.
 */
#include "app/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>

namespace tessarin {

std::string ClipboardTo8Bit(const QString& Text, std::size_t MaxChars) {
    qsizetype Length = Text.indexOf(QChar(u'\0'));
    if (Length < 0) Length = Text.size();
    // One Latin-1 character is one byte, so MaxChars also bounds the bytes returned.
    Length = qsizetype(std::min<std::size_t>(std::size_t(Length), MaxChars));
    // toLatin1 turns every character it cannot hold into '?'.
    return Text.left(Length).toLatin1().toStdString();
}

bool TClipboard::HasText() const {
    const QMimeData* Data = QGuiApplication::clipboard()->mimeData();
    // Qt may give no data object at all, which counts as no text.
    return Data && Data->hasText();
}

std::string TClipboard::GetText(std::size_t MaxChars) {
    return ClipboardTo8Bit(QGuiApplication::clipboard()->text(), MaxChars);
}

void TClipboard::SetText(const std::string& Text) {
    QGuiApplication::clipboard()->setText(QString::fromLatin1(Text.data(), qsizetype(Text.size())));
}

} // namespace tessarin
