// For the analysis layer's own answers built on one TAnalysis (solving,
// spaces, factorizations, worked steps): the exact matrix it read, its poll
// and its size measure. Not for the layers above: FLINT types appear here.
#pragma once

#include "analysis/Flint.h"
#include "analysis/RootIsolation.h"

#include <string>
#include <vector>

namespace tessarin {

class TAnalysis;

struct TAnalysisAccess {
    // The exact values of the elements, rows x cols.
    static const flint::TFmpqMat& Exact(const TAnalysis& A);
    // Calls the poll given to the analysis, if any (it may raise to stop).
    static void Poll(const TAnalysis& A);
    // The size measure that MaxSizeBits limits (see TAnalysis).
    static long SizeBits(const TAnalysis& A);
    // The bounds on every isolation of roots the analysis runs (eigenvalues,
    // eigenvectors, singular values): TAnalysis's MaxSeparationBits,
    // MaxPrecisionBits and MaxIsolationWork.
    static const TIsolationLimits IsolationLimits;
    // The certified eigenvalues of the exact matrix (see Eigenvalues.h),
    // computed once and kept with the analysis, in the order of Eigenvalues().
    // Raises as Eigenvalues() does.
    static const std::vector<std::string>& EigenvalueTexts(TAnalysis& A);
};

} // namespace tessarin
