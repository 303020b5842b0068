// TCommandId: every command the user can give, by one name.
//
// The buttons, the menu items and keys of the designed window and of its
// additions, and the focus losses that the calculator answers: each has one
// id, and every table that says something about a command (the window's
// buttons, the undo history's steps, the trust bar's checks, the
// calculator's handlers) keys on it. CommandInfo says what the calculator's
// side knows of a command: the name the user knows it by and what step the
// undo history makes of it.
//   CommandInfo(TCommandId::ScalarMultiply) -> {"Scalar Mult", TStepKind::Step}
//   CommandInfo(TCommandId::GridExit)       -> {"Read grid", TStepKind::GridExit}
//   CommandInfo(TCommandId::About)          -> {"About", TStepKind::None}
#pragma once

#include <cstdint>
#include <span>

namespace tessarin {

enum class TCommandId : std::uint8_t {
    // The command buttons, in tab order.
    Zero,
    Unity,
    Negate,
    Transpose,
    Determinant,
    Adjoint,
    Inverse,
    MatrixAdd,
    MatrixSubtract,
    MatrixMultiply,
    ScalarMultiply,
    ScalarDivide,
    Store,
    Recall,
    Clear,
    Total,
    // A control's focus loss: the grid is read, a spin edit resizes.
    GridExit,
    ColsExit,
    RowsExit,
    // The File menu.
    Open,
    SaveAs,
    Exit,
    // The Edit menu.
    Undo,
    Redo,
    Copy,
    Paste,
    ExportText,
    ImportText,
    CopyAsTable,
    PasteTable,
    CopyAsLatex,
    CopyAsMarkdown,
    ExportTable,
    // The View, Tools and Help menus, and F1.
    FitColumns,
    Analyse,
    History,
    CheckDigits,
    Workspace,
    // The Workspace window: a named matrix becomes the current one.
    ToGrid,
    HelpTopics,
    ContextHelp,
    About,
};

// What the undo history makes of a command (calculator/UndoHistory.h).
enum class TStepKind : std::uint8_t {
    // No step: the command changes nothing the history holds (Help, Undo
    // itself, a view setting).
    None,
    // A step named after the command, kept when the command changed
    // something.
    Step,
    // The grid's focus loss: "Cell edits" or "Read grid"
    // (TUndoHistory::RecordGridExit).
    GridExit,
};

struct TCommandInfo {
    TCommandId Id;
    // As the user knows the command; the name of its undo step, where it
    // makes one of kind Step.
    const char* Name;
    TStepKind Step;
};

// Every command, in the order of TCommandId.
[[nodiscard]] std::span<const TCommandInfo> AllCommands();
[[nodiscard]] const TCommandInfo& CommandInfo(TCommandId Id);

} // namespace tessarin
