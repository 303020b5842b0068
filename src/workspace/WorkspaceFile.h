// The workspace file: the named matrices as plain text, read back exactly.
//
//   Tessarin workspace 1        the version line, first
//   A                           a name: A to Z but I, or ans
//   2 x 3                       its size, rows x columns (1 to 20 each),
//   1 -2 3/4                    or "number" for a number (one row of one)
//   0.5 1E-3 7                  then its rows: exact number text (ExactText.h)
//   D                           separated by blanks
//   number
//   -3/2
//
// Lines end at LF or CR LF; blank lines may stand between entries and at the
// end. The writer writes each number in lowest terms ("-3/2", "4"); the
// reader takes any exact number text, every digit as written. The 80-bit
// values are not kept: after reading, each name's are the elements nearest
// its exact values.
//
// A fault raises EWorkspaceFileError naming its line, and nothing is read:
//   "Line 1: this is not a Tessarin workspace (its first line must be
//    \"Tessarin workspace 1\")"
//   "Line 6: A is named twice (first on line 2)"
//   "Line 4: row 2 of A has 2 numbers; A has 3 columns"
//   "Line 5: the file ends inside A (1 of 2 rows)"
//   "Line 3: 1000000 x 3 is beyond 20 x 20"
//   "Line 2 holds a byte that is not text"
#pragma once

#include "base/Errors.h"
#include "workspace/Workspace.h"

#include <string>
#include <string_view>

namespace tessarin {

class EWorkspaceFileError : public EError {
public:
    using EError::EError;
};

// The longest line and the largest file the reader takes.
constexpr std::size_t MaxWorkspaceLineChars = 1000000;
constexpr std::size_t MaxWorkspaceFileBytes = 64U << 20;

constexpr std::string_view WorkspaceVersionLine = "Tessarin workspace 1";

// The file's text (the callers read and write files: the window with its
// safe text files, tessarin-cli with its own reader). A text longer than
// MaxWorkspaceFileBytes is refused whole.
[[nodiscard]] std::string WorkspaceText(const TWorkspace& W);
[[nodiscard]] TWorkspace ReadWorkspaceText(std::string_view Text);

} // namespace tessarin
