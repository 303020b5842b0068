#include "matrix/MinorTables.h"

#include "matrix/ClosedForms.h"
#include "matrix/WorkerPool.h"

#include <algorithm>
#include <array>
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

inline void Store(TPair& Slot, Element V, bool& Exact) {
    if (PairHolds(V)) [[likely]] {
        SplitPair(V, Slot);
        return;
    }
    CheckMinor(V);
    Exact = false;
}

// One minor being summed: the subset {X} + tail of one table, read from that
// table's In (the table below) and written to Out (at the rank of {0} + tail).
template <typename InT, typename OutT> struct TLane {
    const InT* In;
    OutT* Out;
    int X;
};

// W minors with the same tail, of one table or of several tables that share
// column C: they share the elements e(C, a_m) of the tail rows, loaded once
// for all of them. The m-th term of a lane reads the smaller minor without
// a_m at In[Offset[m] + X] for m >= 1, and the one without X, the tail
// itself, at In[Offset[0]].
//
// The m-th term is s := s + (((-1)^m d) * e). For odd m it is computed as
// s := s - (d * e): the rounded product of -d and e is the negated rounded
// product of d and e, and adding a negated value is subtracting it, bit for
// bit, signed zeros included.
template <int W, typename ColT, typename InT, typename OutT>
void ExpandLanes(const ColT* Col, const int* Tail, const uint32_t* Offset, int K,
                 const TLane<InT, OutT>* Lanes, bool& Exact) {
    Element S[W];
    const InT* In[W];
#pragma GCC unroll 8
    for (int l = 0; l < W; ++l) {
        S[l] = Element(0) + Load(Lanes[l].In[Offset[0]]) * Load(Col[Lanes[l].X]);
        In[l] = Lanes[l].In + Lanes[l].X;
    }
    int m = 1;
    for (; m + 1 < K; m += 2) {
        const Element E1 = Load(Col[Tail[m]]);
        const uint32_t O1 = Offset[m];
#pragma GCC unroll 8
        for (int l = 0; l < W; ++l)
            S[l] = S[l] - Load(In[l][O1]) * E1;
        const Element E2 = Load(Col[Tail[m + 1]]);
        const uint32_t O2 = Offset[m + 1];
#pragma GCC unroll 8
        for (int l = 0; l < W; ++l)
            S[l] = S[l] + Load(In[l][O2]) * E2;
    }
    if (m < K) {
        const Element E1 = Load(Col[Tail[m]]);
        const uint32_t O1 = Offset[m];
#pragma GCC unroll 8
        for (int l = 0; l < W; ++l)
            S[l] = S[l] - Load(In[l][O1]) * E1;
    }
#pragma GCC unroll 8
    for (int l = 0; l < W; ++l)
        Store(Lanes[l].Out[Lanes[l].X], S[l], Exact);
}

constexpr int LaneWidth = 4;

// The first row x of the subset of rank R, with its tail (rows 1 .. K - 1)
// in Tail[1 .. K - 1]: the subset is found row by row from the largest, each
// the largest a with C(a, i + 1) still within what is left of R.
//   N = 5, K = 3, R = 7 ({1, 2, 4}) -> x = 1, Tail = {_, 2, 4}
int Unrank(uint32_t R, int N, int K, int* Tail) {
    int a = N - 1;
    for (int i = K - 1; i >= 1; --i) {
        while (Binomials[a][i + 1] > R)
            --a;
        Tail[i] = a;
        R -= Binomials[a][i + 1];
        --a;
    }
    return static_cast<int>(R);
}

// The minors of order K of ranks From .. To - 1 of the Count tables, In[t]
// into Out[t]. From and To must each start the subsets of a tail (x = 0) or
// be C(N, K). False when Out is made of pairs and one of the minors does not
// fit a pair.
template <typename ColT, typename InT, typename OutT>
bool ExpandLevel(const ColT* Col, int N, int K, const InT* const* In, OutT* const* Out, int Count,
                 uint32_t From, uint32_t To) {
    // A subset {a0 < a1 < ... < aK-1} is its first row x = a0 and its tail
    // a1 .. aK-1. For a fixed tail the subsets for x = 0 .. a1 - 1 lie next
    // to each other in rank order, and so do the smaller minors each of them
    // needs; they and their fellows in the other tables are expanded
    // together. Tail[K] = N closes the tail.
    if (From >= To) return true;
    int Tail[BinomialSize + 1];
    Unrank(From, N, K, Tail);
    Tail[K] = N;

    bool Exact = true;
    uint32_t Offset[BinomialSize];
    std::array<TLane<InT, OutT>, BinomialSize * LaneWidth> Lanes;
    // Rank of the subset without its m-th row, less x for m >= 1:
    //   Offset[m] = sum over 1 <= i < m of C(a_i, i + 1)
    //             + sum over i > m of C(a_i, i),
    // and Below, the rank of {0} + tail: sum over i >= 1 of C(a_i, i + 1).
    uint32_t Below = 0;
    auto Place = [&] {
        uint32_t Above = 0;
        for (int m = K - 1; m >= 0; --m) {
            Offset[m] = Above;
            if (m > 0) Above += Binomials[Tail[m]][m];
        }
        Below = 0;
        for (int m = 1; m < K; ++m) {
            Offset[m] += Below;
            Below += Binomials[Tail[m]][m + 1];
        }
    };
    Place();
    while (Below < To) {
        // Below is now the rank of {0} + tail: the subsets of this tail fill
        // ranks Below .. Below + a1 - 1 of every table.
        int Used = 0;
        for (int x = 0; x < Tail[1]; ++x)
            for (int t = 0; t < Count; ++t)
                Lanes[Used++] = {In[t], Out[t] + Below, x};
        const TLane<InT, OutT>* L = Lanes.data();
        for (; Used >= LaneWidth; Used -= LaneWidth, L += LaneWidth)
            ExpandLanes<LaneWidth>(Col, Tail, Offset, K, L, Exact);
        switch (Used) {
        case 3:
            ExpandLanes<3>(Col, Tail, Offset, K, L, Exact);
            break;
        case 2:
            ExpandLanes<2>(Col, Tail, Offset, K, L, Exact);
            break;
        case 1:
            ExpandLanes<1>(Col, Tail, Offset, K, L, Exact);
            break;
        default:
            break;
        }

        // The next tail in rank order. Mostly only a1 moves up by one; then
        // C(a1, 1) grows by 1 and C(a1, 2) by a1.
        if (Tail[1] + 1 < Tail[2]) {
            const uint32_t Step = Tail[1]++;
            Offset[0] += 1;
            for (int m = 2; m < K; ++m)
                Offset[m] += Step;
            Below += Step;
            continue;
        }
        int i = 1;
        while (i < K && Tail[i] + 1 == Tail[i + 1])
            ++i;
        if (i >= K) break;
        ++Tail[i];
        for (int j = 1; j < i; ++j)
            Tail[j] = j;
        Place();
    }
    return Exact;
}

// Pieces per sharing thread: more than one, so that a thread slowed by other
// work on the machine is left fewer of them.
constexpr int PiecesPerThread = 4;
constexpr int MaxPieces = MaxExpansionThreads * PiecesPerThread;

// One level of Count tables, cut into pieces of about equal rank ranges, each
// starting at the first subset of a tail, expanded by the threads that share
// it. The Exact of each piece is kept in its own slot.
template <typename ColT, typename InT, typename OutT> struct TLevelJob {
    const ColT* Col;
    int N;
    int K;
    const InT* const* In;
    OutT* const* Out;
    int Count;
    uint32_t Bounds[MaxPieces + 1];
    bool Exact[MaxPieces];

    void operator()(int Piece) {
        Exact[Piece] = ExpandLevel(Col, N, K, In, Out, Count, Bounds[Piece], Bounds[Piece + 1]);
    }
};

// Expands the level, shared as Sharing() says; false as ExpandLevel.
template <typename ColT, typename InT, typename OutT>
bool ShareLevel(const ColT* Col, int N, int K, const InT* const* In, OutT* const* Out, int Count) {
    const uint32_t Entries = Binomials[N][K];
    const TSharing Share = Sharing();
    const uint64_t Products = uint64_t(Entries) * K * Count;
    const int Pieces = Share.Threads > 1 && Products >= Share.MinProducts
                           ? Share.Threads * PiecesPerThread
                           : 1;
    TLevelJob<ColT, InT, OutT> Job{Col, N, K, In, Out, Count, {}, {}};
    int Tail[BinomialSize + 1];
    for (int p = 0; p < Pieces; ++p) {
        const uint32_t R = static_cast<uint32_t>(uint64_t(Entries) * p / Pieces);
        Job.Bounds[p] = R - static_cast<uint32_t>(Unrank(R, N, K, Tail));
    }
    Job.Bounds[Pieces] = Entries;
    RunPieces(Share.Threads, Pieces, Job);
    return std::all_of(Job.Exact, Job.Exact + Pieces, [](bool E) { return E; });
}

// The level with the output held as pairs where they fit, else as whole
// elements, for input of type InT and column of type ColT.
template <typename ColT, typename InT>
void ExpandLevelInto(const ColT* Col, int N, int K, const InT* const* In, TMinorTable* const* Next,
                     int Count) {
    TPair* PairOut[LaneWidth] = {};
    for (int t = 0; t < Count; ++t) {
        Next[t]->Shape(N, K, true);
        PairOut[t] = Next[t]->Pairs();
    }
    if (ShareLevel(Col, N, K, In, PairOut, Count)) return;
    // A minor too large or too small for a pair: the whole level again, held
    // whole. The same operations give the same values.
    Element* WholeOut[LaneWidth] = {};
    for (int t = 0; t < Count; ++t) {
        Next[t]->Shape(N, K, false);
        WholeOut[t] = Next[t]->Whole();
    }
    ShareLevel(Col, N, K, In, WholeOut, Count);
}

template <typename ColT>
void ExpandLevelFrom(const ColT* Col, int N, int K, TMinorTable* const* Prev,
                     TMinorTable* const* Next, int Count) {
    if (Prev[0]->Paired()) {
        const TPair* In[LaneWidth] = {};
        for (int t = 0; t < Count; ++t)
            In[t] = Prev[t]->Pairs();
        ExpandLevelInto(Col, N, K, In, Next, Count);
    } else {
        const Element* In[LaneWidth] = {};
        for (int t = 0; t < Count; ++t)
            In[t] = Prev[t]->Whole();
        ExpandLevelInto(Col, N, K, In, Next, Count);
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
                     TMinorTable* const* Next, int Count) {
    for (int First = 0; First < Count; First += LaneWidth) {
        TMinorTable* const* From = Prev + First;
        TMinorTable* const* To = Next + First;
        const int Batch = std::min(LaneWidth, Count - First);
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
            ExpandLevelFrom(ColPairs, N, K, From, To, Batch);
        else
            ExpandLevelFrom(A.FData[C], N, K, From, To, Batch);
    }
}

void NextMinorTable(const TMatrix& A, int N, int C, const TMinorTable& Prev, TMinorTable& Next) {
    // A single table is never unpaired.
    TMinorTable* From = const_cast<TMinorTable*>(&Prev);
    TMinorTable* To = &Next;
    NextMinorTables(A, N, C, &From, &To, 1);
}

} // namespace tessarin
