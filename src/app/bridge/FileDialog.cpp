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

const QStringList& Filters() {
    static const QStringList List{QStringLiteral("Text files (*.txt)"),
                                  QStringLiteral("All files (*.*)")};
    return List;
}

// The folder the last file dialog of a window ended in, kept on the window
// so that Import and Export share it.
constexpr char LastFolderProperty[] = "tessarinLastFolder";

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

TFileDialog::TFileDialog(QWidget* Parent, TKind Kind, const QString& Title,
                         const QString& ObjectName)
    : FParent(Parent), FKind(Kind), FTitle(Title), FObjectName(ObjectName),
      FFilter(Filters().first()) {}

bool TFileDialog::Execute() {
    KeepNoDialogSettings();
    QFileDialog Dialog(FParent, FTitle);
    Dialog.setObjectName(FObjectName);
    Dialog.setOption(QFileDialog::DontUseNativeDialog);
    Dialog.setOption(QFileDialog::DontConfirmOverwrite);
    Dialog.setAcceptMode(FKind == TKind::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // AnyFile: a name typed for opening need not exist; the import reports it.
    Dialog.setFileMode(QFileDialog::AnyFile);
    Dialog.setNameFilters(Filters());
    Dialog.setDefaultSuffix(QStringLiteral("txt"));
    Dialog.selectNameFilter(FFilter);
    Dialog.resize(DialogWidth, DialogHeight);
    MakeColumnsReadable(Dialog);
    // The first dialog opens in the documents folder, later ones where the
    // last one ended (by OK or Cancel), offering the name chosen last.
    const QString Last = FParent ? FParent->property(LastFolderProperty).toString() : QString();
    Dialog.setDirectory(Last.isEmpty() ? FirstFolder() : Last);
    if (!FFileName.isEmpty()) Dialog.selectFile(QFileInfo(FFileName).fileName());
    const int Result = RunModal(Dialog);
    if (FParent) FParent->setProperty(LastFolderProperty, Dialog.directory().absolutePath());
    if (Result != QDialog::Accepted) return false;
    const QStringList Chosen = Dialog.selectedFiles();
    if (Chosen.isEmpty()) return false;
    FFileName = Chosen.first();
    FFilter = Dialog.selectedNameFilter();
    return true;
}

std::string TFileDialog::FileName() const {
    return QFile::encodeName(FFileName).toStdString();
}

} // namespace tessarin
