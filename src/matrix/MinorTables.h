// Tables of minors for the cofactor expansion, one table per minor order.
//
// In the expansion down the first column, every minor of order k keeps a
// fixed set of k columns (the last k of the columns still in play) and some
// set of k rows. So a table of order k holds, for one column set, the
// determinant of every k-row subset of rows 0..N-1, each computed once, and
// the next order needs only the table below it. Each entry is computed with
// exactly the operations, order and roundings of the plain recursive
// expansion, so the values are bit for bit those of the plain expansion.
//
// An entry sits at the combinatorial rank of its row subset
//   Rank{a0 < a1 < ... < ak-1} = C(a0, 1) + C(a1, 2) + ... + C(ak-1, k),
// which numbers the subsets 0 .. C(N, k) - 1 in order of their largest rows:
//   N = 4, k = 3: {0,1,2} -> 0, {0,1,3} -> 1, {0,2,3} -> 2, {1,2,3} -> 3
// The subset of N - 1 rows without row i has rank N - 1 - i.
#pragma once

#include "matrix/Matrix.h"

#include <cstdint>
#include <vector>

namespace tessarin {

// C(A, B) for 0 <= A, B <= StoreSize; 0 when B > A.
//   Binomial(20, 10) -> 184756;  Binomial(3, 5) -> 0
uint32_t Binomial(int A, int B);

// Rank of the ascending row subset Rows[0..K-1] (see above).
//   SubsetRank({0, 2, 3}, 3) -> 2
uint32_t SubsetRank(const int* Rows, int K);

struct TMinorTable {
    int Order = 0;               // k: rows and columns of each minor
    std::vector<Element> Values; // by subset rank, C(N, k) entries
};

// The order-3 minors in columns C0 < C1 < C2 of A, rows from 0..N-1, by the
// closed form. Raises EOverflow when one of them overflows.
//   A = unit of order 4, N = 4, columns 1 2 3 -> entry of rows {1,2,3} is 1
TMinorTable FirstMinorTable(const TMatrix& A, int N, int C0, int C1, int C2);

// The minors of order Prev.Order + 1 whose columns are column C followed by
// Prev's columns (C lies left of them), expanded down column C: starting
// from +0, for the m-th row a of the subset in ascending order,
//   s := s + (((-1)^m * minor without row a) * e(C, a)).
// Raises EOverflow when one of them overflows.
TMinorTable NextMinorTable(const TMatrix& A, int N, int C, const TMinorTable& Prev);

} // namespace tessarin
