#include "app/FileDialog.h"

#include "app/ModalRun.h"
#include <QFile>
#include <QFileDialog>
#include <QSettings>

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
    if (!FFileName.isEmpty()) Dialog.selectFile(FFileName);
    if (RunModal(Dialog) != QDialog::Accepted) return false;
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
