#include "app/bridge/FileDialog.h"

#include "app/bridge/ModalRun.h"
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QSettings>
#include <QStandardPaths>
#include <QTreeView>

#include <utility>

namespace tessarin {

namespace {

// Qt's dialog keeps its history, last folder and view in a settings file of
// the user's ("QtProject.conf"), read when a dialog is made and written when
// it goes, so that one run would change the next. The program keeps nothing
// between runs: that file is placed where it can be neither read nor written
// ("/dev/null" is no folder). Nothing else in the program uses settings.
void KeepNoDialogSettings() {
    static const bool Done = [] {
        for (const QSettings::Format Format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(Format, QSettings::UserScope, QStringLiteral("/dev/null"));
        return true;
    }();
    (void)Done;
}

// Import's and Export's filters; both give a bare name ".txt".
const std::vector<TFileFilter>& TextFilters() {
    static const std::vector<TFileFilter> List{
        {QStringLiteral("Text files (*.txt)"), QStringLiteral("txt")},
        {QStringLiteral("All files (*.*)"), QStringLiteral("txt")}};
    return List;
}

// The folder the last file dialog of a window ended in, kept on the window
// so that Import and Export share it.
constexpr char LastFolderProperty[] = "tessarinLastFolder";

// The program's main window, which keeps the last folder for every dialog:
// the top of Widget's chain of parents (tool windows are children of it).
QWidget* MainWindowOf(QWidget* Widget) {
    while (Widget && Widget->parentWidget())
        Widget = Widget->parentWidget();
    return Widget;
}

// The user's documents folder, or the home folder where there is none.
QString FirstFolder() {
    const QString Documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !Documents.isEmpty() && QDir(Documents).exists() ? Documents : QDir::homePath();
}

// Wide enough for the detail view's Size, Type and Date columns.
constexpr int DialogWidth = 760;
constexpr int DialogHeight = 460;

void MakeColumnsReadable(QFileDialog& Dialog) {
    auto* Details = Dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!Details) return;
    QHeaderView* Header = Details->header();
    Header->setStretchLastSection(false);
    Header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int Column = 1; Column < Header->count(); ++Column)
        Header->setSectionResizeMode(Column, QHeaderView::ResizeToContents);
}

} // namespace

std::optional<TFileChoice> RunFileDialog(QWidget* Parent, TFileDialogKind Kind,
                                         const QString& Title, const QString& ObjectName,
                                         const std::vector<TFileFilter>& Filters, size_t Selected,
                                         const QString& LastName, bool ConfirmOverwrite) {
    KeepNoDialogSettings();
    QFileDialog Dialog(Parent, Title);
    Dialog.setObjectName(ObjectName);
    Dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (!ConfirmOverwrite) Dialog.setOption(QFileDialog::DontConfirmOverwrite);
    Dialog.setAcceptMode(Kind == TFileDialogKind::Open ? QFileDialog::AcceptOpen
                                                       : QFileDialog::AcceptSave);
    // AnyFile: a name typed for opening need not exist; the reader reports it.
    Dialog.setFileMode(QFileDialog::AnyFile);
    QStringList Names;
    for (const TFileFilter& F : Filters)
        Names << F.Name;
    Dialog.setNameFilters(Names);
    if (Selected < Filters.size()) {
        Dialog.selectNameFilter(Filters[Selected].Name);
        Dialog.setDefaultSuffix(Filters[Selected].Suffix);
    }
    // The extension added to a bare name follows the filter chosen.
    QObject::connect(&Dialog, &QFileDialog::filterSelected, &Dialog,
                     [&Dialog, &Filters](const QString& Name) {
                         for (const TFileFilter& F : Filters)
                             if (F.Name == Name) Dialog.setDefaultSuffix(F.Suffix);
                     });
    Dialog.resize(DialogWidth, DialogHeight);
    MakeColumnsReadable(Dialog);
    // The first dialog opens in the documents folder, later ones where the
    // last one ended (by OK or Cancel), offering the name chosen last.
    QWidget* Window = MainWindowOf(Parent);
    const QString Last = Window ? Window->property(LastFolderProperty).toString() : QString();
    Dialog.setDirectory(Last.isEmpty() ? FirstFolder() : Last);
    if (!LastName.isEmpty()) Dialog.selectFile(QFileInfo(LastName).fileName());
    const int Result = RunModal(Dialog);
    if (Window) Window->setProperty(LastFolderProperty, Dialog.directory().absolutePath());
    if (Result != QDialog::Accepted) return std::nullopt;
    const QStringList Chosen = Dialog.selectedFiles();
    if (Chosen.isEmpty()) return std::nullopt;
    TFileChoice Choice{Chosen.first(), Selected};
    for (size_t i = 0; i < Filters.size(); ++i)
        if (Dialog.selectedNameFilter() == Filters[i].Name) Choice.Filter = i;
    return Choice;
}

TFileDialog::TFileDialog(QWidget* Parent, TKind Kind, QString Title, QString ObjectName)
    : FParent(Parent), FKind(Kind), FTitle(std::move(Title)), FObjectName(std::move(ObjectName)),
      FFilter(TextFilters().front().Name) {}

bool TFileDialog::Execute() {
    size_t Selected = 0;
    for (size_t i = 0; i < TextFilters().size(); ++i)
        if (TextFilters()[i].Name == FFilter) Selected = i;
    const std::optional<TFileChoice> Choice = RunFileDialog(
        FParent, FKind, FTitle, FObjectName, TextFilters(), Selected, FFileName, false);
    if (!Choice) return false;
    FFileName = Choice->FileName;
    FFilter = TextFilters()[Choice->Filter].Name;
    return true;
}

std::string TFileDialog::FileName() const {
    return QFile::encodeName(FFileName).toStdString();
}

} // namespace tessarin
