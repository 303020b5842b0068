// The check the fuzz target of tessarin-cli's steps operands runs on
// arbitrary bytes, replayed over fuzz/corpus by a normal test as
// FuzzChecks.h's are. It returns an empty string when all is well, otherwise
// what went wrong.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tessarin::fuzz {

// The bytes split at each newline are the operands after "steps" (TASK,
// FILE, BFILE, --format, --along and its words). Reading them either raises
// EUsage with a message, or gives a task and a format, --along only for the
// cofactor task with a line from 1, and operands that read back the same.
std::string CheckStepsOptions(const uint8_t* Data, size_t Size);

} // namespace tessarin::fuzz
