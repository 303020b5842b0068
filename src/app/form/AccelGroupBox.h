// A group box whose accelerator (Alt with the underlined letter of its title)
// puts the focus on one fixed control.
//
// A plain QGroupBox focuses the child that last had the focus, and two group
// boxes with the same letter take turns; with a fixed target both the Matrix
// and the Memory group can send Alt+M to the Zero button.
#pragma once

#include <QGroupBox>
#include <QPointer>

namespace tessarin {

class TAccelGroupBox : public QGroupBox {
    Q_OBJECT
public:
    TAccelGroupBox(const QString& Title, QWidget* Parent);

    // The control that the accelerator focuses; none leaves the default.
    void SetAccelTarget(QWidget* Target) { FAccelTarget = Target; }
    QWidget* AccelTarget() const { return FAccelTarget; }

protected:
    bool event(QEvent* Event) override;

private:
    QPointer<QWidget> FAccelTarget;
};

} // namespace tessarin
