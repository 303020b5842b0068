/*
 * Shows the calculator's 8-bit message texts as modal boxes or passes them to a note sink. The box
 * methods pick caption and icon and meet in Show, which blocks in RunModal until the box closes.
 * Box and note texts alike are decoded by MessageText.
 */
#include "app/bridge/MessageForms.h"

#include "app/bridge/ModalRun.h"
#include <QGuiApplication>
#include <QStringDecoder>
#include <QWidget>

namespace tessarin {

namespace {

// The application's title, "Tessarin" unless start-up set another.
QString ApplicationTitle() {
    const QString Title = QGuiApplication::applicationDisplayName();
    return Title.isEmpty() ? QStringLiteral("Tessarin") : Title;
}

} // namespace

QString MessageText(const std::string& Text) {
    // Stateless makes a sequence cut short at the end an error, so a lone "\xC3" goes on to
    // Latin-1 and shows as "Ã". Decoded is declared QString, not auto, because the conversion does
    // the decoding; hasError means nothing before it.
    QStringDecoder Utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString Decoded = Utf8.decode(QByteArrayView(Text.data(), qsizetype(Text.size())));
    if (!Utf8.hasError()) return Decoded;
    return QString::fromLatin1(Text.data(), qsizetype(Text.size()));
}

void TMessageForms::ShowErrorReport(const std::string& Text) {
    // A control that holds the mouse would keep it while the box is open.
    if (QWidget* Grabber = QWidget::mouseGrabber()) Grabber->releaseMouse();
    Show(ApplicationTitle(), QMessageBox::Critical, Text);
}

void TMessageForms::ShowMessage(const std::string& Message) {
    Show(ApplicationTitle(), QMessageBox::NoIcon, Message);
}

void TMessageForms::ShowWarning(const std::string& Message) {
    Show(QStringLiteral("Warning"), QMessageBox::Warning, Message);
}

void TMessageForms::Show(const QString& Caption, QMessageBox::Icon Icon, const std::string& Text) {
    QMessageBox Box(Icon, Caption, MessageText(Text), QMessageBox::Ok);
    Box.setTextFormat(Qt::PlainText);
    Box.setDefaultButton(QMessageBox::Ok);
    Box.setEscapeButton(QMessageBox::Ok);
    Box.setWindowModality(Qt::ApplicationModal);
    RunModal(Box);
}

void TMessageForms::ShowNote(const std::string& Note) {
    if (FNoteSink) FNoteSink(MessageText(Note));
}

} // namespace tessarin
