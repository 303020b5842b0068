#include "app/platform/Logging.h"

namespace tessarin {

// Off unless switched on: they say nothing the user is not already told.
Q_LOGGING_CATEGORY(ClipboardLog, "tessarin.clipboard", QtWarningMsg)
Q_LOGGING_CATEGORY(AnalysisLog, "tessarin.analysis", QtWarningMsg)

} // namespace tessarin
