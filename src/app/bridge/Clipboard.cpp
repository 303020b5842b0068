#include "app/bridge/Clipboard.h"

#include "app/platform/Logging.h"

#include "app/platform/XcbClipboard.h"
#include "base/Errors.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>

namespace tessarin {

std::string ClipboardTo8Bit(const QString& Text, std::size_t MaxChars) {
    // A byte-order mark that came with the text (copied from a file saved
    // with one) is no character of it, only at the very start.
    const qsizetype Mark = Text.startsWith(QChar(0xFEFF)) ? 1 : 0;
    qsizetype Length = Text.indexOf(QChar(u'\0'), Mark);
    if (Length < 0) Length = Text.size();
    Length = qsizetype(std::min<std::size_t>(std::size_t(Length - Mark), MaxChars));
    // toLatin1 turns every character it cannot hold into '?'.
    return Text.mid(Mark, Length).toLatin1().toStdString();
}

namespace {

// Another program's X11 clipboard, which Qt would read whole and wait for
// without a limit we can set.
bool ReadsThroughXcb() {
    return QGuiApplication::platformName() == QLatin1String("xcb") &&
           !QGuiApplication::clipboard()->ownsClipboard();
}

[[noreturn]] void CannotOpen() {
    throw EError("Cannot open clipboard");
}

} // namespace

bool TClipboard::HasText() const {
    FNoAnswer = false;
    if (ReadsThroughXcb()) {
        const TXcbOffer Offer = XcbClipboardOffer(ClipboardTimeout);
        FNoAnswer = Offer == TXcbOffer::NoAnswer;
        if (FNoAnswer)
            qCInfo(ClipboardLog) << "the clipboard's owner did not offer its formats within"
                                 << ClipboardTimeout.count() << "ms";
        return Offer != TXcbOffer::NoText;
    }
    const QMimeData* Data = QGuiApplication::clipboard()->mimeData();
    return Data && Data->hasText();
}

std::string TClipboard::GetText(std::size_t MaxChars) {
    if (FNoAnswer) {
        FNoAnswer = false;
        CannotOpen();
    }
    if (ReadsThroughXcb()) {
        // A character takes at most 4 bytes of UTF-8 (one beyond 16 bits
        // takes 4 and counts as 2), so the bytes cut here never reach the
        // characters kept.
        const std::optional<TXcbText> Text = ReadXcbClipboard(4 * MaxChars, ClipboardTimeout);
        if (!Text) {
            qCInfo(ClipboardLog) << "the clipboard's owner sent no readable text within"
                                 << ClipboardTimeout.count() << "ms";
            CannotOpen();
        }
        const QByteArray Bytes =
            QByteArray::fromRawData(Text->Bytes.data(), qsizetype(Text->Bytes.size()));
        return ClipboardTo8Bit(Text->Utf8 ? QString::fromUtf8(Bytes) : QString::fromLatin1(Bytes),
                               MaxChars);
    }
    return ClipboardTo8Bit(QGuiApplication::clipboard()->text(), MaxChars);
}

void TClipboard::SetText(const std::string& Text) {
    QGuiApplication::clipboard()->setText(QString::fromLatin1(Text.data(), qsizetype(Text.size())));
}

} // namespace tessarin
