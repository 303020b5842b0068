// The three ways a message reaches the user, as modal Qt message boxes, and
// the note that is no box (ShowNote).
//
// Each box has one OK button that Enter and Esc both close, shows its text as
// plain text, has no parent window (so it is centred on the screen) and is
// modal for the whole application.
//
//   ShowErrorReport("Floating point overflow.") -> caption "Tessarin", stop icon
//   ShowMessage("Matrices must ...")             -> caption "Tessarin", no icon
//   ShowWarning("Number of rows is limited to 20") -> caption "Warning", warning icon
#pragma once

#include "calculator/Interfaces.h"

#include <QMessageBox>

#include <functional>

namespace tessarin {

// 8-bit message text for display: UTF-8 when it is valid UTF-8 (file paths
// and system error texts are), Latin-1 otherwise.
//   "Cannot open file \"/tmp/\xC3\xA4.txt\"" -> ... "/tmp/ä.txt" ...
//   "\xE4"                                   -> "ä"
QString MessageText(const std::string& Text);

class TMessageForms : public IMessageForms {
public:
    void ShowErrorReport(const std::string& Text) override;
    void ShowMessage(const std::string& Message) override;
    void ShowWarning(const std::string& Message) override;
    // Not a box: hands the note to Sink (the main window's message bar), and
    // returns at once. Without a sink the note is dropped.
    void ShowNote(const std::string& Note) override;
    void SetNoteSink(std::function<void(const QString&)> Sink) { FNoteSink = std::move(Sink); }

private:
    std::function<void(const QString&)> FNoteSink;
    static void Show(const QString& Caption, QMessageBox::Icon Icon, const std::string& Text);
};

} // namespace tessarin
