// The text interface of an accessible object whose text the user reads but
// does not edit through it: a grid cell, the status panel.
//
// A screen reader reads the text whole or by character, word or line; there
// is no caret and no selection. Offsets count UTF-16 units of Whole():
//   Whole() == "-2.5": text(0, -1) -> "-2.5", text(1, 3) -> "2.", characterCount() -> 4
#pragma once

#include <QAccessibleTextInterface>

namespace tessarin {

class TReadOnlyText : public QAccessibleTextInterface {
public:
    // The whole text as shown.
    virtual QString Whole() const = 0;

    void selection(int SelectionIndex, int* StartOffset, int* EndOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // EndOffset -1 means the end of the text; offsets outside it are clamped.
    QString text(int StartOffset, int EndOffset) const override;
    int characterCount() const override { return static_cast<int>(Whole().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // No attributes: one run over the whole text.
    QString attributes(int Offset, int* StartOffset, int* EndOffset) const override;
};

} // namespace tessarin
