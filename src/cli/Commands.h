// tessarin-cli: one command on one matrix read from a file or standard input.
//
//   tessarin-cli COMMAND [FILE]
//
// The matrix is read with the calculator's reader (Auto Size: the first line's
// numbers give the columns) and then taken as the grid would show it: every
// element goes through its 15-digit cell text and back, exactly as the
// calculator reads its grid before a command. Results go to standard output
// one row per line, numbers separated by one blank, always with "." as the
// point. Messages go to standard error in the calculator's own words.
#pragma once

#include "matrix/Matrix.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace tessarin {

// Exit statuses.
constexpr int ExitSuccess = 0;
constexpr int ExitArithmetic = 1; // an error of the arithmetic or the matrix's shape
constexpr int ExitUsage = 2;      // a usage error, or input that cannot be read or taken
constexpr int ExitWrite = 3;      // the result could not be written

// The text of --help.
std::string UsageText();

// Runs the program on Args (the arguments after the program's name) and
// returns the exit status.
int RunCli(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err);

} // namespace tessarin
