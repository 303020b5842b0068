// The Edit menu's table items, below the designed items and a separator:
// "Copy as &Table" (Ctrl+Shift+C), "Paste T&able" (Ctrl+Shift+V), "Copy as
// &LaTeX", "Copy as Mark&down" and "Export Ta&ble...". Each hands its command
// to the calculator; an error that leaves it reaches the default error report
// as for every other menu item.
#pragma once

#include "calculator/TableFiles.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

class QAction;

namespace tessarin {

class TMainForm;

// A filter of a table dialog: the kind of table it writes, its name and the
// extension a name typed without one gets.
//   {TTableKind::Latex, "LaTeX files (*.tex)", "tex"}
struct TTableFilter {
    TTableKind Kind;
    const char* Name;
    const char* Suffix;
};

// A save dialog for tables: Qt's own save dialog with one filter per kind of
// table, the chosen filter's extension added to a name typed without one. It
// opens with the name and filter it was last closed with by OK.
class TTableSaveDialog : public ITableSaveDialog {
public:
    // The Export Table dialog: CSV, TSV, LaTeX and Markdown, CSV chosen at
    // first, and no question before an existing file is replaced, as for
    // Export Text.
    explicit TTableSaveDialog(QWidget* Parent);
    // A dialog titled Title, named ObjectName, with Filters (the first chosen
    // at first), asking before an existing file is replaced when
    // ConfirmOverwrite is set.
    TTableSaveDialog(QWidget* Parent, QString Title, QString ObjectName,
                     std::vector<TTableFilter> Filters, bool ConfirmOverwrite);
    bool Execute() override;
    std::string FileName() const override;
    TTableKind Kind() const override { return FKind; }

private:
    QPointer<QWidget> FParent;
    QString FTitle;
    QString FObjectName;
    std::vector<TTableFilter> FFilters;
    bool FConfirmOverwrite;
    QString FFileName;
    TTableKind FKind;
};

// Adds the items to Form's Edit menu; they live as long as the form.
void InstallTableMenu(TMainForm& Form);

} // namespace tessarin
