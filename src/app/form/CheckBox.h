// The Auto Size check box, seen by the calculator only as ticked or not.
#pragma once

#include "calculator/Interfaces.h"

#include <QCheckBox>

namespace tessarin {

class TCheckBox : public QCheckBox, public ICheckBox {
    Q_OBJECT
public:
    TCheckBox(const QString& Caption, QWidget* Parent) : QCheckBox(Caption, Parent) {}
    bool Checked() const override { return isChecked(); }
};

} // namespace tessarin
