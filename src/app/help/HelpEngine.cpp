/*
 * Finds a help file on disk, reads it under a size limit, parses it and hands the result to the
 * help window. HelpCommand and ShowHelpTopic share one loading step, which turns an EHelpError
 * into a message box and a false result. The application's own help file name is kept as a
 * property of the QCoreApplication object, so it must be set after that object exists and before
 * ApplicationHelpCommand needs it.
 */
#include "app/help/HelpEngine.h"

#include "app/bridge/ModalRun.h"
#include "app/help/HelpError.h"
#include "app/help/HelpWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QWidget>

namespace tessarin {

namespace {

constexpr char HelpFileProperty[] = "tessarinHelpFile";

void ShowHelpMessage(QWidget* Owner, const QString& Message) {
    QMessageBox Box(QMessageBox::Warning, QString::fromLatin1(HelpCaption), Message,
                    QMessageBox::Ok, Owner);
    // The message can carry a file name; plain text keeps Qt from reading markup in it.
    Box.setTextFormat(Qt::PlainText);
    RunModal(Box);
}

} // namespace

QStringList HelpFolders() {
    QStringList Folders;
    const QString ExeDir = QCoreApplication::applicationDirPath();
    if (!ExeDir.isEmpty()) {
        Folders.append(ExeDir);
        // A program in /usr/bin gives /usr/share/tessarin.
        Folders.append(QDir::cleanPath(ExeDir + QStringLiteral("/../share/tessarin")));
    }
#ifdef TESSARIN_DATADIR
    const QString Installed = QDir::cleanPath(QStringLiteral(TESSARIN_DATADIR));
    // Both paths went through cleanPath, so a plain comparison finds the duplicate.
    if (!Folders.contains(Installed)) Folders.append(Installed);
#endif
    return Folders;
}

// A name with a slash is taken as a path and not looked up in Folders. Otherwise the folder order
// decides first: a match differing only in case in an earlier folder wins over an exact one in a
// later folder. An empty name ends in the throw.
QString FindHelpFile(const QString& Name, const QStringList& Folders) {
    if (Name.contains(QLatin1Char('/'))) {
        if (QFileInfo(Name).isFile()) return Name;
    } else if (!Name.isEmpty()) {
        for (const QString& Folder : Folders) {
            const QDir Dir(Folder);
            if (Dir.exists(Name) && QFileInfo(Dir.filePath(Name)).isFile())
                return Dir.filePath(Name);
            const QStringList Entries = Dir.entryList(QDir::Files | QDir::Readable | QDir::Hidden);
            for (const QString& Entry : Entries)
                if (Entry.compare(Name, Qt::CaseInsensitive) == 0) return Dir.filePath(Entry);
        }
    }
    throw EHelpError("Cannot find the help file " + Name.toStdString() + ".");
}

THelpFile LoadHelpFile(const QString& Path) {
    QFile File(Path);
    // Captures File by reference, so the reason is the error at the time of the throw, be it from
    // opening or reading.
    const auto Unreadable = [&] {
        // Windows' own texts end with a full stop already.
        std::string Reason = File.errorString().toStdString();
        if (!Reason.empty() && Reason.back() == '.') Reason.pop_back();
        return EHelpError("Cannot read the help file " + Path.toStdString() + ": " + Reason + ".");
    };
    const auto TooLarge = [&] {
        return EHelpError("The help file " + Path.toStdString() + " is too large.");
    };
    if (!File.open(QIODevice::ReadOnly)) throw Unreadable();
    if (File.size() > MaxHelpFileSize) throw TooLarge();
    // Read one byte past the limit: a file that grows or lies about its size
    // is still refused.
    const QByteArray Bytes = File.read(MaxHelpFileSize + 1);
    if (Bytes.size() > MaxHelpFileSize) throw TooLarge();
    // A failed read just returns fewer bytes, so only this check keeps a truncated text from the
    // parser.
    if (File.error() != QFileDevice::NoError) throw Unreadable();
    return ParseHelpFile(QString::fromUtf8(Bytes), QFileInfo(Path).fileName());
}

namespace {

// Finds and loads the file, or shows why not and returns false.
bool LoadForShowing(QWidget* Owner, const QString& FileName, THelpFile& File) {
    try {
        File = LoadHelpFile(FindHelpFile(FileName, HelpFolders()));
        return true;
    } catch (const EHelpError& Error) {
        ShowHelpMessage(Owner, QString::fromStdString(Error.what()));
        return false;
    }
}

} // namespace

bool HelpCommand(QWidget* Owner, const QString& FileName, THelpCommand Command, quintptr Data) {
    (void)Data; // Finder takes none
    // Other commands are refused before any file is searched for.
    switch (Command) {
    case THelpCommand::Finder:
        break;
    default:
        ShowHelpMessage(Owner, QStringLiteral("The help engine does not know this request."));
        return false;
    }
    THelpFile File;
    if (!LoadForShowing(Owner, FileName, File)) return false;
    THelpWindow::ShowFor(Owner, std::move(File));
    return true;
}

bool ShowHelpTopic(QWidget* Owner, const QString& FileName, const QString& TopicId) {
    THelpFile File;
    if (!LoadForShowing(Owner, FileName, File)) return false;
    THelpWindow::ShowFor(Owner, std::move(File), TopicId);
    return true;
}

void SetApplicationHelpFile(const QString& FileName) {
    if (QCoreApplication* App = QCoreApplication::instance())
        App->setProperty(HelpFileProperty, FileName);
}

QString ApplicationHelpFile() {
    const QCoreApplication* App = QCoreApplication::instance();
    // With no name set this is an empty string, which FindHelpFile rejects, so
    // ApplicationHelpCommand then shows a message and returns false.
    return App ? App->property(HelpFileProperty).toString() : QString();
}

bool ApplicationHelpCommand(QWidget* Owner, THelpCommand Command, quintptr Data) {
    return HelpCommand(Owner, ApplicationHelpFile(), Command, Data);
}

} // namespace tessarin
