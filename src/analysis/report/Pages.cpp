#include "analysis/report/Pages.h"

namespace tessarin {

const std::vector<TPageKind>& ReportPages() {
    static const std::vector<TPageKind> Pages = {
        {"Overview", "&Overview", FillOverview},
    };
    return Pages;
}

} // namespace tessarin
