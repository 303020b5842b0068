// Tessarin's help engine: finds a help file by name, reads it and shows its
// contents and index in the help window. It stands apart from the calculator,
// which only hands it a file name and a request; the engine reports its own
// failures (file missing, unreadable, not a help file) in its own message box.
#pragma once

#include "app/help/HelpFile.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace tessarin {

// The requests the engine understands, numbered as the help commands the
// calculator was designed against.
enum class THelpCommand {
    Finder = 11, // show the contents and the index; the data is 0
};

// Caption of the engine's own messages and of its window.
inline constexpr char HelpCaption[] = "Tessarin Help";

// Files larger than this are refused rather than read into memory.
inline constexpr qint64 MaxHelpFileSize = qint64{4} * 1024 * 1024;

// The folders searched, in order: the executable's folder, the data folder
// beside it (<exe>/../share/tessarin, so an installed tree can be moved) and
// the data folder of the installation prefix the program was built for.
QStringList HelpFolders();

// The path of the file called Name in the first folder that holds one, the
// name compared without regard to case; a Name with a folder part is taken
// as it is. Raises EHelpError when no folder holds it:
//   FindHelpFile("tessarin.hlp", {"/opt/t"}) -> "/opt/t/TESSARIN.HLP" if that exists
//   FindHelpFile("TESSARIN.HLP", {})         -> raises "Cannot find the help file TESSARIN.HLP."
QString FindHelpFile(const QString& Name, const QStringList& Folders);

// Reads and parses the file at Path. Raises EHelpError for a file that
// cannot be opened ("Cannot read the help file <path>: <reason>."), one
// larger than MaxHelpFileSize, or text that holds no topic.
THelpFile LoadHelpFile(const QString& Path);

// Carries out a request on behalf of Owner: for Finder, finds and loads the
// file and shows it in the help window (one per owner, raised if already
// open). A failure is shown in a message box captioned HelpCaption and
// reported by returning false; it never raises.
bool HelpCommand(QWidget* Owner, const QString& FileName, THelpCommand Command, quintptr Data);

// Like Finder, but opens the help window at the topic TopicId; an unknown
// or empty id opens it at the first topic. F1 uses it.
bool ShowHelpTopic(QWidget* Owner, const QString& FileName, const QString& TopicId);

// The application's help file name, kept on the application object. Empty
// until first set.
void SetApplicationHelpFile(const QString& FileName);
QString ApplicationHelpFile();

// Hands the application's help file name and the request to the engine.
bool ApplicationHelpCommand(QWidget* Owner, THelpCommand Command, quintptr Data);

} // namespace tessarin
