// Standard input and output as byte streams on every system, so that what
// tessarin-cli writes is the same bytes everywhere (one LF at each line's
// end) and what it reads is the file's own bytes (no CR LF turned into LF,
// no Ctrl+Z taken for the end).
#pragma once

namespace tessarin {

// Before the first read or write of standard input, output or error.
void UseBinaryStandardStreams();

} // namespace tessarin
