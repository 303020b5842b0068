// The exact side of the row operations, for the .cpp files of the row
// reduction checks only: matrices of fraction text read into FLINT and the
// operations done on them in place.
#pragma once

#include "analysis/Flint.h"
#include "analysis/FractionText.h"
#include "analysis/WorkedSteps.h"

#include <string_view>

namespace tessarin::exact_rows {

// The value of exact number text of any length: a fraction "p/q" or a
// decimal in normal form, as ExactTextToRational reads them, and besides
// integers and decimals of more than its 40 digits ("12345...67890" of 300
// digits, as fraction text writes long integers). Raises EError otherwise.
void ReadNumber(fmpq* Result, std::string_view Text);

// A FLINT matrix of M's size holding its cells. Raises EError for a cell
// that is not exact number text, naming it ("Row 2, column 1 is not a
// number: x").
void Read(flint::TFmpqMat& Result, const TFractionMatrix& M);

// Operation done on M in place; its rows are within M.
void Apply(flint::TFmpqMat& M, const TRowOperation& Operation);

// Whether row I of A equals row J of B.
[[nodiscard]] bool RowsEqual(const flint::TFmpqMat& A, long I, const flint::TFmpqMat& B, long J);

// Whether A and B are equal (same size assumed).
[[nodiscard]] bool Equal(const flint::TFmpqMat& A, const flint::TFmpqMat& B);

} // namespace tessarin::exact_rows
