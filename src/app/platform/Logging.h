// Diagnostics a user or packager can switch on, for what the program
// otherwise only shows as a message: QT_LOGGING_RULES="tessarin.*=true".
//   tessarin.clipboard  another program's clipboard did not answer in time
//   tessarin.analysis   an answer abandoned at the analysis's size limits
#pragma once

#include <QLoggingCategory>

namespace tessarin {

Q_DECLARE_LOGGING_CATEGORY(ClipboardLog)
Q_DECLARE_LOGGING_CATEGORY(AnalysisLog)

} // namespace tessarin
