// The pages of the Analyse window, one function each (see Report.h).
#pragma once

#include "analysis/report/Report.h"

namespace tessarin {

void FillOverview(TAnalysis& A, const TPageInput& In, TReportPage& Out);

} // namespace tessarin
