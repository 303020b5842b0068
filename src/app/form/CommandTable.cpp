/*
 * Holds the constant table from which the main window builds, names and wires its command buttons.
 * TMainForm loops over it to create the buttons, connect their clicks and find the sender of a
 * command, so a row serves construction and dispatch alike.
 */
#include "app/form/CommandTable.h"

#include "app/form/MainForm.h"

namespace tessarin {

namespace {

using F = TMainForm;
using I = TCommandId;

// Group indexes a four-entry parent array in BuildControlPanel, so it must stay 0 to 3. Ids must
// be unique: TMainForm::Run keeps the last row that matches. Inside the groups the columns are 48
// pixels apart, at 8, 56 and 104, while the buttons are 49 wide, so neighbours share one pixel.
const TButtonCommand Commands[] = {
    // Id, Member, Group, Left, Top, Caption, Hint, Name, Topic, Accessible name
    {I::Zero, &F::ZeroBtn, 1, 8, 24, "Zero", "Create a zero matrix", "ZeroBtn", "zero",
     "Zero matrix"},
    {I::Unity, &F::UnitBtn, 1, 56, 24, "Unity", "Create a unit matrix", "UnitBtn", "unit",
     "Unit matrix"},
    {I::Negate, &F::NegateBtn, 1, 8, 56, "+/-", "Negate", "NegateBtn", "negate", "Negate"},
    {I::Transpose, &F::TransposeBtn, 1, 56, 56, "Trans", "Transpose", "TransposeBtn", "transpose",
     "Transpose"},
    {I::Determinant, &F::DeterminantBtn, 1, 104, 56, "Det", "Determinant", "DeterminantBtn",
     "determinant", "Determinant"},
    {I::Adjoint, &F::AdjBtn, 1, 8, 80, "Adj", "Adjunct Matrix", "AdjBtn", "adjoint", "Adjoint"},
    {I::Inverse, &F::InvertBtn, 1, 56, 80, "Inv", "Matrix inverse", "InvertBtn", "inverse",
     "Inverse"},
    {I::MatrixAdd, &F::MAddBtn, 1, 8, 112, "Add", "Matrix add", "MAddBtn", "matrixops",
     "Matrix add"},
    {I::MatrixSubtract, &F::MSubBtn, 1, 56, 112, "Sub", "Matrix subtract", "MSubBtn", "matrixops",
     "Matrix subtract"},
    {I::MatrixMultiply, &F::MMultBtn, 1, 104, 112, "Mult", "Matrix multiply", "MMultBtn",
     "matrixops", "Matrix multiply"},
    {I::ScalarMultiply, &F::SMultBtn, 2, 8, 24, "Mult", "Scalar multiply", "SMultBtn", "scalarops",
     "Scalar multiply"},
    {I::ScalarDivide, &F::SDivBtn, 2, 56, 24, "Div", "Scalar divide", "SDivBtn", "scalarops",
     "Scalar divide"},
    {I::Store, &F::MemoryBtn, 3, 8, 24, "Store", "Store in memory", "MemoryBtn", "memory",
     "Store in memory"},
    {I::Recall, &F::MemRecBtn, 3, 56, 24, "Recall", "Recall memory", "MemRecBtn", "memory",
     "Recall memory"},
    {I::Clear, &F::ClearBtn, 0, 320, 32, "Clear", "Clear all operations", "ClearBtn", "clear",
     "Clear"},
    {I::Total, &F::TotalBtn, 0, 320, 104, "Total", "Total", "TotalBtn", "total", "Total"},
};

} // namespace

// The span refers to static storage, so callers may keep it.
std::span<const TButtonCommand> ButtonCommands() {
    return Commands;
}

} // namespace tessarin
