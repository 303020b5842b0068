/*
 * Turns the window's button, menu and focus events into work on three matrix registers and keeps
 * grid, spin edits and status text in step with them. Numbers come in through ReadGrid or
 * ReadMatrixText and go back out through ShowMatrix; in between, a command works on the 80-bit
 * register and its exact companion side by side. Binary commands are delayed by one step: each
 * first applies the operation already pending, then becomes the pending one itself, until Total
 * applies the last. Determinant, adjoint and inverse work on copies through LongCommand, so that a
 * cancel can leave everything alone. Run reaches the handlers through a table of command ids.
 */
#include "calculator/Calculator.h"

#include "calculator/CellReading.h"
#include "calculator/ExactReading.h"
#include "calculator/GridReading.h"
#include "calculator/TableFiles.h"
#include "calculator/TextFile.h"
#include "text/FeedReader.h"
#include "text/MatrixTextReader.h"
#include "text/NumberText.h"

#include "base/Assert.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <string_view>
#include <vector>

namespace tessarin {

namespace {

// The clipboard text Paste reads at most: a 16000-byte buffer less its NUL.
constexpr std::size_t PasteLimit = 15999;

// The operation each pending code applies to the accumulator; opNone, a copy,
// is not of this shape and is handled apart.
using TBinaryOperation = void (TMatrix::*)(const TMatrix&);
// Indexed directly by FOperation, so the rows must stay in the order of the enum's codes: code 4,
// opScalarMultiply, picks the fifth row. The null first row is never called, because
// ApplyOperation tests for opNone beforehand.
constexpr TBinaryOperation Operations[] = {
    nullptr,                  // opNone
    &TMatrix::Add,            // opAdd
    &TMatrix::Subtract,       // opSubtract
    &TMatrix::Multiply,       // opMultiply
    &TMatrix::ScalarMultiply, // opScalarMultiply
    &TMatrix::ScalarDivide,   // opScalarDivide
};

int ClampCount(int Count) {
    // The spin edit's own limit covers only the upper end and only the control; the value read
    // from it is brought into range here before it reaches SetSize.
    return std::clamp(Count, 1, MaxSize);
}

// The same counts and in-use elements, bit for bit.
bool SameValue(const TMatrix& A, const TMatrix& B) {
    // Unequal counts end the comparison before any element is looked at, so the loops index both
    // matrices within the same bounds.
    if (A.FCols != B.FCols || A.FRows != B.FRows) return false;
    // Ten bytes are the 80 bits of an element; padding behind them is not compared. Comparing
    // bytes instead of values tells 0 from -0 and finds a NaN equal to itself.
    for (int c = 0; c < A.FCols; ++c)
        for (int r = 0; r < A.FRows; ++r)
            if (std::memcmp(&A.FData[c][r], &B.FData[c][r], 10) != 0) return false;
    return true;
}

} // namespace

std::string MatrixText(const TMatrix& M) {
    std::vector<std::string> Lines;
    M.ToStrings(Lines);
    std::string Text;
    // The last line gets its CR LF too, and a matrix that gives no lines gives an empty text.
    for (const std::string& Line : Lines) {
        Text += Line;
        Text += "\r\n";
    }
    return Text;
}

TCalculator::TCalculator(const TCalculatorView& View) : FView(View) {}

void TCalculator::FormCreate() {
    FCurrent.SetSize(1, 1, true);
    FAccumulator.SetSize(1, 1, true);
    FMemory.SetSize(1, 1, true);
    // Each exact value must have the shape of its register, here 1 x 1 zero like the three above.
    FCurrentExact = FAccumulatorExact = FMemoryExact = TExactMatrix::Zero(1, 1);
    SetOperation(opNone, "");
    FView.ColsEdit.SetMaxValue(MaxSize);
    FView.RowsEdit.SetMaxValue(MaxSize);
    ShowMatrix();
}

void TCalculator::FormDestroy() {
    // The registers are held by value and have nothing to release; they go
    // with the calculator.
}

// --- Grid binding ----------------------------------------------------------

void TCalculator::ShowMatrix() {
    IGrid& Grid = FView.MatrixGrid;
    Grid.SetColCount(FCurrent.FCols);
    Grid.SetRowCount(FCurrent.FRows);
    // The grid's counts, not the matrix's: a matrix without rows still shows
    // one row, holding what the store keeps there.
    const int Cols = std::min(Grid.ColCount(), StoreSize);
    const int Rows = std::min(Grid.RowCount(), StoreSize);
    for (int i = 0; i < Cols; ++i)
        for (int j = 0; j < Rows; ++j)
            Grid.SetCell(i, j, CellText(i, j));
    // Has to follow the loop: it records the texts just written together with FCurrentExact, and
    // GridExact later compares the cells with that record to find the untouched ones.
    NoteGridWritten();
    FView.ColsEdit.SetValue(Grid.ColCount());
    FView.RowsEdit.SetValue(Grid.RowCount());
}

void TCalculator::ReadGrid() {
    IGrid& Grid = FView.MatrixGrid;
    // Must come before anything is written to the grid. GridExact compares the cells with the
    // texts last written, and the loop below and NoteGridWritten replace both. An untouched cell
    // showing 0.333333333333333 for 1/3 thus stays exactly 1/3, while the 80-bit element is read
    // from the text.
    FCurrentExact = GridExact();
    ReadGridNumbers(Grid).CopyTo(FCurrent);
    if (Grid.ColCount() != FCurrent.FCols) Grid.SetColCount(FCurrent.FCols);
    if (Grid.RowCount() != FCurrent.FRows) Grid.SetRowCount(FCurrent.FRows);
    // A cell that held no number keeps its text, marked; a blank one shows "0".
    TNotNumbers NotNumbers;
    for (int j = 0; j < FCurrent.FRows; ++j)
        for (int i = 0; i < FCurrent.FCols; ++i) {
            const std::string Text = Grid.Cell(i, j);
            // Blank cells fail the first test and so fall through to be rewritten as "0" without a
            // mark or a place in the note.
            if (Text.find_first_not_of(' ') != std::string::npos && !ReadCell(Text).IsNumber) {
                Grid.SetCell(i, j, Text);
                Grid.MarkNotNumber(i, j);
                NotNumbers.Add(i, j, Text);
                continue;
            }
            Grid.SetCell(i, j, CellText(i, j));
        }
    NoteGridWritten();
    FView.ColsEdit.SetValue(FCurrent.FCols);
    FView.RowsEdit.SetValue(FCurrent.FRows);
    // The note waits until cells, record and spin edits are all settled, so the window is
    // consistent while the message is up. The listener comes last and sees the finished read.
    if (!NotNumbers.Empty()) FView.Forms.ShowNote(NotNumbers.Note());
    if (FGridRead) FGridRead();
}

void TCalculator::MatrixGridExit() {
    ReadGrid();
}

void TCalculator::ColsEditExit() {
    // SetSize takes columns first, while the exact matrix takes rows first: 3 columns by 2 rows is
    // SetSize(3, 2, ...) but Resized(2, 3). The false keeps the remaining elements. Resized uses
    // FCurrent's new, already clamped counts and so must follow, and ShowMatrix puts the clamped
    // count back into the spin edit.
    FCurrent.SetSize(ClampCount(FView.ColsEdit.Value()), FCurrent.FRows, false);
    if (FCurrentExact) FCurrentExact = FCurrentExact->Resized(FCurrent.FRows, FCurrent.FCols);
    ShowMatrix();
}

void TCalculator::RowsEditExit() {
    FCurrent.SetSize(FCurrent.FCols, ClampCount(FView.RowsEdit.Value()), false);
    if (FCurrentExact) FCurrentExact = FCurrentExact->Resized(FCurrent.FRows, FCurrent.FCols);
    ShowMatrix();
}

// --- Pending operation -----------------------------------------------------

void TCalculator::SetOperation(TPendingOperation Op, const std::string& StatusText) {
    FOperation = Op;
    FView.StatusBar.SetCaption(StatusText);
}

bool TCalculator::ApplyOperation() {
    // A failing operation may stop halfway, and only a copy taken beforehand can show afterwards
    // whether it changed anything.
    const TMatrix Before = FAccumulator;
    try {
        if (FOperation == opNone)
            FCurrent.CopyTo(FAccumulator);
        else
            (FAccumulator.*Operations[FOperation])(FCurrent);
        // Runs after the engine has succeeded, but still sees the old FAccumulatorExact as left
        // operand, since the assignment happens last. If the engine raises, this line is skipped
        // and the old exact value stays, unless the catch below drops it.
        FAccumulatorExact = ExactOperation();
        return true;
    } catch (const EError& Error) {
        // A fault that changed some elements leaves a state no exact value
        // describes.
        if (!SameValue(Before, FAccumulator)) FAccumulatorExact.reset();
        FView.Forms.ShowMessage(Error.what());
        return false;
    }
}

// --- Unary commands --------------------------------------------------------

void TCalculator::ZeroBtnClick() {
    FCurrent.SetSize(FCurrent.FCols, FCurrent.FRows, true);
    FCurrentExact = TExactMatrix::Zero(FCurrent.FRows, FCurrent.FCols);
    ShowMatrix();
}

void TCalculator::UnitBtnClick() {
    // The order is the column count alone, so 3 columns by 2 rows becomes a 3 x 3 unit matrix.
    // FCurrent.FCols is still 3 on the next line, which gives the exact unit the same order.
    FCurrent.MakeUnit(FCurrent.FCols);
    FCurrentExact = TExactMatrix::Unit(FCurrent.FCols);
    ShowMatrix();
}

void TCalculator::NegateBtnClick() {
    // Brings the grid's present texts into FCurrent and FCurrentExact; negating the registers
    // without it would lose edits not yet read.
    ReadGrid();
    FCurrent.Negate();
    if (FCurrentExact) FCurrentExact = -*FCurrentExact;
    ShowMatrix();
}

void TCalculator::TransposeBtnClick() {
    ReadGrid();
    FCurrent.Transpose();
    if (FCurrentExact) FCurrentExact = FCurrentExact->Transposed();
    ShowMatrix();
}

void TCalculator::LongCommand(const std::string& Caption,
                              void (*Apply)(TMatrix& M, const TStop& Stop), TExactStep Exact) {
    // The whole store, as ReadGrid leaves FCurrent's: Apply may leave
    // elements outside the value as it found them.
    TMatrix Work = FCurrent;
    // Takes the grid's numbers into the copy without calling ReadGrid, which would rewrite cells
    // and show a note even if the user then cancels.
    ReadGridNumbers(FView.MatrixGrid).CopyTo(Work);
    const std::optional<TExactMatrix> ExactIn = GridExact();
    std::optional<TExactMatrix> ExactOut;
    std::exception_ptr Fault;
    try {
        // The work may run on another thread, so it touches only the locals captured here and no
        // register or control. They are captured by reference, so Run may return only when the
        // work has ended.
        FLongWork->Run(Caption, [&](const TStop& Stop) {
            // The exact value after the engine, in the same work: what the
            // engine raised decides which state it describes.
            std::exception_ptr EngineFault;
            const EError* Raised = nullptr;
            try {
                Apply(Work, Stop);
            } catch (const EError& E) {
                EngineFault = std::current_exception();
                Raised = &E;
            }
            if (ExactIn) {
                try {
                    ExactOut = Exact(*ExactIn, Raised);
                } catch (const EError&) {
                    ExactOut.reset(); // past the limits: unknown
                }
                ReleaseExactCaches();
            }
            // Comes before the rethrow, so a cancel wins over an engine fault as well as over a
            // finished result, and one given during the exact step still counts.
            Stop.Check();
            if (EngineFault) std::rethrow_exception(EngineFault);
        });
    } catch (const EError&) {
        Fault = std::current_exception();
    }
    // A cancelled work has left as ECancelled by now, nothing touched.
    ReadGrid();
    // ReadGrid has just set both registers to the input, and its listener has seen that state;
    // only now does the result replace them. Whole assignment, not CopyTo, carries over the
    // complete store that Work was copied from.
    FCurrent = Work;
    FCurrentExact = std::move(ExactOut);
    // Leaves before ShowMatrix, so after a fault the grid still shows the matrix as read, while
    // FCurrent holds what the engine left.
    if (Fault) std::rethrow_exception(Fault);
    ShowMatrix();
}

void TCalculator::DeterminantBtnClick() {
    LongCommand(
        "Calculating the determinant",
        [](TMatrix& M, const TStop& Stop) {
            // The result is held in D because the SetSize that follows clears the matrix. [1 2 / 3
            // 4] ends as the 1 x 1 matrix [-2].
            const Element D = M.Determinant(Stop);
            M.SetSize(1, 1, true);
            M.FData[0][0] = D;
        },
        [](const TExactMatrix& In, const EError* Fault) -> std::optional<TExactMatrix> {
            if (Fault) return In; // the matrix is unchanged
            TExactMatrix Det = TExactMatrix::Zero(1, 1);
            Det.Set(0, 0, In.Determinant());
            return Det;
        });
}

void TCalculator::AdjBtnClick() {
    LongCommand(
        "Calculating the adjoint", [](TMatrix& M, const TStop& Stop) { M.Adjoint(Stop); },
        [](const TExactMatrix& In, const EError* Fault) -> std::optional<TExactMatrix> {
            // With a fault the matrix is unchanged, so its exact value is the input's.
            return Fault ? In : In.Adjoint();
        });
}

void TCalculator::InvertBtnClick() {
    LongCommand(
        "Calculating the inverse", [](TMatrix& M, const TStop& Stop) { M.Invert(Stop); },
        [](const TExactMatrix& In, const EError* Fault) -> std::optional<TExactMatrix> {
            // A zero determinant leaves the 1 x 1 determinant; any other fault
            // the matrix unchanged. A singular matrix has no exact inverse.
            if (dynamic_cast<const EZeroDivide*>(Fault) != nullptr) {
                TExactMatrix Det = TExactMatrix::Zero(1, 1);
                Det.Set(0, 0, In.Determinant());
                return Det;
            }
            // Also reached without a fault, since dynamic_cast of a null pointer gives null.
            return Fault ? In : In.Inverse();
        });
}

// --- Binary commands -------------------------------------------------------

void TCalculator::MatrixCommand(TPendingOperation Op, const ISender& Sender) {
    // A failure returns with the old operation still pending and its status text in place, so the
    // user can correct the operand and press again. [1 2], Add, [3 4], Total runs so: Add finds
    // opNone and copies [1 2] to the accumulator, then opAdd is pending; Total adds [3 4] and
    // gives [4 6].
    if (!ApplyOperation()) return;
    ShowMatrix();
    SetOperation(Op, Sender.Hint());
}

void TCalculator::ScalarCommand(TPendingOperation Op, const ISender& Sender) {
    if (!ApplyOperation()) return;
    // Only after ApplyOperation has used FCurrent as its right operand may it be cleared to make
    // room for the scalar.
    FCurrent.SetSize(1, 1, true);
    FCurrentExact = TExactMatrix::Zero(1, 1);
    ShowMatrix();
    SetOperation(Op, Sender.Hint());
}

void TCalculator::MAddBtnClick(const ISender& Sender) {
    MatrixCommand(opAdd, Sender);
}
void TCalculator::MSubBtnClick(const ISender& Sender) {
    MatrixCommand(opSubtract, Sender);
}
void TCalculator::MMultBtnClick(const ISender& Sender) {
    MatrixCommand(opMultiply, Sender);
}
void TCalculator::SMultBtnClick(const ISender& Sender) {
    ScalarCommand(opScalarMultiply, Sender);
}
void TCalculator::SDivBtnClick(const ISender& Sender) {
    ScalarCommand(opScalarDivide, Sender);
}

void TCalculator::TotalBtnClick() {
    if (!ApplyOperation()) return;
    FAccumulator.CopyTo(FCurrent);
    FCurrentExact = FAccumulatorExact;
    ShowMatrix();
    // With nothing pending, the next binary command starts afresh by copying FCurrent, so the
    // total can be worked on directly or overwritten.
    SetOperation(opNone, "");
}

void TCalculator::ClearBtnClick() {
    FCurrent.SetSize(FCurrent.FCols, FCurrent.FRows, true);
    FAccumulator.SetSize(1, 1, true);
    FCurrentExact = TExactMatrix::Zero(FCurrent.FRows, FCurrent.FCols);
    FAccumulatorExact = TExactMatrix::Zero(1, 1);
    FOperation = opNone; // the status text stays as it was
    ShowMatrix();
}

void TCalculator::MemoryBtnClick() {
    // Sets FCurrentExact as well, so the memory's two halves are taken from the same read.
    ReadGrid();
    FCurrent.CopyTo(FMemory);
    FMemoryExact = FCurrentExact;
}

void TCalculator::MemRecBtnClick() {
    FMemory.CopyTo(FCurrent);
    FCurrentExact = FMemoryExact;
    ShowMatrix();
}

void TCalculator::RecallMatrix(const TMatrix& M) {
    M.CopyTo(FCurrent);
    ShowMatrix();
}

// --- Text exchange ---------------------------------------------------------

template <typename FeedAll> std::string TCalculator::ReadMatrixText(FeedAll Feed) {
    TMatrixTextReader Reader(
        FCurrent, FView.AutoSizeCB.Checked(),
        [this](const std::string& Message) { FView.Forms.ShowWarning(Message); });
    Feed(Reader);
    FCurrentExact.reset(); // a failing fill leaves FCurrent part filled
    Reader.Finish();
    // Both helpers below reach the source text through this, so Reader has to stay alive until
    // they are done.
    const auto TextOf = [&](int ACol, int ARow) { return Reader.TokenText(ACol, ARow); };
    const TNotNumbers NotNumbers = SettleExpressions(
        FCurrent, [&](int ACol, int ARow) { return Reader.IsExpression(ACol, ARow); }, TextOf);
    FCurrentExact = ExactOfRead(FCurrent, TextOf);
    return NotNumbers.Empty() ? std::string() : NotNumbers.Note();
}

void TCalculator::Copy1Click() {
    ReadGrid();
    FView.Clipboard.SetText(CurrentText());
}

void TCalculator::Paste1Click() {
    // With Auto Size off the text is not what sets the size, so the counts have to be those of the
    // grid as it stands.
    ReadGrid();
    if (!FView.Clipboard.HasText()) return;
    const std::string Text = FView.Clipboard.GetText(PasteLimit);
    const std::string Note =
        ReadMatrixText([&](TMatrixTextReader& Reader) { Reader.FeedText(Text); });
    ShowMatrix();
    if (!Note.empty()) FView.Forms.ShowNote(Note);
}

void TCalculator::ExportTextMIClick() {
    ReadGrid();
    // A cancelled dialog writes no file, but the grid has already been read and its cells
    // rewritten in normal form.
    if (!FView.SaveDialog.Execute()) return;
    SaveTextFile(FView.SaveDialog.FileName(), CurrentText());
}

void TCalculator::ImportText1Click() {
    ReadGrid();
    if (!FView.OpenDialog.Execute()) return;
    const std::string FileName = FView.OpenDialog.FileName();
    const std::string Note = ReadMatrixText([&](TMatrixTextReader& Reader) {
        // 8-bit text as it is: the file is not read past its first NUL, where
        // the text ends, nor past the point where nothing later can change
        // the matrix.
        FeedReader(Reader, TextFileBytes(FileName), {.Decode = false});
    });
    ShowMatrix();
    if (!Note.empty()) FView.Forms.ShowNote(Note);
}

// --- Commands by id --------------------------------------------------------

namespace {

// The handler of each command that Run knows; the binary commands' take the
// sender.
struct THandlerOf {
    TCommandId Id;
    // Exactly one of the two pointers is set in each row; Run takes Plain when it is there and
    // otherwise calls FromSender.
    void (TCalculator::*Plain)() = nullptr;
    void (TCalculator::*FromSender)(const ISender& Sender) = nullptr;
};
using enum TCommandId;
using C = TCalculator;
// A command becomes reachable through Run by a row here. Handlers that take a sender need the
// explicit nullptr to leave Plain empty.
const THandlerOf Handlers[] = {
    {Zero, &C::ZeroBtnClick},
    {Unity, &C::UnitBtnClick},
    {Negate, &C::NegateBtnClick},
    {Transpose, &C::TransposeBtnClick},
    {Determinant, &C::DeterminantBtnClick},
    {Adjoint, &C::AdjBtnClick},
    {Inverse, &C::InvertBtnClick},
    {MatrixAdd, nullptr, &C::MAddBtnClick},
    {MatrixSubtract, nullptr, &C::MSubBtnClick},
    {MatrixMultiply, nullptr, &C::MMultBtnClick},
    {ScalarMultiply, nullptr, &C::SMultBtnClick},
    {ScalarDivide, nullptr, &C::SDivBtnClick},
    {Store, &C::MemoryBtnClick},
    {Recall, &C::MemRecBtnClick},
    {Clear, &C::ClearBtnClick},
    {Total, &C::TotalBtnClick},
    {GridExit, &C::MatrixGridExit},
    {ColsExit, &C::ColsEditExit},
    {RowsExit, &C::RowsEditExit},
    {Copy, &C::Copy1Click},
    {Paste, &C::Paste1Click},
    {ExportText, &C::ExportTextMIClick},
    {ImportText, &C::ImportText1Click},
    {CopyAsTable, &C::CopyAsTableClick},
    {PasteTable, &C::PasteTableClick},
    {CopyAsLatex, &C::CopyAsLatexClick},
    {CopyAsMarkdown, &C::CopyAsMarkdownClick},
};

} // namespace

void TCalculator::Run(TCommandId Id, const ISender* Sender) {
    const THandlerOf* H = nullptr;
    for (const THandlerOf& Row : Handlers)
        if (Row.Id == Id) H = &Row;
    // The check is compiled out without TESSARIN_ASSERTIONS, and H is dereferenced next, so
    // callers must pass only ids that have a row above. The same holds for a sender with the
    // binary commands.
    TESSARIN_ASSERT(H != nullptr);
    if (H->Plain) return (this->*H->Plain)();
    TESSARIN_ASSERT(Sender != nullptr);
    (this->*H->FromSender)(*Sender);
}

} // namespace tessarin
