#include "app/tools/files/FileMenu.h"

#include "app/bridge/FileDialog.h"
#include "app/form/Additions.h"
#include "app/form/MainForm.h"
#include "app/form/MenuItems.h"
#include "app/tools/tables/TableMenu.h"

#include <QAction>
#include <QFile>
#include <QKeySequence>
#include <QMenu>

#include <memory>
#include <optional>

namespace tessarin {

namespace {

// The files Open reads; a name typed without an extension is a text file.
const std::vector<TFileFilter>& OpenFilters() {
    static const std::vector<TFileFilter> List{
        {QStringLiteral("Matrix and table files (*.txt *.csv *.tsv *.tab)"), QStringLiteral("txt")},
        {QStringLiteral("Text files (*.txt)"), QStringLiteral("txt")},
        {QStringLiteral("CSV files (*.csv)"), QStringLiteral("csv")},
        {QStringLiteral("TSV files (*.tsv *.tab)"), QStringLiteral("tsv")},
        {QStringLiteral("All files (*.*)"), QStringLiteral("txt")},
    };
    return List;
}

// The kinds Save As writes. CSV comes first: it is read back by Open as it
// was written, where matrix text comes back transposed.
std::vector<TTableFilter> SaveAsFilters() {
    return {
        {TTableKind::Csv, "CSV files (*.csv)", "csv"},
        {TTableKind::Tsv, "TSV files (*.tsv)", "tsv"},
        {TTableKind::Text, "Text files (*.txt)", "txt"},
        {TTableKind::Latex, "LaTeX files (*.tex)", "tex"},
        {TTableKind::Markdown, "Markdown files (*.md)", "md"},
    };
}

// What the Open dialog was last closed with by OK.
struct TOpenChoice {
    QString FileName;
    size_t Filter = 0;
};

} // namespace

void InstallFileMenu(TMainForm& Form) {
    QMenu* File = Form.FileMI;
    QAction* Exit = Form.FileExitMI;
    QAction* Open = MakeItem(File, QStringLiteral("&Open..."), QStringLiteral("FileOpenMI"), Exit);
    Open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    QAction* SaveAs =
        MakeItem(File, QStringLiteral("Save &As..."), QStringLiteral("FileSaveAsMI"), Exit);
    SaveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    File->insertSeparator(Exit)->setObjectName(QStringLiteral("FileSeparator"));

    // The dialogs' last choices live with the form.
    auto Last = std::make_shared<TOpenChoice>();
    QObject::connect(Open, &QAction::triggered, &Form, [&Form, Last] {
        // Asked before the step: a cancelled Open is no step. Text typed into
        // the grid is read by the command itself.
        const std::optional<TFileChoice> Choice = RunFileDialog(
            &Form, TFileDialogKind::Open, QStringLiteral("Open"), QStringLiteral("OpenFileDialog"),
            OpenFilters(), Last->Filter, Last->FileName, false);
        if (!Choice) return;
        Last->FileName = Choice->FileName;
        Last->Filter = Choice->Filter;
        const std::string Name = QFile::encodeName(Choice->FileName).toStdString();
        RunCommand(Form, TCommandId::Open, [&Form, Name] { Form.Calculator().OpenFile(Name); });
    });

    auto Dialog = std::make_shared<TTableSaveDialog>(
        &Form, QStringLiteral("Save As"), QStringLiteral("SaveAsDialog"), SaveAsFilters(), true);
    QObject::connect(SaveAs, &QAction::triggered, &Form, [&Form, Dialog] {
        RunCommand(Form, TCommandId::SaveAs,
                   [&Form, Dialog] { Form.Calculator().ExportTableClick(*Dialog); });
    });
}

} // namespace tessarin
