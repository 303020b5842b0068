// Checks of the expression line and the workspace file, run by their fuzz
// targets and by the corpus replay test (tests/expr). Each returns an empty
// string when all is well, otherwise what went wrong.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tessarin::fuzz {

// The bytes as an expression line: it is read or refused with a span inside
// the line, and a line read gives, written back in full parentheses, a text
// that reads as the same tree (unless its parentheses pass the nesting limit).
std::string CheckExpression(const uint8_t* Data, size_t Size);

// The bytes as a workspace file: read whole or refused with a message that
// names a line; a workspace read is written as a text that reads back to
// the same text.
std::string CheckWorkspaceFile(const uint8_t* Data, size_t Size);

} // namespace tessarin::fuzz
