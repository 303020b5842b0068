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

class QAction;

namespace tessarin {

class TMainForm;

// The Export Table dialog: Qt's own save dialog with one filter per kind of
// table, the chosen filter's extension added to a name typed without one. It
// opens with the name and filter it was last closed with by OK; no question
// before an existing file is replaced, as for Export Text.
class TTableSaveDialog : public ITableSaveDialog {
public:
    explicit TTableSaveDialog(QWidget* Parent);
    bool Execute() override;
    std::string FileName() const override;
    TTableKind Kind() const override { return FKind; }

private:
    QPointer<QWidget> FParent;
    QString FFileName;
    TTableKind FKind = TTableKind::Csv;
};

// Adds the items to Form's Edit menu; they live as long as the form.
void InstallTableMenu(TMainForm& Form);

} // namespace tessarin
