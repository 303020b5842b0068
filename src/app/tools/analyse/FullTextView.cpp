/*
 * Puts a long text in a dialog of its own and lets the user copy it or write it to a file. The
 * text is kept only in the plain-text widget: the constructor fills it, and Text, the Copy button
 * and Save read it back from there. Save remembers the chosen file name for as long as the dialog
 * exists.
 */
#include "app/tools/analyse/FullTextView.h"

#include "app/bridge/FileDialog.h"
#include "app/bridge/MessageForms.h"
#include "calculator/TextFile.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessarin {

TFullTextView::TFullTextView(const QString& Title, const QString& Text, QWidget* Parent)
    : QDialog(Parent) {
    setObjectName(QStringLiteral("FullTextView"));
    setWindowTitle(Title);
    // Closing deletes the dialog, so it must be made with new, and no pointer to it may be used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(640, 420);
    auto* Layout = new QVBoxLayout(this);
    FView = new QPlainTextEdit(this);
    FView->setObjectName(QStringLiteral("FullText"));
    FView->setReadOnly(true);
    // Unwrapped and in a fixed-width font, each row of a matrix stays on one line and its columns
    // stay aligned.
    FView->setLineWrapMode(QPlainTextEdit::NoWrap);
    FView->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    FView->setPlainText(Text);
    FView->setAccessibleName(Title);
    Layout->addWidget(FView);
    auto* Buttons = new QHBoxLayout;
    auto* Copy = new QPushButton(QStringLiteral("&Copy"), this);
    Copy->setObjectName(QStringLiteral("FullTextCopy"));
    auto* SaveButton = new QPushButton(QStringLiteral("&Save..."), this);
    SaveButton->setObjectName(QStringLiteral("FullTextSave"));
    auto* Close = new QPushButton(QStringLiteral("Close"), this);
    Buttons->addWidget(Copy);
    Buttons->addWidget(SaveButton);
    Buttons->addStretch();
    Buttons->addWidget(Close);
    Layout->addLayout(Buttons);
    connect(Copy, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(FView->toPlainText()); });
    connect(SaveButton, &QPushButton::clicked, this, &TFullTextView::Save);
    connect(Close, &QPushButton::clicked, this, &QDialog::close);
}

QString TFullTextView::Text() const {
    return FView->toPlainText();
}

void TFullTextView::Save() {
    const std::vector<TFileFilter> Filters{
        {QStringLiteral("Text files (*.txt)"), QStringLiteral("txt")},
        {QStringLiteral("All files (*.*)"), QStringLiteral("txt")}};
    const std::optional<TFileChoice> Choice =
        RunFileDialog(this, TFileDialogKind::Save, QStringLiteral("Save Text"),
                      QStringLiteral("SaveFullTextDialog"), Filters, 0, FFileName, true);
    // Cancelling leaves the remembered name as it was.
    if (!Choice) return;
    FFileName = Choice->FileName;
    // The name is passed in the platform's file name encoding, the text as UTF-8. An EError from
    // writing becomes a message, and the dialog stays open with its text.
    try {
        SaveTextFile(QFile::encodeName(FFileName).toStdString(), FView->toPlainText().toStdString(),
                     TWriteFailure::WithReason);
    } catch (const EError& E) {
        TMessageForms().ShowMessage(E.what());
    }
}

} // namespace tessarin
