// The plain recursive cofactor expansion, kept as the reference the tables of
// minors are checked against: every Cofactor builds its minor in a temporary
// matrix and expands it again, at n! cost. Only for small orders.
#pragma once

#include "matrix/Matrix.h"

namespace tessarin::test {

// Each behaves as the TMatrix member of the same name, bit for bit, with the
// same faults and the same state after a fault.
Element ReferenceDeterminant(const TMatrix& A);
Element ReferenceCofactor(const TMatrix& A, int ACol, int ARow);
void ReferenceAdjoint(TMatrix& A);
void ReferenceInvert(TMatrix& A);

} // namespace tessarin::test
