// An integer spin edit whose text the user may type freely.
//
// A plain QSpinBox refuses "25" above its limit, refuses a lone "-" and puts
// the old value back when the focus leaves it. Here any text can be typed and
// stays until the focus-loss handler has read it unclamped; writing the value
// afterwards clamps it and shows the count used. The arrow buttons and keys
// still step by 1 within the limits.
#pragma once

#include "calculator/Interfaces.h"

#include <QSpinBox>

namespace tessarin {

class TSpinEdit : public QSpinBox, public ISpinEdit {
    Q_OBJECT
public:
    // Limits 1..1 and value 1 until SetMaxValue raises the upper limit.
    explicit TSpinEdit(QWidget* Parent);

    // The text as a decimal integer, surrounding blanks allowed, not clamped:
    //   "25" -> 25;  " 3 " -> 3;  "0" -> 0;  "-3" -> -3
    //   "", "-", "x", "1.5", "99999999999" -> 1 (no integer, or none that fits)
    int Value() const override;
    // Clamps to 1..maximum and always rewrites the text: SetValue(25) -> "20".
    void SetValue(int AValue) override;
    // Changes the upper limit and leaves the text as typed.
    void SetMaxValue(int AValue) override;

protected:
    QValidator::State validate(QString& Text, int& Pos) const override;
    void fixup(QString& Text) const override;
    int valueFromText(const QString& Text) const override;
    void focusOutEvent(QFocusEvent* Event) override;
};

} // namespace tessarin
