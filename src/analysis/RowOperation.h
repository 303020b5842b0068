// Elementary row operations on exact matrices, applied the way a student
// applies them by hand: swap two rows, scale a row by a nonzero c, add c
// times one row to another. The operation value is the one the worked steps
// record (TRowOperation, analysis/WorkedSteps.h); this file applies it to a
// matrix of exact fractions and checks it against a matrix's shape.
//
// Matrices travel as TFractionMatrix (fraction text, row by row), so that no
// FLINT type crosses these headers; every cell is read exactly.
#pragma once

#include "analysis/FractionText.h"
#include "analysis/WorkedSteps.h"
#include "base/Errors.h"

#include <string>
#include <vector>

namespace tessarin {

// A row operation that cannot be taken: a malformed text (the character
// named), a row the matrix does not have, a scaling by 0. what() is the
// user's text.
//   "Expected a row such as R2 at character 9"
//   "There is no row R4: the matrix has 3 rows"
//   "scaling by 0 is not a row operation"
class ERowOperationError : public EError {
public:
    using EError::EError;
};

// The operations that make the textbook's three kinds, rows from 0, with
// Factor in lowest terms whatever form it came in:
//   SwapRows(0, 2) is R1 <-> R3;  ScaleRow(2, "2/4") is R3 <- 1/2*R3;
//   AddRowMultiple(1, "-3", 0) is R2 <- R2 - 3*R1.
// ScaleRow raises ERowOperationError "scaling by 0 is not a row operation";
// AddRowMultiple raises it for a factor 0 ("adding 0 times a row changes
// nothing") and for Row == Other ("adding a multiple of R2 to itself is not a
// row operation; scale the row instead"). A scaling by 1 is taken: it
// changes nothing, and is what an unchanged matrix is checked as. A factor
// that is not exact number text ("p/q", or a decimal in normal form) raises
// EError.
[[nodiscard]] TRowOperation SwapRows(int Row, int Other);
[[nodiscard]] TRowOperation ScaleRow(int Row, const std::string& Factor);
[[nodiscard]] TRowOperation AddRowMultiple(int Row, const std::string& Factor, int Other);

// Raises ERowOperationError when Operation names a row beyond Rows:
//   "There is no row R4: the matrix has 3 rows"
void RequireRows(const TRowOperation& Operation, int Rows);

// M after Operation, exactly, in lowest terms. Raises as RequireRows.
//   [1 2 / 3 4], R2 <- R2 - 3*R1 -> [1 2 / 0 -2]
[[nodiscard]] TFractionMatrix Applied(const TFractionMatrix& M, const TRowOperation& Operation);

// The Rows x Cols matrix of Cells (row by row), each an exact number text
// ("p/q" or a decimal in normal form, see ExactTextToRational), in lowest
// terms:  2 x 2 {"2/4", "0.5", "-3", "1E2"} -> [1/2 1/2 / -3 100].
// Raises EError "Row 2, column 1 is not a number: x" for any other cell.
[[nodiscard]] TFractionMatrix ExactFractionMatrix(int Rows, int Cols,
                                                  const std::vector<std::string>& Cells);

} // namespace tessarin
