// The pages of the Analyse window, one function each (see Report.h).
#pragma once

#include "analysis/report/Report.h"

namespace tessarin {

void FillOverview(TAnalysis& A, const TPageInput& In, TReportPage& Out);
void FillSolve(TAnalysis& A, const TPageInput& In, TReportPage& Out);
void FillSpaces(TAnalysis& A, const TPageInput& In, TReportPage& Out);
void FillEigen(TAnalysis& A, const TPageInput& In, TReportPage& Out);
void FillFactorizations(TAnalysis& A, const TPageInput& In, TReportPage& Out);
void FillFunctions(TAnalysis& A, const TPageInput& In, TReportPage& Out);
void FillSteps(TAnalysis& A, const TPageInput& In, TReportPage& Out);
// The Steps page for a grid holding complex or radical entries: the tasks
// worked in the entries' own domain (the cofactor expansion, Cramer's rule)
// on the grid's exact value; the others say they take rational entries only.
void FillAlgebraicSteps(const TPageInput& In, const std::function<void()>& Poll, TReportPage& Out);

} // namespace tessarin
