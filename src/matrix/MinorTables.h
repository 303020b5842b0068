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

#include "base/Assert.h"
#include "matrix/Matrix.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace tessarin {

// C(A, B) for 0 <= A, B <= StoreSize; 0 when B > A.
//   Binomial(20, 10) -> 184756;  Binomial(3, 5) -> 0
uint32_t Binomial(int A, int B);

// Rank of the ascending row subset Rows[0..K-1] (see above).
//   SubsetRank({0, 2, 3}, 3) -> 2
uint32_t SubsetRank(const int* Rows, int K);

// An element held as two doubles whose exact sum it is. Loading it takes two
// double loads and one exact addition, which is much cheaper on x87 than
// loading an 80-bit value, and the expansion is dominated by loads. Holds
// both zeros and every element of magnitude 2^-1011 up to below 2^1023; the
// rest are held whole.
struct TPair {
    double Hi;
    double Lo;
};

// The element P holds.
inline Element PairValue(const TPair& P) {
    return Element(P.Hi) + Element(P.Lo);
}

// True when a pair holds V exactly.
//   1 -> true;  -0 -> true;  2^-1012 -> false;  2^1023 -> false
inline bool PairHolds(Element V) {
    const Element M = __builtin_fabsl(V);
    return M == 0 || (M >= 0x1p-1011L && M < 0x1p1023L);
}

// Splits V into P, which PairHolds(V) must allow.
//   1 -> {1, -0};  1 + 2^-60 -> {1, 2^-60};  -0 -> {-0, -0};  +0 -> {+0, -0}
//
// Hi is V rounded to a double. In this range V - Hi, the rounding error, is a
// multiple of V's last bit (at least 2^-1074) below 2^-52 |V|, so it is exact
// both as an element and as a double. Lo is computed as -(Hi - V), the same
// value, so that a zero V gives Lo = -0 and Hi + Lo keeps V's sign.
inline void SplitPair(Element V, TPair& P) {
    TESSARIN_ASSERT(PairHolds(V));
    P.Hi = static_cast<double>(V);
    P.Lo = static_cast<double>(-(Element(P.Hi) - V));
}

// One entry of a table: a pair or a whole element.
struct alignas(16) TMinorSlot {
    std::byte Bytes[16];
};

// Frees a table's store, which knows its size and alignment.
struct TMinorStoreRelease {
    std::size_t Bytes = 0;
    std::size_t Align = alignof(TMinorSlot);
    void operator()(TMinorSlot* P) const;
};

// A table of minors of one order. Its entries are all pairs or all whole
// elements. Its store is kept when the table is refilled, so an expansion can
// pass its tables back and forth without allocating at every order.
class TMinorTable {
public:
    int Order = 0; // k: rows and columns of each minor

    uint32_t Count() const { return FCount; }
    bool Paired() const { return FPaired; }
    Element Entry(uint32_t i) const { return FPaired ? PairValue(Pairs()[i]) : Whole()[i]; }

    // Sets the order and the entry count C(N, AOrder), and how the entries
    // will be held; the entries are left for the caller to fill.
    void Shape(int N, int AOrder, bool APaired);
    // Makes room for Count entries ahead of time.
    void Reserve(uint32_t Count);
    // Turns pairs into whole elements, in place.
    void Unpair();

    const TPair* Pairs() const { return reinterpret_cast<const TPair*>(FStore.get()); }
    TPair* Pairs() { return reinterpret_cast<TPair*>(FStore.get()); }
    const Element* Whole() const { return reinterpret_cast<const Element*>(FStore.get()); }
    Element* Whole() { return reinterpret_cast<Element*>(FStore.get()); }

private:
    static constexpr std::size_t SlotSize = 16;
    static_assert(sizeof(TPair) == SlotSize && sizeof(Element) == SlotSize);
    using TSlot = TMinorSlot;
    using TRelease = TMinorStoreRelease;
    std::unique_ptr<TSlot[], TRelease> FStore;
    uint32_t FCapacity = 0;
    uint32_t FCount = 0;
    bool FPaired = false;
};

// The order-3 minors in columns C0 < C1 < C2 of A, rows from 0..N-1, by the
// closed form, into Out. Raises EOverflow when one of them overflows.
//   A = unit of order 4, N = 4, columns 1 2 3 -> entry of rows {1,2,3} is 1
void FirstMinorTable(const TMatrix& A, int N, int C0, int C1, int C2, TMinorTable& Out);

// The minors of order Prev.Order + 1 (at most N) whose columns are column C
// followed by Prev's columns (C lies left of them), expanded down column C,
// into Out (not Prev): starting from +0, for the m-th row a of the subset in
// ascending order,
//   s := s + (((-1)^m * minor without row a) * e(C, a)).
// Raises EOverflow when one of them overflows, and what Stop raises (asked
// between groups of minors; Out is then left half filled).
void NextMinorTable(const TMatrix& A, int N, int C, const TMinorTable& Prev, TMinorTable& Next,
                    const TStop& Stop = TStop());

// The same for Count tables at once, Prev[t] into Next[t]; all of Prev of one
// order, all with column C in front. Sharing the column, they share the
// elements of every term, so they are summed side by side. Tables of Prev
// may be turned from pairs into whole elements on the way.
void NextMinorTables(const TMatrix& A, int N, int C, TMinorTable* const* Prev,
                     TMinorTable* const* Next, int Count, const TStop& Stop = TStop());

} // namespace tessarin
