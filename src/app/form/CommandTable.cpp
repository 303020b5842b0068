#include "app/form/CommandTable.h"

#include "app/form/MainForm.h"

namespace tessarin {

namespace {

using F = TMainForm;

const TButtonCommand Commands[] = {
    // Member, Handler, Group, Left, Top, Caption, Hint, Name, Step, Topic, Accessible name
    {&F::ZeroBtn, &F::ZeroBtnClick, 1, 8, 24, "Zero", "Create a zero matrix", "ZeroBtn", "Zero",
     "zero", "Zero matrix"},
    {&F::UnitBtn, &F::UnitBtnClick, 1, 56, 24, "Unity", "Create a unit matrix", "UnitBtn", "Unity",
     "unit", "Unit matrix"},
    {&F::NegateBtn, &F::NegateBtnClick, 1, 8, 56, "+/-", "Negate", "NegateBtn", "+/-", "negate",
     "Negate"},
    {&F::TransposeBtn, &F::TransposeBtnClick, 1, 56, 56, "Trans", "Transpose", "TransposeBtn",
     "Trans", "transpose", "Transpose"},
    {&F::DeterminantBtn, &F::DeterminantBtnClick, 1, 104, 56, "Det", "Determinant",
     "DeterminantBtn", "Det", "determinant", "Determinant"},
    {&F::AdjBtn, &F::AdjBtnClick, 1, 8, 80, "Adj", "Adjunct Matrix", "AdjBtn", "Adj", "adjoint",
     "Adjoint"},
    {&F::InvertBtn, &F::InvertBtnClick, 1, 56, 80, "Inv", "Matrix inverse", "InvertBtn", "Inv",
     "inverse", "Inverse"},
    {&F::MAddBtn, &F::MAddBtnClick, 1, 8, 112, "Add", "Matrix add", "MAddBtn", "Add", "matrixops",
     "Matrix add"},
    {&F::MSubBtn, &F::MSubBtnClick, 1, 56, 112, "Sub", "Matrix subtract", "MSubBtn", "Sub",
     "matrixops", "Matrix subtract"},
    {&F::MMultBtn, &F::MMultBtnClick, 1, 104, 112, "Mult", "Matrix multiply", "MMultBtn", "Mult",
     "matrixops", "Matrix multiply"},
    {&F::SMultBtn, &F::SMultBtnClick, 2, 8, 24, "Mult", "Scalar multiply", "SMultBtn",
     "Scalar Mult", "scalarops", "Scalar multiply"},
    {&F::SDivBtn, &F::SDivBtnClick, 2, 56, 24, "Div", "Scalar divide", "SDivBtn", "Div",
     "scalarops", "Scalar divide"},
    {&F::MemoryBtn, &F::MemoryBtnClick, 3, 8, 24, "Store", "Store in memory", "MemoryBtn", "Store",
     "memory", "Store in memory"},
    {&F::MemRecBtn, &F::MemRecBtnClick, 3, 56, 24, "Recall", "Recall memory", "MemRecBtn", "Recall",
     "memory", "Recall memory"},
    {&F::ClearBtn, &F::ClearBtnClick, 0, 320, 32, "Clear", "Clear all operations", "ClearBtn",
     "Clear", "clear", "Clear"},
    {&F::TotalBtn, &F::TotalBtnClick, 0, 320, 104, "Total", "Total", "TotalBtn", "Total", "total",
     "Total"},
};

} // namespace

std::span<const TButtonCommand> ButtonCommands() {
    return Commands;
}

} // namespace tessarin
