/*
 * Keeps the window's controls as a ring of guarded pointers and, on a routed key, steps from the
 * entry holding the focus to the next usable one. A control deleted meanwhile reads as null and is
 * passed over.
 */
#include "app/input/FocusCycle.h"

#include "app/input/KeyRouter.h"

#include <QApplication>

#include <memory>

namespace tessarin {

namespace {

bool Holds(const QWidget* Control, const QWidget* Widget) {
    return Control && Widget && (Control == Widget || Control->isAncestorOf(Widget));
}

bool CanTakeFocus(const QWidget* Control) {
    return Control && Control->isVisible() && Control->isEnabled();
}

} // namespace

TFocusCycle::TFocusCycle(const std::vector<QWidget*>& Order) {
    for (QWidget* Control : Order)
        FOrder.emplace_back(Control);
}

QWidget* TFocusCycle::Neighbour(const QWidget* Focus, bool Forward) const {
    const int Count = static_cast<int>(FOrder.size());
    // Starts just outside the list, so with Focus in no entry the first step lands on 0 or on
    // Count - 1.
    int Here = Forward ? -1 : Count;
    for (int I = 0; I < Count; ++I)
        if (Holds(FOrder[static_cast<std::size_t>(I)], Focus)) Here = I;
    const int Step = Forward ? 1 : -1;
    for (int Tried = 0; Tried < Count; ++Tried) {
        // % keeps the sign, so Count is added back: of 7 controls, going back from 0 gives -1,
        // then 6.
        Here = ((Here + Step) % Count + Count) % Count;
        QWidget* Candidate = FOrder[static_cast<std::size_t>(Here)];
        if (CanTakeFocus(Candidate)) return Candidate;
    }
    return nullptr;
}

void TFocusCycle::Move(bool Forward) const {
    if (QWidget* Target = Neighbour(QApplication::focusWidget(), Forward))
        Target->setFocus(Forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void InstallFocusCycle(TKeyRouter& Router, const std::vector<QWidget*>& Order) {
    // Shared by the three key actions, which keep it alive after this function returns.
    const auto Cycle = std::make_shared<const TFocusCycle>(Order);
    Router.AddKey(Qt::CTRL | Qt::Key_Tab, [Cycle] { Cycle->Move(true); });
    // Ctrl+Shift+Tab arrives as Backtab or as Tab, with Shift.
    Router.AddKey(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, [Cycle] { Cycle->Move(false); });
    Router.AddKey(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, [Cycle] { Cycle->Move(false); });
}

} // namespace tessarin
