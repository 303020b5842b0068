/*
 * Turns the words after the program's name into one action and supplies the help and version
 * texts. Help or version ends the parse at once. Otherwise the loop collects one file name or
 * keeps the first error, and the caller acts on Action and reads File or Message to match.
 */
#include "app/shell/CommandLine.h"

#include "app/shell/About.h"

namespace tessarin {

TCommandLine ParseCommandLine(const std::vector<std::string>& Args) {
    TCommandLine Line;
    bool Options = true;
    for (const std::string& Arg : Args) {
        if (Options && Arg == "--") {
            Options = false;
            continue;
        }
        if (Options && (Arg == "--help" || Arg == "-h"))
            return {TCommandLine::TAction::Help, {}, {}};
        if (Options && Arg == "--version") return {TCommandLine::TAction::Version, {}, {}};
        // After an error the loop goes on only to look for help or version: {"--bogus", "--help"}
        // gives Help, while {"--bogus", "a", "b"} keeps the message about --bogus.
        if (Line.Action == TCommandLine::TAction::Error) continue; // --help may still follow
        // A lone "-" has size 1 and so is taken as a file name; the size test also keeps Arg[0]
        // off an empty word.
        if (Options && Arg.size() > 1 && Arg[0] == '-') {
            Line.Action = TCommandLine::TAction::Error;
            Line.Message = "unknown option '" + Arg + "'";
        } else if (!Line.File.empty()) {
            Line.Action = TCommandLine::TAction::Error;
            Line.Message = "only one file can be opened, not '" + Arg + "' as well";
        } else if (Arg.empty()) {
            Line.Action = TCommandLine::TAction::Error;
            Line.Message = "an empty file name";
        } else {
            Line.File = Arg;
        }
    }
    return Line;
}

std::string UsageText() {
    return "Usage: tessarin [FILE]\n"
           "A matrix calculator.\n"
           "\n"
           "FILE is opened as Import Text opens a file, the matrix taking its size:\n"
           "a .csv or .tsv file is read as a table, one row per line; any other\n"
           "file as matrix text, its numbers row by row, the first line giving the\n"
           "number of columns.\n"
           "\n"
           "  -h, --help     show this help and exit\n"
           "      --version  show the version and exit\n";
}

std::string VersionText() {
    return std::string(AboutTitleText) + " " + AboutVersionText + "\n";
}

} // namespace tessarin
