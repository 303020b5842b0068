/*
 * Keeps undo states by comparing the calculator with the present entry after a command, rather
 * than by having commands report their changes. Each outermost Record ends in Commit, unless the
 * command was cancelled, and a grid reading can trigger an earlier Commit through the listener set
 * in the constructor. FPresent, FBytes and FDropped must move together with FEntries, since the
 * limits and GoTo's index arithmetic rely on them.
 */
#include "calculator/UndoHistory.h"

#include "matrix/Stop.h"

namespace tessarin {

namespace {

std::size_t EntryBytes(const std::string& Name, const TCalculatorState& State) {
    return sizeof(TUndoHistory::TEntry) - sizeof(TCalculatorState) + StateBytes(State) +
           Name.capacity();
}

} // namespace

TUndoHistory::TUndoHistory(TCalculator& Calc, TUndoLimits Limits)
    : FCalc(Calc), FLimits(Limits), FLink(std::make_shared<TUndoHistory*>(this)) {
    TEntry Start{StartName, FCalc.SaveState()};
    Start.Bytes = EntryBytes(Start.Name, Start.State);
    FBytes = Start.Bytes;
    FEntries.push_back(std::move(Start));
    // The lambda holds its own share of the link, so the pointer it tests stays valid after the
    // history is destroyed.
    FCalc.SetGridReadListener([Link = FLink] {
        if (*Link) (*Link)->GridRead();
    });
}

TUndoHistory::~TUndoHistory() {
    // The calculator may be gone already (the window lets it go first), so it
    // is not touched: its listener finds the link empty.
    *FLink = nullptr;
}

void TUndoHistory::Record(const std::string& Name, const std::function<void()>& Command) {
    if (FDepth > 0) {
        Command();
        return;
    }
    // Taken before Command runs, because the reading itself removes the difference that GridEdited
    // looks for.
    FSplitEdits = GridEdited();
    ++FDepth;
    try {
        Command();
    } catch (const ECancelled&) {
        // The command did not happen: it changed nothing, and it is no step.
        --FDepth;
        throw;
    } catch (...) {
        --FDepth;
        Commit(Name);
        throw;
    }
    --FDepth;
    Commit(Name);
}

void TUndoHistory::RecordGridExit(const std::function<void()>& Command) {
    Record(GridEdited() ? CellEditsName : ReadGridName, Command);
}

void TUndoHistory::Record(TCommandId Id, const std::function<void()>& Command) {
    const TCommandInfo& Info = CommandInfo(Id);
    switch (Info.Step) {
    case TStepKind::None:
        return Command();
    case TStepKind::Step:
        return Record(Info.Name, Command);
    case TStepKind::GridExit:
        return RecordGridExit(Command);
    }
}

void TUndoHistory::GridRead() {
    if (FDepth == 0 || !FSplitEdits) return;
    // Cleared first, so later readings in the same command fall into the command's own step.
    FSplitEdits = false;
    Commit(CellEditsName);
}

bool TUndoHistory::GridEdited() const {
    return !FCalc.GridShows(FEntries[FPresent].State);
}

void TUndoHistory::Commit(const std::string& Name) {
    TCalculatorState State = FCalc.SaveState();
    // Leaving before the loop below means a command that changes nothing keeps the steps Redo can
    // reach.
    if (SameState(State, FEntries[FPresent].State)) return;
    while (CanRedo()) {
        FBytes -= FEntries.back().Bytes;
        FEntries.pop_back();
    }
    TEntry Step{Name, std::move(State)};
    Step.Bytes = EntryBytes(Step.Name, Step.State);
    Step.Serial = ++FRecorded;
    FBytes += Step.Bytes;
    FEntries.push_back(std::move(Step));
    FPresent = FEntries.size() - 1;
    DropOldest();
    Changed();
}

void TUndoHistory::DropOldest() {
    // Entries hold one state each; the steps are the entries after the first.
    while (FPresent > 0 && (FEntries.size() - 1 > FLimits.MaxSteps || FBytes > FLimits.MaxBytes)) {
        // With MaxSteps 2 and four entries, FPresent 3, the front goes once: three entries remain,
        // FPresent is 2, and the former second entry becomes the base Undo can reach.
        FBytes -= FEntries.front().Bytes;
        FEntries.pop_front();
        --FPresent;
        ++FDropped;
    }
}

void TUndoHistory::ReadTypedText() {
    if (GridEdited()) Record(CellEditsName, [this] { FCalc.ReadGrid(); });
}

void TUndoHistory::Restore(std::size_t Index) {
    FPresent = Index;
    FCalc.RestoreState(FEntries[Index].State);
    Changed();
}

void TUndoHistory::Undo() {
    ReadTypedText();
    // Tested after the reading, which may add a step: from entry 3, typed edits become entry 4 and
    // Undo returns to 3.
    if (CanUndo()) Restore(FPresent - 1);
}

void TUndoHistory::Redo() {
    ReadTypedText();
    if (CanRedo()) Restore(FPresent + 1);
}

void TUndoHistory::GoTo(std::size_t Index) {
    // Reading typed text may drop the oldest entry: Index moves with it.
    const std::size_t Dropped = FDropped;
    ReadTypedText();
    // If the reading dropped one entry, Index 5 becomes 4, while Index 0 has no entry left.
    const std::size_t Shift = FDropped - Dropped;
    if (Index < Shift) return; // that entry is gone
    Index -= Shift;
    if (Index < FEntries.size() && Index != FPresent) Restore(Index);
}

void TUndoHistory::Changed() {
    if (FOnChange) FOnChange();
}

} // namespace tessarin
