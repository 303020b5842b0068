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

// A subset {a0 < a1 < a2 < ... < aK-1} is its two first rows x = a0 and
// y = a1 and its rest a2 .. aK-1. For a fixed rest the subsets for all
// x < y < a2 lie next to each other in rank order, at
//   J = C(x, 1) + C(y, 2) = 0 .. C(a2, 2) - 1
// after the first of them, and so do the smaller minors without a row of the
// rest each of them needs. Such a group is summed side by side, W minors at a
// time, in each of the tables of one level; the minors read the same element
// e(C, a_m) in every term m >= 2 and keep the x87 unit busy with W
// independent sums rather than one.
//
// With B(a2 ..) = sum over i >= 2 of C(a_i, i), the smaller minors are at
//   m = 0, without x:  In[B + y]
//   m = 1, without y:  In[B + x]
//   m >= 2:            In[Offset[m] + J],
//     Offset[m] = sum over 2 <= i < m of C(a_i, i + 1) + sum over i > m of C(a_i, i)
// and the minor itself at Out[Below + J], Below = sum over i >= 2 of C(a_i, i + 1).

// One minor being summed: where its first two terms read and where it goes.
template <typename ColT, typename InT, typename OutT> struct TLane {
    const InT* In;    // In + J
    const InT* Skip0; // the minor without x
    const InT* Skip1; // the minor without y
    const ColT* E0;   // e(C, x)
    const ColT* E1;   // e(C, y)
    OutT* Out;        // Out + Below + J
};

// The W minors of Lanes. The m-th term is s := s + (((-1)^m d) * e). For odd
// m it is computed as s := s - (d * e): the rounded product of -d and e is
// the negated rounded product of d and e, and adding a negated value is
// subtracting it, bit for bit, signed zeros included.
template <int W, typename ColT, typename InT, typename OutT>
void ExpandLanes(const ColT* Col, const int* Rows, const uint32_t* Offset, int K,
                 const TLane<ColT, InT, OutT>* Lanes, bool& Exact) {
    Element S[W];
#pragma GCC unroll 8
    for (int l = 0; l < W; ++l)
        S[l] = Element(0) + Load(*Lanes[l].Skip0) * Load(*Lanes[l].E0);
#pragma GCC unroll 8
    for (int l = 0; l < W; ++l)
        S[l] = S[l] - Load(*Lanes[l].Skip1) * Load(*Lanes[l].E1);
    int m = 2;
    for (; m + 1 < K; m += 2) {
        const Element E2 = Load(Col[Rows[m]]);
        const uint32_t O2 = Offset[m];
#pragma GCC unroll 8
        for (int l = 0; l < W; ++l)
            S[l] = S[l] + Load(Lanes[l].In[O2]) * E2;
        const Element E3 = Load(Col[Rows[m + 1]]);
        const uint32_t O3 = Offset[m + 1];
#pragma GCC unroll 8
        for (int l = 0; l < W; ++l)
            S[l] = S[l] - Load(Lanes[l].In[O3]) * E3;
    }
    if (m < K) {
        const Element E2 = Load(Col[Rows[m]]);
        const uint32_t O2 = Offset[m];
#pragma GCC unroll 8
        for (int l = 0; l < W; ++l)
            S[l] = S[l] + Load(Lanes[l].In[O2]) * E2;
    }
#pragma GCC unroll 8
    for (int l = 0; l < W; ++l)
        Store(*Lanes[l].Out, S[l], Exact);
}

constexpr int LaneWidth = 4;
// Most tables expanded together, and most minors in a group of one table.
constexpr int MaxTables = 4;
constexpr int MaxGroup = (StoreSize - 1) * (StoreSize - 2) / 2;

// The rows a2 .. aK-1 of the subset of rank R into Rows[2 .. K - 1], and its
// place J in their group: the subset is found row by row from the largest,
// each the largest a with C(a, i + 1) still within what is left of R.
//   N = 5, K = 3, R = 6 ({1, 2, 4}) -> Rows = {_, _, 4}, J = 2
uint32_t GroupOf(uint32_t R, int N, int K, int* Rows) {
    int a = N - 1;
    for (int i = K - 1; i >= 2; --i) {
        while (Binomials[a][i + 1] > R)
            --a;
        Rows[i] = a;
        R -= Binomials[a][i + 1];
        --a;
    }
    return R;
}

// The minors of order K (3 or more) of ranks From .. To - 1 of the Count
// tables, In[t] into Out[t]. From and To must each start a group or be
// C(N, K). False when Out is made of pairs and one of the minors does not fit
// a pair.
template <typename ColT, typename InT, typename OutT>
bool ExpandLevel(const ColT* Col, int N, int K, const InT* const* In, OutT* const* Out, int Count,
                 uint32_t From, uint32_t To) {
    if (From >= To) return true;
    // Rows[K] = N closes the rest.
    int Rows[BinomialSize + 1];
    GroupOf(From, N, K, Rows);
    Rows[K] = N;

    bool Exact = true;
    uint32_t Offset[BinomialSize];
    std::array<TLane<ColT, InT, OutT>, MaxGroup * MaxTables> Lanes;
    uint32_t Base = 0;
    uint32_t Below = 0;
    auto Place = [&] {
        uint32_t Above = 0;
        for (int m = K - 1; m >= 2; --m) {
            Offset[m] = Above;
            Above += Binomials[Rows[m]][m];
        }
        Base = Above;
        Below = 0;
        for (int m = 2; m < K; ++m) {
            Offset[m] += Below;
            Below += Binomials[Rows[m]][m + 1];
        }
    };
    Place();
    while (Below < To) {
        int Used = 0;
        for (int y = 1; y < Rows[2]; ++y)
            for (int x = 0; x < y; ++x) {
                const uint32_t J = Binomials[y][2] + x;
                for (int t = 0; t < Count; ++t)
                    Lanes[Used++] = {In[t] + J,  In[t] + Base + y, In[t] + Base + x,
                                     Col + x,    Col + y,          Out[t] + Below + J};
            }
        const TLane<ColT, InT, OutT>* L = Lanes.data();
        for (; Used >= LaneWidth; Used -= LaneWidth, L += LaneWidth)
            ExpandLanes<LaneWidth>(Col, Rows, Offset, K, L, Exact);
        switch (Used) {
        case 3:
            ExpandLanes<3>(Col, Rows, Offset, K, L, Exact);
            break;
        case 2:
            ExpandLanes<2>(Col, Rows, Offset, K, L, Exact);
            break;
        case 1:
            ExpandLanes<1>(Col, Rows, Offset, K, L, Exact);
            break;
        default:
            break;
        }

        // The next rest in rank order.
        int i = 2;
        while (i < K && Rows[i] + 1 == Rows[i + 1])
            ++i;
        if (i >= K) break;
        ++Rows[i];
        for (int j = 2; j < i; ++j)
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
    int Rows[BinomialSize + 1];
    for (int p = 0; p < Pieces; ++p) {
        const uint32_t R = static_cast<uint32_t>(uint64_t(Entries) * p / Pieces);
        Job.Bounds[p] = R - GroupOf(R, N, K, Rows);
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
    TPair* PairOut[MaxTables] = {};
    for (int t = 0; t < Count; ++t) {
        Next[t]->Shape(N, K, true);
        PairOut[t] = Next[t]->Pairs();
    }
    if (ShareLevel(Col, N, K, In, PairOut, Count)) return;
    // A minor too large or too small for a pair: the whole level again, held
    // whole. The same operations give the same values.
    Element* WholeOut[MaxTables] = {};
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
        const TPair* In[MaxTables] = {};
        for (int t = 0; t < Count; ++t)
            In[t] = Prev[t]->Pairs();
        ExpandLevelInto(Col, N, K, In, Next, Count);
    } else {
        const Element* In[MaxTables] = {};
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
