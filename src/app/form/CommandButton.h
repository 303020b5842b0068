// A push button of the main window that can name itself as the sender of a
// command: its hint (tooltip) is the text a binary command puts in the status
// panel.
#pragma once

#include "calculator/Interfaces.h"

#include <QPushButton>

namespace tessarin {

class TCommandButton : public QPushButton, public ISender {
    Q_OBJECT
public:
    // Caption "Mult", hint "Matrix multiply" -> a button showing "Mult" whose
    // tooltip, accessible description and Hint() are "Matrix multiply".
    TCommandButton(const QString& Caption, const QString& HintText, QWidget* Parent);

    // The tooltip as 8-bit text: "Matrix add" -> "Matrix add".
    std::string Hint() const override;

protected:
    // Enter and Return press the focused button, as Space does.
    void keyPressEvent(QKeyEvent* Event) override;
};

} // namespace tessarin
