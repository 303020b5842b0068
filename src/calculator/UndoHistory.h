// TUndoHistory: undo, redo and the record of a session, around a calculator.
//
// The history is a list of states (TCalculatorState). The first entry is the
// state the history started from ("Start"); each later entry is a step: the
// state after one command, named after it. One entry is the present state;
// those after it are the steps that Redo brings back.
//
// Recording works around the calculator's handlers, never inside them:
// Record runs a handler as it is (its order of work and its messages stay the
// same) and then compares what the calculator holds and the window shows with
// the present entry. Anything changed becomes a new step; nothing changed
// records nothing. A handler that raises is a step too: the state it left is
// recorded before the error goes on to the caller; but a cancelled one
// (ECancelled, see Calculator.h) changed nothing and records nothing, not
// even the reading of typed text.
//
//   Record("Inv", Inv of [1 2 / 2 4])  -> raises "Floating point division by
//       zero"; step "Inv" holds FCurrent [0] (the determinant); Undo brings
//       back [1 2 / 2 4]
//   Record("Copy", Copy)               -> nothing changed: no step
//   Undo, then Record("Zero", Zero)    -> the undone steps are gone
//
// Cell edits: text typed into the grid changes nothing until the grid is
// read. When a recorded command begins while the grid shows text that the
// present entry does not (the user typed), the first reading of the grid
// inside it is a step of its own, "Cell edits", recorded the moment the
// reading ends; the rest of the command is the command's step. So Undo after
// Ctrl+V into an edited grid first brings back the edited matrix, then the
// matrix before the edits.
//
// Undo, Redo and GoTo first read such edits (a "Cell edits" step, when the
// reading changed something), so that typing is never lost; then they put
// back an entry with TCalculator::RestoreState. They run no handler and show
// no message. A new step after Undo drops the steps that Redo would have
// brought back.
//
// Limits: at most MaxSteps steps and MaxBytes of states (StateBytes); the
// oldest go first. The present entry is never dropped.
#pragma once

#include "calculator/Calculator.h"
#include "calculator/CalculatorState.h"
#include "calculator/CommandId.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace tessarin {

struct TUndoLimits {
    std::size_t MaxSteps = 1000;
    std::size_t MaxBytes = std::size_t{64} << 20; // 64 MB
};

class TUndoHistory {
public:
    // The names the history gives itself.
    static constexpr const char* StartName = "Start";
    // The reading of text the user typed into the grid.
    static constexpr const char* CellEditsName = "Cell edits";
    // A reading of the grid without typed text that still changed FCurrent:
    // it holds more digits than the cells show until the grid is read.
    static constexpr const char* ReadGridName = "Read grid";

    struct TEntry {
        std::string Name;
        TCalculatorState State;
        std::size_t Bytes = 0; // StateBytes of State, and the name
        // Counts the entries of the session, "Start" being 0. A step recorded
        // after Undo takes the place of an undone one but never its number,
        // so a view of the history tells which entries it shows are gone.
        std::size_t Serial = 0;
    };

    // Starts with Calc's present state as the only entry, "Start". Calc must
    // have run FormCreate. The history listens to Calc's grid readings until
    // it goes; Calc may go first.
    explicit TUndoHistory(TCalculator& Calc, TUndoLimits Limits = {});
    ~TUndoHistory();

    TUndoHistory(const TUndoHistory&) = delete;
    TUndoHistory& operator=(const TUndoHistory&) = delete;

    // Runs Command, a handler of Calc or anything that works through them,
    // and records what it changed as the step Name (see above). Errors pass
    // through unchanged. A Record inside a Command only runs its command: the
    // outer one records.
    void Record(const std::string& Name, const std::function<void()>& Command);
    // Record for the grid's focus loss, whose Command reads the grid: the step
    // is "Cell edits" when the grid showed typed text, else "Read grid".
    void RecordGridExit(const std::function<void()>& Command);
    // Runs Command, the command Id, as the step that CommandInfo(Id) names:
    // Record, RecordGridExit, or just Command where it makes no step.
    //   Record(TCommandId::Negate, ...) -> Record("+/-", ...)
    //   Record(TCommandId::HelpTopics, ...) -> runs it; nothing recorded
    void Record(TCommandId Id, const std::function<void()>& Command);

    // One step back (forward). Nothing to undo (redo): only the reading of
    // typed text happens.
    void Undo();
    void Redo();
    // Makes entry Index the present one: the state that many Undo or Redo
    // steps give. Typed text is read first; where that drops the entry (the
    // steps after the present one, or the oldest at the limit) the present
    // entry stays.
    void GoTo(std::size_t Index);

    [[nodiscard]] bool CanUndo() const { return FPresent > 0; }
    [[nodiscard]] bool CanRedo() const { return FPresent + 1 < FEntries.size(); }
    // True when the grid shows other text than the present entry: the user
    // typed and the grid has not been read since.
    [[nodiscard]] bool GridEdited() const;

    std::size_t Count() const { return FEntries.size(); }
    // How many of the oldest entries the limits have dropped: entry Index is
    // step Dropped() + Index of the session (step 0 is "Start").
    std::size_t Dropped() const { return FDropped; }
    const TEntry& Entry(std::size_t Index) const { return FEntries.at(Index); }
    std::size_t Present() const { return FPresent; }
    // The memory all entries hold.
    std::size_t Bytes() const { return FBytes; }

    // Runs after every change of the entries or of the present one.
    void SetOnChange(std::function<void()> OnChange) { FOnChange = std::move(OnChange); }

private:
    // Records the state as step Name unless it equals the present entry.
    void Commit(const std::string& Name);
    void Restore(std::size_t Index);
    void ReadTypedText();
    void GridRead();
    void DropOldest();
    void Changed();

    TCalculator& FCalc;
    TUndoLimits FLimits;
    std::deque<TEntry> FEntries;
    std::size_t FPresent = 0;
    std::size_t FBytes = 0;
    std::size_t FDropped = 0;  // oldest entries dropped so far
    std::size_t FRecorded = 0; // steps recorded so far: the last entry's Serial
    std::function<void()> FOnChange;

    int FDepth = 0;           // Records running
    bool FSplitEdits = false; // the running command's first reading is a step
    // The calculator's listener reaches the history through this; cleared
    // when the history goes, as the calculator may outlive it.
    std::shared_ptr<TUndoHistory*> FLink;
};

} // namespace tessarin
