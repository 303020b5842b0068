#include "app/input/FocusCycle.h"

#include <QApplication>
#include <QKeyEvent>

namespace tessarin {

namespace {

// +1 for Ctrl+Tab, -1 for Ctrl+Shift+Tab (which arrives as Backtab or as
// Tab with Shift), 0 for any other key.
int CycleStep(const QKeyEvent& Key) {
    const auto Mods = Key.modifiers() & ~Qt::KeypadModifier;
    if (Mods == Qt::ControlModifier && Key.key() == Qt::Key_Tab) return 1;
    const bool IsTab = Key.key() == Qt::Key_Tab || Key.key() == Qt::Key_Backtab;
    if (Mods == (Qt::ControlModifier | Qt::ShiftModifier) && IsTab) return -1;
    return 0;
}

bool Holds(const QWidget* Control, const QWidget* Widget) {
    return Control && Widget && (Control == Widget || Control->isAncestorOf(Widget));
}

bool CanTakeFocus(const QWidget* Control) {
    return Control && Control->isVisible() && Control->isEnabled();
}

} // namespace

TFocusCycle::TFocusCycle(QWidget* Window, const std::vector<QWidget*>& Order)
    : QObject(Window), FWindow(Window) {
    for (QWidget* Control : Order)
        FOrder.emplace_back(Control);
    qApp->installEventFilter(this);
}

TFocusCycle::~TFocusCycle() {
    qApp->removeEventFilter(this);
}

QWidget* TFocusCycle::Neighbour(const QWidget* Focus, bool Forward) const {
    const int Count = static_cast<int>(FOrder.size());
    int Here = Forward ? -1 : Count;
    for (int I = 0; I < Count; ++I)
        if (Holds(FOrder[static_cast<std::size_t>(I)], Focus)) Here = I;
    const int Step = Forward ? 1 : -1;
    for (int Tried = 0; Tried < Count; ++Tried) {
        Here = ((Here + Step) % Count + Count) % Count;
        QWidget* Candidate = FOrder[static_cast<std::size_t>(Here)];
        if (CanTakeFocus(Candidate)) return Candidate;
    }
    return nullptr;
}

bool TFocusCycle::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() != QEvent::KeyPress) return false;
    // An unhandled key passes the filter again for every parent; act once.
    QWidget* Focus = QApplication::focusWidget();
    if (Watched != Focus || !FWindow || Focus->window() != FWindow) return false;
    const int Step = CycleStep(*static_cast<QKeyEvent*>(Event));
    if (Step == 0) return false;
    if (QWidget* Target = Neighbour(Focus, Step > 0))
        Target->setFocus(Step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

} // namespace tessarin
