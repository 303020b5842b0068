// What the analysis layer's answers once read through here now has a public
// place: TAnalysis::Value() (its fmpq_mat through TExactFlint::Rational,
// exact/Rational.h), TAnalysis::CheckPoll(), TAnalysis::SizeBits(),
// TAnalysis::Eigenvalues() and IsolationLimits (AnalysisLimits.h). These
// forward to them for the sources not yet moved over; new code uses those.
#pragma once

#include "analysis/Analysis.h"
#include "analysis/AnalysisLimits.h"
#include "analysis/Flint.h"
#include "exact/Rational.h"

#include <string>
#include <vector>

namespace tessarin {

struct TAnalysisAccess {
    static const flint::TFmpqMat& Exact(const TAnalysis& A) {
        return TExactFlint::Rational(A.Value());
    }
    static void Poll(const TAnalysis& A) { A.CheckPoll(); }
    static long SizeBits(const TAnalysis& A) { return A.SizeBits(); }
    static constexpr const TIsolationLimits& IsolationLimits = tessarin::IsolationLimits;
    static const std::vector<std::string>& EigenvalueTexts(TAnalysis& A) { return A.Eigenvalues(); }
};

} // namespace tessarin
