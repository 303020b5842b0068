// The help engine's own failures: a help file that cannot be found, read or
// understood. The engine shows them itself; the calculator never sees them.
#pragma once

#include "base/Errors.h"

namespace tessarin {

class EHelpError : public EError {
public:
    using EError::EError;
};

} // namespace tessarin
