// The errors the analysis raises besides the engine's own.
#pragma once

#include "base/Errors.h"

namespace tessarin {

// An answer abandoned because its numbers would grow beyond the memory or the
// precision the analysis allows itself; what() says which.
class EAnalysisLimit : public EError {
public:
    using EError::EError;
};

} // namespace tessarin
