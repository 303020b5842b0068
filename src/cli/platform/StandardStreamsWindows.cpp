// The C runtime opens the standard streams in text mode, which writes CR LF
// for every LF and ends reading at a Ctrl+Z byte.
#include "cli/platform/StandardStreams.h"

#include <cstdio>
#include <fcntl.h>
#include <initializer_list>
#include <io.h>

namespace tessarin {

void UseBinaryStandardStreams() {
    for (std::FILE* Stream : {stdin, stdout, stderr})
        _setmode(_fileno(Stream), _O_BINARY);
}

} // namespace tessarin
