/*
 * Adds the table commands to the Edit menu and supplies the save dialog that Export Table hands to
 * the calculator. Each menu item is built from one row of a table and runs its command through
 * RunAsStep. The dialog object keeps the last file name and kind between calls, so one instance is
 * shared by every use of the menu item.
 */
#include "app/tools/tables/TableMenu.h"

#include "app/bridge/FileDialog.h"
#include "app/form/MainForm.h"
#include "app/form/MenuItems.h"
#include "app/tools/undo/UndoMenu.h"
#include "base/Assert.h"

#include <QAction>
#include <QFile>
#include <QMenu>

#include <QKeySequence>

#include <functional>
#include <memory>

namespace tessarin {

namespace {

// The order matters: the first entry is the kind a new dialog starts with, and positions in this
// list are what the file dialog takes and returns.
const std::vector<TTableFilter>& ExportFilters() {
    static const std::vector<TTableFilter> List{
        {TTableKind::Csv, "CSV files (*.csv)", "csv"},
        {TTableKind::Tsv, "TSV files (*.tsv)", "tsv"},
        {TTableKind::Latex, "LaTeX files (*.tex)", "tex"},
        {TTableKind::Markdown, "Markdown files (*.md)", "md"},
    };
    return List;
}

} // namespace

// The Export Table form of the dialog; the last argument means that it does not ask before
// replacing a file.
TTableSaveDialog::TTableSaveDialog(QWidget* Parent)
    : TTableSaveDialog(Parent, QStringLiteral("Export Table"), QStringLiteral("ExportTableDialog"),
                       ExportFilters(), false) {}

TTableSaveDialog::TTableSaveDialog(QWidget* Parent, QString Title, QString ObjectName,
                                   std::vector<TTableFilter> Filters, bool ConfirmOverwrite)
    : FParent(Parent), FTitle(std::move(Title)), FObjectName(std::move(ObjectName)),
      FFilters(std::move(Filters)), FConfirmOverwrite(ConfirmOverwrite) {
    // A list without entries would leave no first kind to start with, and no filter for Execute to
    // choose.
    TESSARIN_ASSERT(!FFilters.empty());
    FKind = FFilters.front().Kind;
}

// Shows the dialog with the last name and kind, and returns false on Cancel with both unchanged.
bool TTableSaveDialog::Execute() {
    std::vector<TFileFilter> Names;
    Names.reserve(FFilters.size());
    size_t Selected = 0;
    for (const TTableFilter& F : FFilters) {
        // Names is filled in the order of FFilters, so its size is the index of the entry about to
        // be added. With the export list and LaTeX chosen last, Selected becomes 2. The same order
        // lets the chosen index be turned back into a kind below.
        if (F.Kind == FKind) Selected = Names.size();
        Names.push_back({QString::fromLatin1(F.Name), QString::fromLatin1(F.Suffix)});
    }
    const std::optional<TFileChoice> Choice =
        RunFileDialog(FParent, TFileDialogKind::Save, FTitle, FObjectName, Names, Selected,
                      FFileName, FConfirmOverwrite);
    if (!Choice) return false;
    FFileName = Choice->FileName;
    FKind = FFilters[Choice->Filter].Kind;
    return true;
}

// The name in the encoding the file system functions use, not necessarily UTF-8.
std::string TTableSaveDialog::FileName() const {
    return QFile::encodeName(FFileName).toStdString();
}

void InstallTableMenu(TMainForm& Form) {
    QMenu* Edit = Form.Edit1;
    Edit->addSeparator()->setObjectName(QStringLiteral("TableSeparator"));
    TCalculator& Calc = Form.Calculator();
    // The dialog lives with the form, so that it remembers the last choice.
    auto Dialog = std::make_shared<TTableSaveDialog>(&Form);
    const struct {
        TCommandId Id;
        const char* Caption;
        const char* Name;
        QKeySequence Shortcut;
    } Items[] = {
        {TCommandId::CopyAsTable, "Copy as &Table", "CopyAsTableMI",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
        {TCommandId::PasteTable, "Paste T&able", "PasteTableMI",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V)},
        {TCommandId::CopyAsLatex, "Copy as &LaTeX", "CopyAsLatexMI", QKeySequence()},
        {TCommandId::CopyAsMarkdown, "Copy as Mark&down", "CopyAsMarkdownMI", QKeySequence()},
        {TCommandId::ExportTable, "Export Ta&ble...", "ExportTableMI", QKeySequence()},
    };
    for (const auto& Item : Items) {
        QAction* Action =
            MakeItem(Edit, QString::fromLatin1(Item.Caption), QString::fromLatin1(Item.Name));
        Action->setShortcut(Item.Shortcut);
        // Export Table asks its dialog; the others need nothing but the
        // calculator.
        std::function<void()> Run = [&Calc, Id = Item.Id] { Calc.Run(Id); };
        if (Item.Id == TCommandId::ExportTable)
            Run = [&Calc, Dialog] { Calc.ExportTableClick(*Dialog); };
        // Each runs as its undo step; one that changes nothing is not kept.
        QObject::connect(Action, &QAction::triggered, &Form,
                         [&Form, Id = Item.Id, Run] { RunAsStep(Form, Id, Run); });
    }
}

} // namespace tessarin
