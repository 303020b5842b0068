#include "app/FileDialog.h"

#include "app/ModalRun.h"
#include <QFile>
#include <QFileDialog>

namespace tessarin {

namespace {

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
