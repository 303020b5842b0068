// The status panel below the buttons: one line of plain text naming the
// pending operation.
#pragma once

#include "calculator/Interfaces.h"

#include <QLabel>

namespace tessarin {

class TStatusPanel : public QLabel, public IStatusPanel {
    Q_OBJECT
public:
    explicit TStatusPanel(QWidget* Parent);

    // 8-bit text shown as it is, never as markup: "<b>" shows "<b>".
    std::string Caption() const override;
    void SetCaption(const std::string& Text) override;

signals:
    // After SetCaption changed the text; not for a caption set again.
    void CaptionChanged(const QString& Old, const QString& New);
};

} // namespace tessarin
