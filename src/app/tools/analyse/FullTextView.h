// A long text in full: a read-only view that lays out only the lines on
// screen (a multi-megabyte fraction never freezes the window), with Copy and
// Save to a file. Not modal; one per call, deleted when closed.
#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace tessarin {

class TFullTextView : public QDialog {
    Q_OBJECT
public:
    TFullTextView(const QString& Title, const QString& Text, QWidget* Parent);

    QString Text() const;

private:
    void Save();

    QPlainTextEdit* FView;
    QString FFileName;
};

} // namespace tessarin
