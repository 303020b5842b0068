// The bounds on every isolation of roots the analysis runs: the eigenvalues,
// the eigenvectors and the singular values each isolate the roots of a
// polynomial (RootIsolation.h), all within these. They are TAnalysis's
// MaxSeparationBits, MaxPrecisionBits and MaxIsolationWork, whose comments
// say what each allows; this header joins them into the one value
// IsolateRoots and CertifyConjugates take. FLINT types appear here (through
// RootIsolation.h), so it is for the analysis layer's own sources.
#pragma once

#include "analysis/Analysis.h"
#include "analysis/RootIsolation.h"

namespace tessarin {

inline constexpr TIsolationLimits IsolationLimits{
    TAnalysis::MaxSeparationBits, TAnalysis::MaxPrecisionBits, TAnalysis::MaxIsolationWork};

} // namespace tessarin
