// TCalculator: the calculator behind the main window.
//
// Three matrix registers, one pending binary operation and every command the
// window's buttons, menu items and focus changes issue. It reaches the window
// only through the interfaces of Interfaces.h, so it runs without the toolkit.
//
// The window owns one TCalculator for its whole life. It calls FormCreate once
// when it is created and FormDestroy once before it goes, and calls each
// handler from the matching event, delivering a control's focus loss
// (MatrixGridExit, ColsEditExit, RowsEditExit) before the event of the control
// that takes the focus. The binary commands and Total rely on that order: they
// do not read the grid themselves.
//
// Errors: ApplyOperation catches what the binary commands and Total raise and
// shows it in the plain message box. Every other error (Determinant, Adj, Inv,
// the file and clipboard commands, an overflow while reading matrix text)
// leaves the handler as an EError; the window's event guard hands it to
// DefaultErrorReport (ErrorReport.h). Nothing is rolled back: the registers
// keep the state the failing step left.
//
// Exact values: beside each 80-bit register the calculator keeps its exact
// value (exact/ExactMatrix.h) whenever it is known: every command computes
// it along with the 80-bit result, which is computed exactly as without it
// (bits, messages, faults and event order). A register whose exact value
// would pass the exact layer's limits, or that a fault left half changed,
// has none (std::nullopt): nothing guesses. A grid cell keeps the exact value
// it was shown with for as long as it shows the text the grid was given for
// it; a cell the user edits takes the exact value of its new text (every
// digit, a fraction p/q as such).
//
// Det, Adj and Inv run the engine through an ILongWork (SetLongWork; by
// default on the calling thread), on a copy of the matrix as read. When the
// user cancels it they raise ECancelled (matrix/Stop.h) having changed
// nothing at all: registers, grid, spin edits and status text are as before
// the command, and the grid has not even been read.
#pragma once

#include "calculator/CommandId.h"
#include "calculator/Interfaces.h"
#include "exact/ExactMatrix.h"
#include "matrix/Matrix.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tessarin {

class ITableSaveDialog;
struct TCalculatorState;

// The pending binary operation; the codes are part of the design.
enum TPendingOperation : std::uint8_t {
    opNone = 0,
    opAdd = 1,
    opSubtract = 2,
    opMultiply = 3,
    opScalarMultiply = 4,
    opScalarDivide = 5,
};

// The parts of the window the calculator works with. The window keeps them
// alive for as long as the calculator lives.
struct TCalculatorView {
    IGrid& MatrixGrid;
    ISpinEdit& ColsEdit;
    ISpinEdit& RowsEdit;
    IStatusPanel& StatusBar;
    ICheckBox& AutoSizeCB;
    IMessageForms& Forms;
    IClipboard& Clipboard;
    IFileDialog& OpenDialog; // Import Text
    IFileDialog& SaveDialog; // Export Text
};

class TCalculator {
public:
    explicit TCalculator(const TCalculatorView& View);

    TCalculator(const TCalculator&) = delete;
    TCalculator& operator=(const TCalculator&) = delete;

    // Window creation: FCurrent, FAccumulator and FMemory become 1 x 1 zero
    // (in that order), nothing is pending, the status text is "", both spin
    // edits get the limit MaxSize, and the grid shows one cell "0".
    void FormCreate();
    // Window destruction: lets go of FCurrent, FAccumulator, FMemory in that
    // order. No handler may run afterwards.
    void FormDestroy();

    // --- Grid binding ------------------------------------------------------

    // Matrix to grid: the grid takes FCurrent's counts (a count of 0 shows as
    // 1), every cell the cell text of its element, then ColsEdit and RowsEdit
    // show the grid's counts.
    //   FCurrent [1 2 / 3 4] -> cells "1" "2" / "3" "4", Cols 2, Rows 2
    //   FCurrent 1 column, 0 rows, FData[0][0] = 7 -> one cell "7", Rows 1
    void ShowMatrix();
    // Grid to matrix: brings the grid's counts into 1..MaxSize, makes FCurrent
    // that size, reads every cell ("" / "abc" / "1,5" -> 0 where "." is the
    // separator, "1e3" -> 1000, "1/4" -> 0.25) and rewrites it in normal form
    // ("2.50" -> "2.5", "" -> "0"), then sets both spin edits. A cell whose
    // text is not a number (not blanks) keeps its text, is marked
    // (IGrid::MarkNotNumber) and reads as 0, and a note names them:
    //   "1 cell is not a number and was read as 0: row 1, column 3 \"k\""
    //   "2 cells are not numbers and were read as 0: row 1, column 3 \"k\"..."
    // Never raises.
    void ReadGrid();
    // The focus left the grid: ReadGrid.
    void MatrixGridExit();
    // The focus left a spin edit: the matrix takes that many columns (rows),
    // clamped to 1..MaxSize, keeping the elements that remain and adding zeros;
    // then ShowMatrix. The grid is not read.
    //   ColsEdit "25" -> 20 columns;  "0" or "-" -> 1 column
    void ColsEditExit();
    void RowsEditExit();

    // --- Pending operation -------------------------------------------------

    // Stores Op and puts StatusText into the status panel; nothing else.
    void SetOperation(TPendingOperation Op, const std::string& StatusText);
    // Applies the pending operation to FAccumulator with FCurrent as the
    // right operand (opNone: FAccumulator takes a copy of FCurrent). Returns
    // true when it completed. An error is caught, shown unchanged in the plain
    // message box, and gives false; FAccumulator is then as the failing
    // operation left it. Never changes FOperation, the status text, FCurrent
    // or the grid.
    //   opAdd, [1 2] + [3 4] -> true, FAccumulator [4 6]
    //   opAdd, [1 2] + [3]   -> false, message "Matrices must be identical
    //                           sizes for addition"
    [[nodiscard]] bool ApplyOperation();

    // --- Commands of the operation buttons ---------------------------------

    // Unary commands. Zero and Unity do not read the grid; the others do.
    // All end with ShowMatrix unless they raise.
    void ZeroBtnClick();      // same size, all zeros
    void UnitBtnClick();      // unit matrix of order = column count
    void NegateBtnClick();    // every sign changed
    void TransposeBtnClick(); // rows become columns
    // FCurrent becomes 1 x 1 holding its determinant. Raises
    // "Matrix must be square to calculate determinant" (FCurrent as read).
    // These three run the engine through the long work (see above).
    void DeterminantBtnClick();
    // Raises "Matrix must be square to calculate adjoint".
    void AdjBtnClick();
    // Raises "Matrix must be square to calculate inverse". A zero determinant
    // raises "Floating point division by zero" and leaves FCurrent the 1 x 1
    // determinant while the grid still shows the matrix as read.
    void InvertBtnClick();

    // Binary commands: ApplyOperation (stop if it failed), then show, then the
    // command becomes pending with Sender's hint as the status text. Scalar
    // Mult and Div first make FCurrent a single zero for the scalar.
    void MAddBtnClick(const ISender& Sender);
    void MSubBtnClick(const ISender& Sender);
    void MMultBtnClick(const ISender& Sender);
    void SMultBtnClick(const ISender& Sender);
    void SDivBtnClick(const ISender& Sender);
    // ApplyOperation (stop if it failed), FCurrent := FAccumulator, show,
    // nothing pending, status "".
    void TotalBtnClick();
    // FCurrent all zeros (same size), FAccumulator 1 x 1 zero, nothing
    // pending; the status text stays as it was. The memory is kept.
    void ClearBtnClick();
    // Reads the grid, then FMemory := FCurrent.
    void MemoryBtnClick();
    // FCurrent := FMemory, then show.
    void MemRecBtnClick();
    // FCurrent := M, then show, as Recall does with the memory: how a matrix
    // from outside the registers (the workspace's) reaches the grid.
    // Precondition: M's counts within 0..MaxSize.
    void RecallMatrix(const TMatrix& M);

    // --- Text exchange (Edit menu) -----------------------------------------
    // Each reads the grid first. Matrix text leaves one column per line and
    // comes back row by row, so a round trip with Auto Size transposes.

    // Puts FCurrent's lines, each ended by CR LF, on the clipboard.
    //   [1 2 / 3 4 / 5 6] -> "1 3 5\r\n2 4 6\r\n"
    // Raises "Cannot open clipboard" (clipboard unchanged).
    void Copy1Click();
    // Reads at most 15999 characters of the clipboard's plain text into
    // FCurrent (sized from the text when AutoSizeCB is checked), then shows
    // it. No plain text on the clipboard: stops after reading the grid.
    // Raises "Cannot open clipboard", or "Floating point overflow" for a
    // number too large (FCurrent then partly filled, grid not refreshed).
    void Paste1Click();
    // Asks SaveDialog for a file and writes FCurrent's lines to it, each ended
    // by CR LF. The old file is replaced only once the new text is wholly
    // written; on failure it is untouched. Raises
    // "Cannot create file \"<path>\". <reason>" or "Stream write error".
    void ExportTextMIClick();
    // Asks OpenDialog for a file and reads all of it as matrix text, like
    // Paste. Raises "Cannot open file \"<path>\". <reason>".
    void ImportText1Click();

    // --- Tables and other programs (TableCommands.cpp) ---------------------
    // Each reads the grid first. A table leaves and comes back row by row, so
    // Copy as Table then Paste Table gives the matrix unchanged.

    // Puts FCurrent's rows on the clipboard, one line each, cells separated by
    // tabs, each number as the grid shows it (the decimal separator).
    //   [1 2.5 / 3 4] with ',' -> "1\t2,5\n3\t4\n"
    // Raises "Cannot open clipboard" (clipboard unchanged).
    void CopyAsTableClick();
    // Reads the clipboard's plain text as a table (text/TableReader.h; with
    // tabs or semicolons on its first line the comma is the decimal point,
    // otherwise commas separate unless the decimal separator is one) into
    // FCurrent, sized from the table when AutoSizeCB is checked, then shows
    // it, and then shows the table's note (a header row skipped, cells read
    // as 0) with Forms.ShowNote, when there is one. No plain text: stops
    // after reading the grid. Raises "Cannot open clipboard" or "Floating
    // point overflow" (FCurrent partly filled, grid not refreshed).
    void PasteTableClick();
    // FCurrent as a LaTeX bmatrix, or as a Markdown table, on the clipboard.
    void CopyAsLatexClick();
    void CopyAsMarkdownClick();
    // Asks Dialog for a file and writes FCurrent to it as the table its
    // extension names (CSV, TSV, LaTeX, Markdown; matrix text as Export Text
    // writes it for .txt), else as the kind chosen,
    // replacing an old file only once the new text is wholly written. Raises
    // as Export Text does, except that a failed write says why:
    // "Cannot write file \"<name>\". No space left on device".
    void ExportTableClick(ITableSaveDialog& Dialog);
    // Opening a file named on the command line: FCurrent takes the size and
    // numbers of the file, read as a table for CSV and TSV names and as
    // matrix text otherwise, whatever AutoSizeCB says; then shows it, and a
    // table's note as Paste Table does. UTF-16 and UTF-32 files with their
    // byte-order mark are read as text. Reading stops once the result is
    // settled. Raises as Import Text does, and "Cannot open file \"<path>\".
    // It is not a text file" for a file holding a NUL byte without such a
    // mark; a number that can only overflow raises "Floating point overflow"
    // as soon as it is met, with FCurrent unchanged.
    void OpenFile(const std::string& FileName);

    // --- Commands by id (CommandId.h) --------------------------------------

    // Runs the handler of command Id: a command of the buttons, a focus loss,
    // or one of the Edit menu's text and table commands. Not for those that
    // need more than the calculator (Open: a file name; Export Table and Save
    // As: their dialog) nor for the window's own (Undo, Help, ...). Sender is
    // the control that gave the command: the binary commands need it (its
    // hint becomes the status text), the others ignore it.
    //   Run(TCommandId::Negate)                -> NegateBtnClick()
    //   Run(TCommandId::MatrixAdd, &AddButton) -> MAddBtnClick(AddButton)
    void Run(TCommandId Id, const ISender* Sender = nullptr);

    // --- Read access for the window and tests ------------------------------
    const TMatrix& Current() const { return FCurrent; }
    const TMatrix& Accumulator() const { return FAccumulator; }
    const TMatrix& Memory() const { return FMemory; }
    TPendingOperation Operation() const { return FOperation; }
    // The registers' exact values where known, each of its register's shape
    // (Rows() = FRows, Cols() = FCols).
    //   [1 2 3 / 4 5 6 / 7 8 10], Inv -> CurrentExact() [-2/3 -4/3 1 / ...]
    //   [1 2 / 2 4], Inv (a fault)    -> CurrentExact() [0], the determinant
    const std::optional<TExactMatrix>& CurrentExact() const { return FCurrentExact; }
    const std::optional<TExactMatrix>& AccumulatorExact() const { return FAccumulatorExact; }
    const std::optional<TExactMatrix>& MemoryExact() const { return FMemoryExact; }
    // The exact value of the grid as the next read will take it, without
    // reading it; empty when unknown. A cell the user has not touched since
    // the calculator wrote it (not IGrid::Edited, its text as written) keeps
    // the exact value it was written with, even where it shows only the 15
    // digits of it (exact text too long, or the exact view off); a cell the
    // user typed into, even with the very text it showed, is exactly the
    // typed text's number.
    //   exact view, [1/3 3+4i / sqrt(2) 1], Inv: cells "3" "0" / "-4.24..."
    //   "1", all exact complex values; "1" typed over "1" -> that cell 1
    [[nodiscard]] std::optional<TExactMatrix> GridExactValue() const { return GridExact(); }

    // --- Exact view ---------------------------------------------------------
    // With On, the grid shows each element's exact value where the register
    // knows it (fractions in lowest terms, integers plain, when no longer
    // than MaxExactCellChars), the 15-digit text elsewhere; Copy and Export
    // Text write those texts. Reads the grid, then shows FCurrent in the
    // chosen texts. Off at first.
    //   [1 2 3 / 4 5 6 / 7 8 10], Inv, exact view -> cells "-2/3" "-4/3" "1" ...
    void SetExactView(bool On);
    [[nodiscard]] bool ExactView() const { return FExactView; }
    static constexpr std::size_t MaxExactCellChars = 40;

    // --- Undo (CalculatorState.h) ------------------------------------------
    // These run none of the handlers above and show no message.

    // The registers, the pending operation and what the window shows now.
    TCalculatorState SaveState() const;
    // Whether the grid shows what State holds (its size and every cell's
    // text): SameGrid(SaveState(), State) without taking a snapshot.
    [[nodiscard]] bool GridShows(const TCalculatorState& State) const;
    // Puts State back bit for bit: registers, pending operation, status text,
    // grid counts and cell texts, spin-edit values.
    void RestoreState(const TCalculatorState& State);
    // Listener runs at the end of every ReadGrid, wherever it was called from,
    // with FCurrent as read. One listener at a time; an empty one removes it.
    void SetGridReadListener(std::function<void()> Listener) { FGridRead = std::move(Listener); }

    // Where Det, Adj and Inv run the engine from now on; Work must outlive
    // the calculator or be replaced first.
    void SetLongWork(ILongWork& Work) { FLongWork = &Work; }

private:
    // The two shapes of a binary command; Op becomes pending with Sender's
    // hint once ApplyOperation has succeeded.
    void MatrixCommand(TPendingOperation Op, const ISender& Sender);
    void ScalarCommand(TPendingOperation Op, const ISender& Sender);
    // Reads a whole matrix text into FCurrent through the streaming reader.
    // Returns the note on its numbers written as expressions that read as
    // 0 ("" when none), for after the matrix is shown.
    template <typename FeedAll> std::string ReadMatrixText(FeedAll Feed);
    // Det, Adj and Inv: Apply on a copy of FCurrent as ReadGrid leaves it,
    // through the long work; then the grid is read and FCurrent takes the
    // copy, finished or as the failing Apply left it. So registers, grid and
    // errors are those of Apply run on FCurrent in place. Exact, in the same
    // work after Apply, gives the exact value of the state Apply left (Fault:
    // what it raised, or null).
    using TExactStep = std::optional<TExactMatrix> (*)(const TExactMatrix& In, const EError* Fault);
    void LongCommand(const std::string& Caption, void (*Apply)(TMatrix& M, const TStop& Stop),
                     TExactStep Exact);

    // --- Exact values (ExactRegisters.cpp) ----------------------------------
    // The exact value of the grid as ReadGrid would read it, without touching
    // it: the rule GridExactValue states.
    [[nodiscard]] std::optional<TExactMatrix> GridExact() const;
    // The grid was just given its texts for FCurrent: remembers them and
    // FCurrentExact, so that GridExact knows which cells are unchanged.
    void NoteGridWritten();
    // FAccumulatorExact after the pending operation on the registers as they
    // were: empty where an operand is unknown or the result past the limits.
    [[nodiscard]] std::optional<TExactMatrix> ExactOperation() const;

    TCalculatorView FView;

    // Held by value: created with the calculator, never replaced, never null.
    TMatrix FAccumulator;
    TMatrix FCurrent;
    TMatrix FMemory;
    TPendingOperation FOperation = opNone;
    std::optional<TExactMatrix> FCurrentExact, FAccumulatorExact, FMemoryExact;
    // What the grid was last given by the calculator, row by row over
    // FWrittenCols columns, and the exact value it was given with.
    std::vector<std::string> FWritten;
    int FWrittenCols = 0;
    std::optional<TExactMatrix> FWrittenExact;
    bool FExactView = false;
    // The text the grid shows for element (ACol, ARow) of FCurrent.
    [[nodiscard]] std::string CellText(int ACol, int ARow) const;
    // FCurrent as matrix text, the exact texts in the exact view.
    [[nodiscard]] std::string CurrentText() const;

    std::function<void()> FGridRead;
    TSynchronousWork FSynchronousWork;
    ILongWork* FLongWork = &FSynchronousWork;
};

} // namespace tessarin
