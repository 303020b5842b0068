// Determinant, cofactor, adjoint and inverse by cofactor expansion down the
// first column, with the closed forms for orders 1 to 3.
//
// Orders 4 and up are expanded through tables of minors (MinorTables.h): each
// distinct minor of the expansion is computed once, with the operations of
// the plain recursion, so every value, every fault and every state after a
// fault is that of the plain recursion. A determinant of order n takes about
// n 2^(n-1) products instead of n!/6 closed forms, an adjoint about
// n^2 2^n / 4 (order 20: 10.5 million and 120 million).
#include "base/Assert.h"
#include "matrix/ClosedForms.h"
#include "matrix/Matrix.h"
#include "matrix/MinorTables.h"

#include <algorithm>
#include <array>

namespace tessarin {

namespace {

// A table of minors of A raised one order at a time, through two stores used
// in turn: the table of the next order is built from the current one into
// the other store, which then becomes current.
class TMinorChain {
public:
    TMinorChain() = default;
    explicit TMinorChain(int N) { Reserve(N); }

    // Makes room for the largest table of order N.
    void Reserve(int N) {
        for (TMinorTable& T : FTables)
            T.Reserve(Binomial(N, N / 2));
    }

    TMinorTable& Current() { return FTables[FCurrent]; }
    TMinorTable& Other() { return FTables[1 - FCurrent]; }
    // The other store becomes current.
    void Flip() { FCurrent = 1 - FCurrent; }

private:
    TMinorTable FTables[2];
    int FCurrent = 0;
};

// The minors of the last columns of A raised to order To: order k keeps
// column N - k in front.
void RaiseTo(const TMatrix& A, int N, TMinorChain& Chain, int To, const TStop& Stop) {
    for (int k = Chain.Current().Order + 1; k <= To; ++k) {
        NextMinorTable(A, N, N - k, Chain.Current(), Chain.Other(), Stop);
        Chain.Flip();
    }
}

// The determinant of the leading order x order block of A.
Element SquareDeterminant(const TMatrix& A, int Order, const TStop& Stop = TStop()) {
    auto E = [&](int c, int r) { return A.FData[c][r]; };
    switch (Order) {
    case 1:
        return A.FData[0][0];
    case 2:
        return Det2(E);
    case 3:
        return Det3(E);
    default:
        break;
    }
    if (Order <= 0) return 0;
    TMinorChain Chain(Order);
    FirstMinorTable(A, Order, Order - 3, Order - 2, Order - 1, Chain.Current());
    RaiseTo(A, Order, Chain, Order, Stop);
    return Chain.Current().Entry(0);
}

Element Signed(Element D, int Parity) {
    return Parity % 2 == 0 ? D : -D;
}

// Column J of the adjoint, T(i, J) = Cofactor(J, i), from the table of the
// order N - 1 minors without column J.
void StoreAdjointColumn(TMatrix& T, int N, int J, const TMinorTable& Top) {
    for (int i = 0; i < N; ++i)
        T.FData[i][J] = Signed(Top.Entry(static_cast<uint32_t>(N - 1 - i)), i + J);
}

// How many adjoint columns are expanded side by side.
constexpr int ColumnBatch = 4;

// The adjoint of A (order N >= 4) into T, and with Det its determinant.
//
// Column J of the adjoint needs the minors without column J; those of order
// k keep the last k columns but J. For k <= N - 1 - J those are the last k
// columns of A, the determinant's own tables (the shared chain). From order
// N - J up (3 at least) column J needs a chain of its own, and every such
// chain keeps column N - 1 - k in front at order k. So the chains of a few
// columns at a time are raised side by side, each step one order up with the
// same column for all, and the shared chain follows them up, one order at a
// time, to start the next chain from. Column 0 is the shared chain's own.
void ExpandAdjoint(const TMatrix& A, int N, TMatrix& T, Element* Det, const TStop& Stop) {
    T.SetSize(N, N, true);
    TMinorChain Shared(N);
    FirstMinorTable(A, N, N - 3, N - 2, N - 1, Shared.Current());
    std::array<TMinorChain, ColumnBatch> Chains;
    for (TMinorChain& Chain : Chains)
        Chain.Reserve(N);
    auto StartOrder = [N](int J) { return std::max(3, N - J); };

    for (int Hi = N - 1; Hi >= 1; Hi -= ColumnBatch) {
        const int Lo = std::max(1, Hi - ColumnBatch + 1);
        // Columns Hi down to Lo, in chains 0 .. Hi - Lo.
        for (int J = Hi; J >= Lo && StartOrder(J) == 3; --J) {
            int Cols[3];
            int Count = 0;
            for (int c = N - 4; c < N; ++c)
                if (c != J) Cols[Count++] = c;
            FirstMinorTable(A, N, Cols[0], Cols[1], Cols[2],
                            Chains[static_cast<std::size_t>(Hi - J)].Current());
        }
        for (int k = std::max(4, StartOrder(Hi)); k <= N - 1; ++k) {
            TMinorTable* Prev[ColumnBatch];
            TMinorTable* Next[ColumnBatch];
            int Count = 0;
            for (int J = Hi; J >= Lo && StartOrder(J) <= k; --J) {
                TMinorChain& Chain = Chains[static_cast<std::size_t>(Hi - J)];
                if (StartOrder(J) < k) {
                    Prev[Count] = &Chain.Current();
                } else {
                    RaiseTo(A, N, Shared, k - 1, Stop);
                    Prev[Count] = &Shared.Current();
                }
                Next[Count++] = &Chain.Other();
            }
            NextMinorTables(A, N, N - 1 - k, Prev, Next, Count, Stop);
            for (int J = Hi; J >= Lo && StartOrder(J) <= k; --J)
                Chains[static_cast<std::size_t>(Hi - J)].Flip();
        }
        for (int J = Hi; J >= Lo; --J)
            StoreAdjointColumn(T, N, J, Chains[static_cast<std::size_t>(Hi - J)].Current());
    }
    RaiseTo(A, N, Shared, N - 1, Stop);
    StoreAdjointColumn(T, N, 0, Shared.Current());
    if (Det != nullptr) {
        RaiseTo(A, N, Shared, N, Stop);
        *Det = Shared.Current().Entry(0);
    }
}

// The adjoint of a square matrix of order 0 or >= 2, into T.
void BuildAdjoint(const TMatrix& A, TMatrix& T, Element* Det, const TStop& Stop) {
    const int N = A.FCols;
    if (N >= 4) {
        ExpandAdjoint(A, N, T, Det, Stop);
        return;
    }
    T.SetSize(N, N, true);
    for (int c = 0; c < N; ++c)
        for (int r = 0; r < N; ++r)
            T.FData[c][r] = A.Cofactor(r, c);
    if (Det != nullptr) *Det = SquareDeterminant(A, N);
}

} // namespace

Element TMatrix::Determinant(const TStop& Stop) const {
    RequireSquare(FCols, FRows, "determinant");
    return SquareDeterminant(*this, FCols, Stop);
}

Element TMatrix::Cofactor(int ACol, int ARow) const {
    TESSARIN_ASSERT(IsSquare() && FCols >= 2);
    TESSARIN_ASSERT(ACol >= 0 && ACol < FCols && ARow >= 0 && ARow < FRows);
    TMatrix T;
    T.SetSize(FCols - 1, FRows - 1, true);
    int k = 0;
    for (int r = 0; r < FRows; ++r) {
        if (r == ARow) continue;
        int m = 0;
        for (int c = 0; c < FCols; ++c) {
            if (c == ACol) continue;
            T.FData[m][k] = FData[c][r];
            ++m;
        }
        ++k;
    }
    return Signed(SquareDeterminant(T, T.FCols), ACol + ARow);
}

void TMatrix::Adjoint(const TStop& Stop) {
    RequireSquare(FCols, FRows, "adjoint");
    if (FCols == 1) {
        FData[0][0] = 1;
        return;
    }
    TMatrix T;
    BuildAdjoint(*this, T, nullptr, Stop);
    T.CopyTo(*this);
}

void TMatrix::Invert(const TStop& Stop) {
    RequireSquare(FCols, FRows, "inverse");
    if (FCols == 1) {
        FData[0][0] = ElementDiv(1, FData[0][0]);
        return;
    }
    TMatrix T;
    Element D;
    BuildAdjoint(*this, T, &D, Stop);
    FData[0][0] = D;
    SetSize(1, 1, false);
    T.ScalarDivide(*this);
    T.CopyTo(*this);
}

} // namespace tessarin
