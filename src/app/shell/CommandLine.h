// The program's command line: `tessarin [FILE]`, `tessarin --help`,
// `tessarin --version`.
//
// --help and --version are looked for before the window system starts, so
// that they work without a display; everything else is read after Qt has
// taken its own options (-platform, -style, ...) out of the list.
#pragma once

#include <string>
#include <vector>

namespace tessarin {

struct TCommandLine {
    enum class TAction { Run, Help, Version, Error };
    TAction Action = TAction::Run;
    std::string File;    // the file to open with Run; empty for none
    std::string Message; // what is wrong with Error
};

// Args are the arguments after the program's name. "--" ends the options, so
// that a file whose name starts with "-" can be named. The first of --help
// (or -h) and --version decides; a word that is not one of them and starts
// with "-", or a second file, is an error.
//   {} -> Run;  {"m.csv"} -> Run "m.csv";  {"--", "-m.txt"} -> Run "-m.txt"
//   {"x", "--help"} -> Help;  {"--version"} -> Version
//   {"--bogus"} -> Error "unknown option '--bogus'"
//   {"a", "b"}  -> Error "only one file can be opened, not 'b' as well"
TCommandLine ParseCommandLine(const std::vector<std::string>& Args);

// What --help prints.
std::string UsageText();
// What --version prints: "Tessarin V1.1.1\n".
std::string VersionText();

} // namespace tessarin
