// The program's file dialogs: Qt's own dialog (not the desktop's), so that it
// looks and behaves the same everywhere, tests included. RunFileDialog is the
// one place that makes them; TFileDialog is Import's and Export's.
//
// Filters "Text files (*.txt)" and "All files (*.*)", the first chosen at
// first; default suffix "txt"; no question before an existing file is
// replaced, no check that a file to open exists. Each dialog opens with the
// file name and filter it was last closed with by OK. The first dialog of a
// window opens in the user's documents folder (or home); later ones, Import
// and Export alike, open in the folder the last one ended in. Nothing of the
// dialogs is kept between runs: Qt's own settings file for them is never
// written.
#pragma once

#include "calculator/Interfaces.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

namespace tessarin {

// A filter of a file dialog and the suffix a bare name gets under it:
//   {"LaTeX files (*.tex)", "tex"}
struct TFileFilter {
    QString Name;
    QString Suffix;
};

struct TFileChoice {
    QString FileName;  // the full path
    size_t Filter = 0; // the index of the filter chosen
};

enum class TFileDialogKind { Open, Save };

// Shows Qt's own file dialog modally, as a child of Parent named ObjectName,
// with Filters (Selected chosen at first; the suffix follows the filter) and
// LastName offered as the file name. It opens in the user's documents folder
// (or home) the first time for Parent's window, later in the folder the last
// dialog of that window ended in, and writes no settings file. Overwriting an
// existing file is confirmed only when ConfirmOverwrite is set. Empty when
// cancelled.
[[nodiscard]] std::optional<TFileChoice>
RunFileDialog(QWidget* Parent, TFileDialogKind Kind, const QString& Title,
              const QString& ObjectName, const std::vector<TFileFilter>& Filters, size_t Selected,
              const QString& LastName, bool ConfirmOverwrite);

class TFileDialog : public IFileDialog {
public:
    using TKind = TFileDialogKind;

    // Title "Import Text File" (Open) or "Export Text File" (Save). The Qt
    // dialog is created per Execute, as a child of Parent, named ObjectName.
    TFileDialog(QWidget* Parent, TKind Kind, QString Title, QString ObjectName);

    // Shows the dialog modally; true when closed with OK.
    bool Execute() override;
    // The full path chosen with OK last, in the file system's encoding; ""
    // before the first OK.
    std::string FileName() const override;
    // The filter chosen with OK last: "Text files (*.txt)" at first.
    QString Filter() const { return FFilter; }

private:
    QPointer<QWidget> FParent;
    TKind FKind;
    QString FTitle;
    QString FObjectName;
    QString FFileName;
    QString FFilter;
};

} // namespace tessarin
