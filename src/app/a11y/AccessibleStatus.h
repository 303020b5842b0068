// What a screen reader sees of the status panel: a status bar whose text is
// the pending operation, and whose name is that text or says there is none.
//
//   no operation pending:  name "No pending operation", text ""
//   after Add:             name "Matrix add",           text "Matrix add"
#pragma once

#include "app/a11y/AccessibleText.h"

#include <QAccessibleWidget>

namespace tessarin {

class TStatusPanel;

class TAccessibleStatus : public QAccessibleWidget, public TReadOnlyText {
public:
    explicit TAccessibleStatus(TStatusPanel* Panel);

    void* interface_cast(QAccessible::InterfaceType Type) override;
    QString text(QAccessible::Text Type) const override;
    using TReadOnlyText::text; // the text interface's text(Start, End) too
    QString Whole() const override;
};

} // namespace tessarin
