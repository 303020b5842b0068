#include "matrix/MinorTables.h"

#include "matrix/ClosedForms.h"

#include <array>

namespace tessarin {

namespace {

constexpr int BinomialSize = StoreSize + 1;

constexpr auto MakeBinomials() {
    std::array<std::array<uint32_t, BinomialSize>, BinomialSize> C{};
    for (int a = 0; a < BinomialSize; ++a) {
        C[a][0] = 1;
        for (int b = 1; b <= a; ++b)
            C[a][b] = C[a - 1][b - 1] + C[a - 1][b];
    }
    return C;
}

constexpr auto Binomials = MakeBinomials();

// The minors below are summed with plain operators and tested once at the
// end: a sum whose products and partial sums stayed in range is finite, and
// one that overflowed anywhere stays infinite or NaN, since no product or sum
// turns an infinite or NaN operand back into a finite value (the elements and
// the smaller minors it reads are finite). So a minor raises EOverflow exactly
// when the checked operations would have, and its value is the same.
inline void CheckMinor(Element S) {
    if (!__builtin_isfinite(S)) [[unlikely]]
        RaiseOverflow();
}

// The minors {x} + Tail for W neighbouring rows x = X0, X0 + 1, ... below the
// tail's first row. They share every term but the first: the same elements
// Signed[m] = (-1)^m e(C, a_m) of the tail rows, and neighbouring entries
// In[Offset[m] + x] of the table below. Their first term also shares the
// smaller minor, the tail itself, In[Offset[0]].
//
// ((-1)^m d) * e and d * ((-1)^m e) are the same rounded product, bit for bit,
// so moving the sign onto the element changes nothing.
template <int W>
void ExpandGroup(const Element* Col, const Element* In, const uint32_t* Offset,
                 const Element* Signed, int K, int X0, Element* Out) {
    Element S[W];
    const Element Tail = In[Offset[0]];
#pragma GCC unroll 8
    for (int i = 0; i < W; ++i)
        S[i] = Element(0) + Tail * Col[X0 + i];
    for (int m = 1; m < K; ++m) {
        const Element E = Signed[m];
        const Element* Minor = In + Offset[m] + X0;
#pragma GCC unroll 8
        for (int i = 0; i < W; ++i)
            S[i] = S[i] + Minor[i] * E;
    }
#pragma GCC unroll 8
    for (int i = 0; i < W; ++i) {
        CheckMinor(S[i]);
        Out[X0 + i] = S[i];
    }
}

constexpr int GroupWidth = 4;

void ExpandRun(const Element* Col, const Element* In, const uint32_t* Offset, const Element* Signed,
               int K, int Count, Element* Out) {
    int X = 0;
    for (; X + GroupWidth <= Count; X += GroupWidth)
        ExpandGroup<GroupWidth>(Col, In, Offset, Signed, K, X, Out);
    switch (Count - X) {
    case 3:
        ExpandGroup<3>(Col, In, Offset, Signed, K, X, Out);
        break;
    case 2:
        ExpandGroup<2>(Col, In, Offset, Signed, K, X, Out);
        break;
    case 1:
        ExpandGroup<1>(Col, In, Offset, Signed, K, X, Out);
        break;
    default:
        break;
    }
}

} // namespace

uint32_t Binomial(int A, int B) {
    if (A < 0 || B < 0 || A >= BinomialSize || B >= BinomialSize) return 0;
    return Binomials[A][B];
}

uint32_t SubsetRank(const int* Rows, int K) {
    uint32_t R = 0;
    for (int i = 0; i < K; ++i)
        R += Binomial(Rows[i], i + 1);
    return R;
}

TMinorTable FirstMinorTable(const TMatrix& A, int N, int C0, int C1, int C2) {
    TMinorTable T;
    T.Order = 3;
    T.Values.resize(Binomial(N, 3));
    const Element* Cols[3] = {A.FData[C0], A.FData[C1], A.FData[C2]};
    // Largest row outermost: the subsets come in rank order.
    std::size_t Next = 0;
    for (int a2 = 2; a2 < N; ++a2)
        for (int a1 = 1; a1 < a2; ++a1)
            for (int a0 = 0; a0 < a1; ++a0) {
                const int Rows[3] = {a0, a1, a2};
                T.Values[Next++] = Det3([&](int c, int r) { return Cols[c][Rows[r]]; });
            }
    return T;
}

TMinorTable NextMinorTable(const TMatrix& A, int N, int C, const TMinorTable& Prev) {
    const int K = Prev.Order + 1;
    TMinorTable T;
    T.Order = K;
    T.Values.resize(Binomial(N, K));
    if (T.Values.empty()) return T;
    const Element* Col = A.FData[C];
    const Element* In = Prev.Values.data();
    Element* Out = T.Values.data();

    // A subset {a0 < a1 < ... < aK-1} is its first row x = a0 and its tail
    // a1 .. aK-1. For a fixed tail the subsets for x = 0 .. a1 - 1 lie next
    // to each other in rank order, and so do the smaller minors each of them
    // needs, so one tail is expanded as a run. Tail[K] = N closes the tail.
    int Tail[BinomialSize + 1];
    for (int i = 1; i < K; ++i)
        Tail[i] = i;
    Tail[K] = N;

    uint32_t Offset[BinomialSize];
    Element Signed[BinomialSize];
    for (;;) {
        // Rank of the subset without its m-th row, less x for m >= 1:
        //   Offset[m] = sum over 1 <= i < m of C(a_i, i + 1)
        //             + sum over i > m of C(a_i, i).
        uint32_t Above = 0;
        for (int m = K - 1; m >= 0; --m) {
            Offset[m] = Above;
            if (m > 0) Above += Binomials[Tail[m]][m];
        }
        uint32_t Below = 0;
        for (int m = 1; m < K; ++m) {
            Offset[m] += Below;
            Below += Binomials[Tail[m]][m + 1];
            Signed[m] = m % 2 == 0 ? Col[Tail[m]] : -Col[Tail[m]];
        }
        // Below is now the rank of {0} + tail; the run fills ranks
        // Below .. Below + a1 - 1.
        ExpandRun(Col, In, Offset, Signed, K, Tail[1], Out + Below);

        // The next tail in rank order.
        int i = 1;
        while (i < K && Tail[i] + 1 == Tail[i + 1])
            ++i;
        if (i >= K) break;
        ++Tail[i];
        for (int j = 1; j < i; ++j)
            Tail[j] = j;
    }
    return T;
}

} // namespace tessarin
