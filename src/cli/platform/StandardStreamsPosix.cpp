// POSIX streams carry bytes as they are already.
#include "cli/platform/StandardStreams.h"

namespace tessarin {

void UseBinaryStandardStreams() {}

} // namespace tessarin
