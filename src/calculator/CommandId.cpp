/*
 * Holds a constant table that gives each command its name and the kind of undo step it makes.
 * Lookup is by position: the id's number is the row's index, so Negate, the third id, finds row 2,
 * "+/-". Compile-time checks keep table and enumeration in step, so a new command needs its row at
 * the same place as its id.
 */
#include "calculator/CommandId.h"

#include "base/Assert.h"

namespace tessarin {

namespace {

using enum TCommandId;
// Just these two names are brought in, since a using enum of TStepKind would clash with TCommandId
// over GridExit; that row spells its kind in full.
constexpr TStepKind None = TStepKind::None;
constexpr TStepKind Step = TStepKind::Step;

// The names of the buttons' steps are their captions, but for Scalar Mult,
// which tells itself from the Matrix group's Mult.
constexpr TCommandInfo Table[] = {
    {Zero, "Zero", Step},
    {Unity, "Unity", Step},
    {Negate, "+/-", Step},
    {Transpose, "Trans", Step},
    {Determinant, "Det", Step},
    {Adjoint, "Adj", Step},
    {Inverse, "Inv", Step},
    {MatrixAdd, "Add", Step},
    {MatrixSubtract, "Sub", Step},
    {MatrixMultiply, "Mult", Step},
    {ScalarMultiply, "Scalar Mult", Step},
    {ScalarDivide, "Div", Step},
    {Store, "Store", Step},
    {Recall, "Recall", Step},
    {Clear, "Clear", Step},
    {Total, "Total", Step},
    {GridExit, "Read grid", TStepKind::GridExit},
    {ColsExit, "Cols", Step},
    {RowsExit, "Rows", Step},
    {Open, "Open", Step},
    {SaveAs, "Save As", Step},
    {Exit, "Exit", None},
    {Undo, "Undo", None},
    {Redo, "Redo", None},
    // These read the grid: typed cells become a step even when the command
    // itself changes nothing.
    {Copy, "Copy", Step},
    {Paste, "Paste", Step},
    {ExportText, "Export Text", Step},
    {ImportText, "Import Text", Step},
    {CopyAsTable, "Copy as Table", Step},
    {PasteTable, "Paste Table", Step},
    {CopyAsLatex, "Copy as LaTeX", Step},
    {CopyAsMarkdown, "Copy as Markdown", Step},
    {ExportTable, "Export Table", Step},
    {FitColumns, "Fit Columns to Numbers", None},
    {Analyse, "Analyse", None},
    {History, "History", None},
    {CheckDigits, "Check Digits", None},
    {Workspace, "Workspace", None},
    {ToGrid, "To Grid", Step},
    {HelpTopics, "Help Topics", None},
    {ContextHelp, "Context Help", None},
    {About, "About", None},
};

constexpr bool InIdOrder() {
    for (std::size_t I = 0; I < std::size(Table); ++I)
        if (static_cast<std::size_t>(Table[I].Id) != I) return false;
    return true;
}
static_assert(InIdOrder(), "one row per command, in the order of TCommandId");
// The order check sees only the rows present, so rows missing at the end would pass it; this one
// catches them. It relies on About being the last id.
static_assert(std::size(Table) == static_cast<std::size_t>(About) + 1, "a row for every command");

} // namespace

std::span<const TCommandInfo> AllCommands() {
    return Table;
}

// The reference points into the static table, so it stays valid for the whole run.
const TCommandInfo& CommandInfo(TCommandId Id) {
    const auto Index = static_cast<std::size_t>(Id);
    TESSARIN_ASSERT(Index < std::size(Table));
    return Table[Index];
}

} // namespace tessarin
