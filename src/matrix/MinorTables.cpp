#include "matrix/MinorTables.h"

#include "matrix/ClosedForms.h"
#include "matrix/WorkerPool.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tessarin {

namespace {

constexpr int BinomialSize = StoreSize + 1;

constexpr auto MakeBinomials() {
    std::array<std::array<uint32_t, BinomialSize>, BinomialSize> C{};
    for (std::size_t a = 0; a < BinomialSize; ++a) {
        C[a][0] = 1;
        for (std::size_t b = 1; b <= a; ++b)
            C[a][b] = C[a - 1][b - 1] + C[a - 1][b];
    }
    return C;
}

constexpr auto Binomials = MakeBinomials();

// C(N, K) from the table, 0 <= N, K <= StoreSize (Binomial checks).
constexpr uint32_t BinomialAt(int N, int K) {
    return Binomials[static_cast<std::size_t>(N)][static_cast<std::size_t>(K)];
}

// The minors below are summed with plain operators and tested once at the
// end: a sum whose products and partial sums stayed in range is finite, and
// one that overflowed anywhere stays infinite or NaN, since no product or sum
// turns an infinite or NaN operand back into a finite value (the elements and
// the smaller minors it reads are finite). So a minor raises EOverflow exactly
// when the checked operations would have, and its value is the same.
// S - S is +0 for every finite S and NaN otherwise.
inline void CheckMinor(Element S) {
    if (!(S - S == 0)) [[unlikely]]
        RaiseOverflow();
}

inline Element Load(const Element& E) {
    return E;
}
inline Element Load(const TPair& P) {
    return PairValue(P);
}

// Stores a minor that has just been summed, or raises EOverflow. Exact turns
// false when a pair cannot hold it (a value a pair holds is finite).
inline void Store(Element& Slot, Element V, bool&) {
    CheckMinor(V);
    Slot = V;
}

// The pair is SplitPair's, found with fewer x87 operations: Hi is V rounded
// to a double, and when Hi lies in [2^-1010, 2^1022) so does V but for less
// than half a unit of Hi, well within what a pair holds; Lo is Hi - V rounded
// to a double with its sign bit flipped, which is -(Hi - V) rounded. The
// range is read from Hi's exponent bits. Minors outside it and zeros take
// the slower test; a pair refused here is a level held whole, with the same
// values.
inline void Store(TPair& Slot, Element V, bool& Exact) {
    constexpr uint64_t SignBit = uint64_t(1) << 63;
    const double Hi = static_cast<double>(V);
    const uint64_t HiBits = std::bit_cast<uint64_t>(Hi);
    const uint64_t Exponent = (HiBits >> 52) & 0x7FF;
    if (Exponent - 13 < 2032) [[likely]] {
        const double NegLo = static_cast<double>(Element(Hi) - V);
        Slot.Hi = Hi;
        Slot.Lo = std::bit_cast<double>(std::bit_cast<uint64_t>(NegLo) ^ SignBit);
        return;
    }
    if (PairHolds(V)) {
        SplitPair(V, Slot);
        return;
    }
    CheckMinor(V);
    Exact = false;
}

// A subset {a0 < a1 < ... < aK-1} is its first G rows, its head, and the
// rest aG .. aK-1. For a fixed rest, the subsets of every head below aG lie
// next to each other in rank order, at
//   J = sum over i < G of C(a_i, i + 1) = 0 .. C(aG, G) - 1
// after the first of them, and so do the smaller minors without a row of the
// rest each of them needs. Such a group is summed W minors at a time, side by
// side: W sums keep the x87 unit busy where one would wait for each addition.
// The minors of a batch are W heads of one table; in the terms m >= G they
// all read the same element e(C, a_m).
//
// The smaller minors are at
//   m < G:   Base + Skip(head, m),
//            Skip(head, m) = sum over i < m of C(a_i, i + 1) + sum over m < i < G of C(a_i, i),
//            Base = sum over i >= G of C(a_i, i)
//   m >= G:  Offset[m] + J,
//            Offset[m] = sum over G <= i < m of C(a_i, i + 1) + sum over i > m of C(a_i, i)
// and the minor itself at Below + J, Below = sum over i >= G of C(a_i, i + 1).

// Most tables expanded together.
constexpr int MaxTables = 4;
// Most head rows, and most heads a level needs.
constexpr int MaxHead = 8;
constexpr int MaxHeads = 2048;

// The heads of G rows below Limit in rank order: their rows and Skip.
struct THeads {
    int G = 0;
    uint32_t Count = 0;
    uint16_t Skip[MaxHeads][MaxHead];
    uint8_t Row[MaxHeads][MaxHead];

    void Fill(int AG, int Limit) {
        G = AG;
        Count = BinomialAt(Limit, G);
        int Rows[MaxHead + 1];
        for (int i = 0; i < G; ++i)
            Rows[i] = i;
        Rows[G] = Limit;
        for (uint32_t J = 0; J < Count; ++J) {
            uint32_t Left = 0;
            for (int m = 0; m < G; ++m) {
                Skip[J][m] = static_cast<uint16_t>(Left);
                Row[J][m] = static_cast<uint8_t>(Rows[m]);
                Left += BinomialAt(Rows[m], m + 1);
            }
            uint32_t Right = 0;
            for (int m = G - 1; m >= 0; --m) {
                Skip[J][m] = static_cast<uint16_t>(Skip[J][m] + Right);
                Right += BinomialAt(Rows[m], m);
            }
            int i = 0;
            while (i < G && Rows[i] + 1 == Rows[i + 1])
                ++i;
            if (i >= G) break;
            ++Rows[i];
            for (int j = 0; j < i; ++j)
                Rows[j] = j;
        }
    }
};

// The head size of a level of order K of N rows: the least that gives
// groups of 20 or more minors on average (the level has C(N - G, K - G)
// groups), within 1 .. K - 1 rows and MaxHeads heads below the largest aG,
// N - K + G. Larger groups leave fewer batches part-filled; each head row
// costs every minor one more element loaded on its own.
//   N = 20: K = 6 -> 3;  K = 10 -> 4
int HeadSize(int N, int K) {
    int G = 1;
    while (G + 1 <= std::min(K - 1, MaxHead) && BinomialAt(N - K + G + 1, G + 1) <= MaxHeads &&
           uint64_t(BinomialAt(N, K)) < 20 * uint64_t(BinomialAt(N - G, K - G)))
        ++G;
    return G;
}

// s := s + (((-1)^m d) * e) for W sums, d at D[l][Offset]. For odd m it is
// computed as s := s - (d * e): the rounded product of -d and e is the
// negated rounded product of d and e, and adding a negated value is
// subtracting it, bit for bit, signed zeros included.
template <int W, typename InT>
inline void AddTerm(Element* S, const InT* const* D, uint32_t Offset, Element E, bool Odd) {
    if (Odd)
#pragma GCC unroll 8
        for (int l = 0; l < W; ++l)
            S[l] = S[l] - Load(D[l][Offset]) * E;
    else
#pragma GCC unroll 8
        for (int l = 0; l < W; ++l)
            S[l] = S[l] + Load(D[l][Offset]) * E;
}

// Where the minors of a group are: the level's order, column, offsets and
// heads, and the rest's rows.
template <typename ColT> struct TGroup {
    int K;
    const ColT* Col;
    const int* Rows;
    const uint32_t* Offset;
    uint32_t Base;
    uint32_t Below;
    const THeads* Heads;
};

// The terms m >= G of W minors whose smaller minors sit at D[l] + Offset[m],
// then the minors stored to *Out[l].
template <int W, typename ColT, typename InT, typename OutT>
inline void FinishLanes(const TGroup<ColT>& Gr, Element* S, const InT* const* D, OutT* const* Out,
                        bool& Exact) {
    int m = Gr.Heads->G;
    if (m % 2 == 1) {
        AddTerm<W>(S, D, Gr.Offset[m], Load(Gr.Col[Gr.Rows[m]]), true);
        ++m;
    }
    for (; m + 1 < Gr.K; m += 2) {
        AddTerm<W>(S, D, Gr.Offset[m], Load(Gr.Col[Gr.Rows[m]]), false);
        AddTerm<W>(S, D, Gr.Offset[m + 1], Load(Gr.Col[Gr.Rows[m + 1]]), true);
    }
    if (m < Gr.K) AddTerm<W>(S, D, Gr.Offset[m], Load(Gr.Col[Gr.Rows[m]]), false);
#pragma GCC unroll 8
    for (int l = 0; l < W; ++l)
        Store(*Out[l], S[l], Exact);
}

// The minors of heads J .. J + W - 1 of one table.
template <int W, typename ColT, typename InT, typename OutT>
void ExpandHeads(const TGroup<ColT>& Gr, const InT* In, OutT* Out, uint32_t J, bool& Exact) {
    const THeads& H = *Gr.Heads;
    const InT* Skipped = In + Gr.Base;
    Element S[static_cast<std::size_t>(W)];
#pragma GCC unroll 8
    for (uint32_t l = 0; l < W; ++l)
        S[l] = Element(0) + Load(Skipped[H.Skip[J + l][0]]) * Load(Gr.Col[H.Row[J + l][0]]);
    for (int m = 1; m < H.G; ++m)
#pragma GCC unroll 8
        for (uint32_t l = 0; l < W; ++l) {
            const Element P = Load(Skipped[H.Skip[J + l][m]]) * Load(Gr.Col[H.Row[J + l][m]]);
            S[l] = m % 2 ? S[l] - P : S[l] + P;
        }
    const InT* D[static_cast<std::size_t>(W)];
    OutT* O[static_cast<std::size_t>(W)];
#pragma GCC unroll 8
    for (int l = 0; l < W; ++l) {
        D[l] = In + J + l;
        O[l] = Out + Gr.Below + J + l;
    }
    FinishLanes<W>(Gr, S, D, O, Exact);
}

constexpr int LaneWidth = 4;

// The rest aG .. aK-1 of the subset of rank R into Rows[G .. K - 1], and its
// place J in their group: the subset is found row by row from the largest,
// each the largest a with C(a, i + 1) still within what is left of R.
//   N = 5, K = 3, G = 2, R = 6 ({1, 2, 4}) -> Rows = {_, _, 4}, J = 2
uint32_t GroupOf(uint32_t R, int N, int K, int G, int* Rows) {
    int a = N - 1;
    for (int i = K - 1; i >= G; --i) {
        while (BinomialAt(a, i + 1) > R)
            --a;
        Rows[i] = a;
        R -= BinomialAt(a, i + 1);
        --a;
    }
    return R;
}

// The minors of order K (4 or more) of ranks From .. To - 1 of the Count
// tables, In[t] into Out[t], in groups of the heads H. From and To must each
// start a group or be C(N, K). False when Out is made of pairs and one of
// the minors does not fit a pair. Stop is asked before every group: a group
// is at most MaxHeads minors of each table: well under a millisecond on
// ordinary numbers, some milliseconds on denormals.
template <typename ColT, typename InT, typename OutT>
bool ExpandLevel(const ColT* Col, int N, int K, const THeads& H, const InT* const* In,
                 OutT* const* Out, int Count, uint32_t From, uint32_t To, const TStop& Stop) {
    if (From >= To) return true;
    const int G = H.G;
    // Rows[G .. K - 1] is the rest; Rows[K] = N closes it.
    int Rows[BinomialSize + 1];
    GroupOf(From, N, K, G, Rows);
    Rows[K] = N;

    bool Exact = true;
    uint32_t Offset[BinomialSize];
    TGroup<ColT> Gr{K, Col, Rows, Offset, 0, 0, &H};
    auto Place = [&] {
        uint32_t Above = 0;
        for (int m = K - 1; m >= G; --m) {
            Offset[m] = Above;
            Above += BinomialAt(Rows[m], m);
        }
        Gr.Base = Above;
        uint32_t Below = 0;
        for (int m = G; m < K; ++m) {
            Offset[m] += Below;
            Below += BinomialAt(Rows[m], m + 1);
        }
        Gr.Below = Below;
    };
    Place();
    while (Gr.Below < To) {
        Stop.Check();
        const uint32_t Size = BinomialAt(Rows[G], G);
        for (int t = 0; t < Count; ++t) {
            uint32_t J = 0;
            for (; J + LaneWidth <= Size; J += LaneWidth)
                ExpandHeads<LaneWidth>(Gr, In[t], Out[t], J, Exact);
            switch (Size - J) {
            case 3:
                ExpandHeads<3>(Gr, In[t], Out[t], J, Exact);
                break;
            case 2:
                ExpandHeads<2>(Gr, In[t], Out[t], J, Exact);
                break;
            case 1:
                ExpandHeads<1>(Gr, In[t], Out[t], J, Exact);
                break;
            default:
                break;
            }
        }

        // The next rest in rank order.
        int i = G;
        while (i < K && Rows[i] + 1 == Rows[i + 1])
            ++i;
        if (i >= K) break;
        ++Rows[i];
        for (int j = G; j < i; ++j)
            Rows[j] = j;
        Place();
    }
    return Exact;
}

// Pieces per sharing thread: more than one, so that a thread slowed by other
// work on the machine is left fewer of them.
constexpr int PiecesPerThread = 4;
constexpr int MaxPieces = MaxExpansionThreads * PiecesPerThread;

// One level of Count tables, cut into pieces of about equal rank ranges, each
// starting at the first subset of a group, expanded by the threads that share
// it. The Exact of each piece is kept in its own slot.
template <typename ColT, typename InT, typename OutT> struct TLevelJob {
    const ColT* Col;
    int N;
    int K;
    const THeads* Heads;
    const InT* const* In;
    OutT* const* Out;
    int Count;
    const TStop* Stop;
    uint32_t Bounds[MaxPieces + 1];
    bool Exact[MaxPieces];

    void operator()(int Piece) {
        Exact[Piece] =
            ExpandLevel(Col, N, K, *Heads, In, Out, Count, Bounds[Piece], Bounds[Piece + 1], *Stop);
    }
};

// Expands the level, shared as Sharing() says; false as ExpandLevel.
template <typename ColT, typename InT, typename OutT>
bool ShareLevel(const ColT* Col, int N, int K, const InT* const* In, OutT* const* Out, int Count,
                const TStop& Stop) {
    const uint32_t Entries = BinomialAt(N, K);
    const TSharing Share = Sharing();
    const uint64_t Products =
        uint64_t(Entries) * static_cast<uint64_t>(K) * static_cast<uint64_t>(Count);
    const int Pieces =
        Share.Threads > 1 && Products >= Share.MinProducts ? Share.Threads * PiecesPerThread : 1;
    // Every head below the largest aG, N - K + G.
    THeads Heads;
    const int G = HeadSize(N, K);
    Heads.Fill(G, N - K + G);
    TLevelJob<ColT, InT, OutT> Job{Col, N, K, &Heads, In, Out, Count, &Stop, {}, {}};
    int Rows[BinomialSize + 1];
    for (int p = 0; p < Pieces; ++p) {
        const uint32_t R = static_cast<uint32_t>(uint64_t(Entries) * static_cast<uint64_t>(p) /
                                                 static_cast<uint64_t>(Pieces));
        Job.Bounds[p] = R - GroupOf(R, N, K, G, Rows);
    }
    Job.Bounds[Pieces] = Entries;
    RunPieces(Share.Threads, Pieces, Job);
    return std::all_of(Job.Exact, Job.Exact + Pieces, [](bool E) { return E; });
}

// The level with the output held as pairs where they fit, else as whole
// elements, for input of type InT and column of type ColT.
template <typename ColT, typename InT>
void ExpandLevelInto(const ColT* Col, int N, int K, const InT* const* In, TMinorTable* const* Next,
                     int Count, const TStop& Stop) {
    TPair* PairOut[MaxTables] = {};
    for (int t = 0; t < Count; ++t) {
        Next[t]->Shape(N, K, true);
        PairOut[t] = Next[t]->Pairs();
    }
    if (ShareLevel(Col, N, K, In, PairOut, Count, Stop)) return;
    // A minor too large or too small for a pair: the whole level again, held
    // whole. The same operations give the same values.
    Element* WholeOut[MaxTables] = {};
    for (int t = 0; t < Count; ++t) {
        Next[t]->Shape(N, K, false);
        WholeOut[t] = Next[t]->Whole();
    }
    ShareLevel(Col, N, K, In, WholeOut, Count, Stop);
}

template <typename ColT>
void ExpandLevelFrom(const ColT* Col, int N, int K, TMinorTable* const* Prev,
                     TMinorTable* const* Next, int Count, const TStop& Stop) {
    if (Prev[0]->Paired()) {
        const TPair* In[MaxTables] = {};
        for (int t = 0; t < Count; ++t)
            In[t] = Prev[t]->Pairs();
        ExpandLevelInto(Col, N, K, In, Next, Count, Stop);
    } else {
        const Element* In[MaxTables] = {};
        for (int t = 0; t < Count; ++t)
            In[t] = Prev[t]->Whole();
        ExpandLevelInto(Col, N, K, In, Next, Count, Stop);
    }
}

} // namespace

uint32_t Binomial(int A, int B) {
    if (A < 0 || B < 0 || A >= BinomialSize || B >= BinomialSize) return 0;
    return BinomialAt(A, B);
}

uint32_t SubsetRank(const int* Rows, int K) {
    uint32_t R = 0;
    for (int i = 0; i < K; ++i)
        R += Binomial(Rows[i], i + 1);
    return R;
}

// Large tables are read all over at once. On 2 MiB pages their reads miss
// the address translation caches far less often, which nearly halves the
// time of the largest expansions; the pages are asked for, not required.
constexpr std::size_t HugePage = std::size_t(2) << 20;

void TMinorStoreRelease::operator()(TMinorSlot* P) const {
    ::operator delete(P, Bytes, std::align_val_t(Align));
}

void TMinorTable::Reserve(uint32_t Count) {
    if (Count <= FCapacity) return;
    TRelease Release;
    Release.Bytes = std::size_t(Count) * SlotSize;
    if (Release.Bytes >= HugePage / 4) {
        Release.Bytes = (Release.Bytes + HugePage - 1) / HugePage * HugePage;
        Release.Align = HugePage;
    }
    void* P = ::operator new(Release.Bytes, std::align_val_t(Release.Align));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (Release.Align == HugePage) madvise(P, Release.Bytes, MADV_HUGEPAGE);
#endif
    FStore = std::unique_ptr<TSlot[], TRelease>(static_cast<TSlot*>(P), Release);
    FCapacity = Count;
}

void TMinorTable::Shape(int N, int AOrder, bool APaired) {
    Order = AOrder;
    FPaired = APaired;
    FCount = Binomial(N, AOrder);
    Reserve(FCount);
}

void TMinorTable::Unpair() {
    if (!FPaired) return;
    // Each slot is read whole before it is written.
    for (uint32_t i = 0; i < FCount; ++i) {
        TPair P;
        std::memcpy(&P, &FStore[i], sizeof P);
        const Element V = PairValue(P);
        std::memcpy(&FStore[i], &V, sizeof V);
    }
    FPaired = false;
}

void FirstMinorTable(const TMatrix& A, int N, int C0, int C1, int C2, TMinorTable& Out) {
    Out.Shape(N, 3, false);
    Element* Values = Out.Whole();
    const Element* Cols[3] = {A.FData[C0], A.FData[C1], A.FData[C2]};
    // Largest row outermost: the subsets come in rank order.
    std::size_t Next = 0;
    for (int a2 = 2; a2 < N; ++a2)
        for (int a1 = 1; a1 < a2; ++a1)
            for (int a0 = 0; a0 < a1; ++a0) {
                const int Rows[3] = {a0, a1, a2};
                Values[Next++] = Det3([&](int c, int r) { return Cols[c][Rows[r]]; });
            }
    // Held as pairs when every entry fits one; each slot is read whole
    // before it is written.
    for (uint32_t i = 0; i < Out.Count(); ++i)
        if (!PairHolds(Values[i])) return;
    Out.Shape(N, 3, true);
    TPair* Pairs = Out.Pairs();
    for (uint32_t i = 0; i < Out.Count(); ++i) {
        const Element V = Values[i];
        TPair P;
        SplitPair(V, P);
        std::memcpy(&Pairs[i], &P, sizeof P);
    }
}

void NextMinorTables(const TMatrix& A, int N, int C, TMinorTable* const* Prev,
                     TMinorTable* const* Next, int Count, const TStop& Stop) {
    for (int First = 0; First < Count; First += MaxTables) {
        TMinorTable* const* From = Prev + First;
        TMinorTable* const* To = Next + First;
        const int Batch = std::min(MaxTables, Count - First);
        const int K = From[0]->Order + 1;
        if (K > N) return;
        // The tables read together are held alike.
        bool AllPaired = true;
        for (int t = 0; t < Batch; ++t)
            AllPaired = AllPaired && From[t]->Paired();
        if (!AllPaired)
            for (int t = 0; t < Batch; ++t)
                From[t]->Unpair();

        TPair ColPairs[BinomialSize];
        bool ColPaired = true;
        for (int r = 0; r < N; ++r) {
            ColPaired = ColPaired && PairHolds(A.FData[C][r]);
            if (ColPaired) SplitPair(A.FData[C][r], ColPairs[r]);
        }
        if (ColPaired)
            ExpandLevelFrom(ColPairs, N, K, From, To, Batch, Stop);
        else
            ExpandLevelFrom(A.FData[C], N, K, From, To, Batch, Stop);
    }
}

void NextMinorTable(const TMatrix& A, int N, int C, const TMinorTable& Prev, TMinorTable& Next,
                    const TStop& Stop) {
    // A single table is never unpaired.
    TMinorTable* From = const_cast<TMinorTable*>(&Prev);
    TMinorTable* To = &Next;
    NextMinorTables(A, N, C, &From, &To, 1, Stop);
}

} // namespace tessarin
