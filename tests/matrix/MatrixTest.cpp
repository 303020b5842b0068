/*
 * Pins down element arithmetic and the matrix operations other than those built on determinants,
 * including signs of zero and what remains after a fault. Operations change their left matrix in
 * place, so the fault tests compare it with a copy or with literal rows. Size errors and a failed
 * Multiply leave it untouched, whereas a fault in an elementwise operation keeps the positions
 * already computed. SameMatrix and SameBits serve where a plain == would hide the sign of a zero.
 */
#include "matrix/Matrix.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

using namespace tessarin;
using test::FromRows;
using test::SameBits;
using test::SameMatrix;

namespace {

// Just E and types derived from it are caught; another exception escapes and fails the test. The
// closing text matches no expected message, so a call that raises nothing fails the comparison
// too.
template <typename E> std::string MessageOf(auto&& F) {
    try {
        F();
    } catch (const E& Error) {
        return Error.what();
    }
    return "(nothing raised)";
}

} // namespace

TEST(Element, FaultsAndTheirMessages) {
    EXPECT_EQ(MessageOf<EOverflow>([] { ElementMul(LDBL_MAX, 2); }), "Floating point overflow");
    EXPECT_EQ(MessageOf<EOverflow>([] { ElementAdd(LDBL_MAX, LDBL_MAX); }),
              "Floating point overflow");
    // The reciprocal of the smallest denormal lies far above LDBL_MAX, so a nonzero divisor can
    // overflow as well.
    EXPECT_EQ(MessageOf<EOverflow>([] { ElementDiv(1, LDBL_TRUE_MIN); }),
              "Floating point overflow");
    EXPECT_EQ(MessageOf<EZeroDivide>([] { ElementDiv(1, -0.0L); }),
              "Floating point division by zero");
    // Zero over zero is an invalid operation, not a division by zero, whatever the signs.
    EXPECT_EQ(MessageOf<EInvalidOp>([] { ElementDiv(-0.0L, 0); }),
              "Invalid floating point operation");
    // Gradual underflow is no fault.
    EXPECT_EQ(std::fpclassify(ElementMul(LDBL_MIN, 0.5L)), FP_SUBNORMAL);
    // A quarter of the smallest denormal rounds to zero, and even this complete loss raises
    // nothing.
    EXPECT_EQ(ElementMul(LDBL_TRUE_MIN, 0.25L), 0);
}

TEST(Element, EachOperationRoundsOnItsOwn) {
    // (2^63 + 1) * (2^63 - 1) = 2^126 - 1 needs 126 bits; a fused multiply-add
    // would give -1 here, two roundings give 0.
    const Element A = 9223372036854775809.0L, B = 9223372036854775807.0L;
    // Storing the rounded product, 2^126, before subtracting is what the separate rounding amounts
    // to.
    const Element P = ElementMul(A, B);
    EXPECT_EQ(ElementSub(P, 85070591730234615865843651857942052864.0L), 0);
}

TEST(TMatrix, NewMatrixIsEmpty) {
    TMatrix M;
    // Starting from -1 shows that GetSize really writes both counts.
    int C = -1, R = -1;
    M.GetSize(C, R);
    EXPECT_EQ(C, 0);
    EXPECT_EQ(R, 0);
}

TEST(TMatrix, SetSizeKeepsOverlapAndZeroesWhatEnters) {
    TMatrix M = FromRows({{1, 2}, {3, 4}});
    M.SetSize(3, 2, false);
    EXPECT_TRUE(SameMatrix(M, FromRows({{1, 2, 0}, {3, 4, 0}})));
    M.SetSize(3, 3, false);
    EXPECT_TRUE(SameMatrix(M, FromRows({{1, 2, 0}, {3, 4, 0}, {0, 0, 0}})));

    TMatrix N = FromRows({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    // Shrinking and growing again must not bring back 3, 6, 7, 8 or 9 from the store: cells that
    // re-enter are zeroed.
    N.SetSize(2, 2, false);
    N.SetSize(3, 3, false);
    EXPECT_TRUE(SameMatrix(N, FromRows({{1, 2, 0}, {4, 5, 0}, {0, 0, 0}})));

    // With true nothing is kept, and the old -0 must become +0, which SameBits can tell.
    N.FData[0][0] = -0.0L;
    N.SetSize(2, 3, true);
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 3; ++r)
            EXPECT_TRUE(SameBits(N.FData[c][r], 0.0L));
}

TEST(TMatrix, CountsOutsideTheStoreStayInIt) {
    TMatrix M;
    // Counts are clamped rather than refused: 50 comes down to StoreSize and -3 goes up to 0.
    M.SetSize(50, -3, true);
    EXPECT_EQ(M.FCols, StoreSize);
    EXPECT_EQ(M.FRows, 0);
    M.MakeUnit(99);
    EXPECT_EQ(M.FCols, StoreSize);
}

TEST(TMatrix, CopyToIsBitExactAndLeavesTheRest) {
    TMatrix A = FromRows({{-0.0L, 2}});
    TMatrix B = FromRows({{7, 8, 9}, {1, 1, 1}});
    A.CopyTo(B);
    EXPECT_TRUE(SameMatrix(A, B));
    EXPECT_EQ(B.FData[2][0], 9); // outside the new value, untouched
    // Copying a matrix onto itself must be harmless.
    A.CopyTo(A);
    EXPECT_TRUE(SameBits(A.FData[0][0], -0.0L));
}

TEST(TMatrix, MakeUnit) {
    TMatrix M = FromRows({{5, 5}, {5, 5}});
    M.MakeUnit(3);
    EXPECT_TRUE(SameMatrix(M, FromRows({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}})));
    M.MakeUnit(0);
    EXPECT_EQ(M.FCols, 0);
    EXPECT_EQ(M.FRows, 0);
}

// Negation has to flip the sign bit: computing 0 - x would turn +0 into +0 and lose the round
// trip.
TEST(TMatrix, NegateTwiceRestoresBits) {
    TMatrix M = FromRows({{0, -0.0L, 1.5L}});
    M.Negate();
    EXPECT_TRUE(SameMatrix(M, FromRows({{-0.0L, 0, -1.5L}})));
    M.Negate();
    EXPECT_TRUE(SameMatrix(M, FromRows({{0, -0.0L, 1.5L}})));
}

TEST(TMatrix, TransposeEveryShape) {
    // Tall, wide, square and empty: the non-square shapes have cells that lie outside the old
    // bounds after the swap.
    const TMatrix Shapes[] = {FromRows({{1, 2}, {3, 4}, {5, 6}}), FromRows({{1, 2, 3}, {4, 5, 6}}),
                              FromRows({{1, 2}, {3, 4}}), TMatrix()};
    for (const TMatrix& Original : Shapes) {
        TMatrix M = Original;
        M.Transpose();
        // The sizes are asserted first because the loops below index Original with the counts of
        // M.
        ASSERT_EQ(M.FCols, Original.FRows);
        ASSERT_EQ(M.FRows, Original.FCols);
        for (int c = 0; c < M.FCols; ++c)
            for (int r = 0; r < M.FRows; ++r)
                EXPECT_EQ(M.FData[c][r], Original.FData[r][c]);
        M.Transpose();
        EXPECT_TRUE(SameMatrix(M, Original));
    }
}

TEST(TMatrix, SizeErrorsChangeNothing) {
    struct Case {
        void (TMatrix::*Op)(const TMatrix&);
        TMatrix Left, Right;
        const char* Message;
    };
    // In the Multiply case the left matrix has 2 columns and the right one 3 rows, which is the
    // mismatch that counts; their row counts are equal, so comparing those would miss it. An empty
    // matrix is no scalar either.
    const Case Cases[] = {
        {&TMatrix::Add, FromRows({{1, 2}}), FromRows({{1, 2}, {3, 4}}),
         "Matrices must be identical sizes for addition"},
        {&TMatrix::Subtract, FromRows({{1}}), FromRows({{1, 2}}),
         "Matrices must be identical sizes for subtraction"},
        {&TMatrix::Multiply, FromRows({{1, 2}, {3, 4}, {5, 6}}), FromRows({{1}, {2}, {3}}),
         "Matrices must be conformable for multiplication"},
        {&TMatrix::ScalarMultiply, FromRows({{1, 2}}), FromRows({{1}, {2}}),
         "You must provide a scalar (1 element) value for scalar multiplication"},
        {&TMatrix::ScalarDivide, FromRows({{1, 2}}), TMatrix(),
         "You must provide a scalar (1 element) value for scalar division"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Message);
        // The operation works in place and the cases are const, so it runs on copies.
        TMatrix L = C.Left, R = C.Right;
        EXPECT_EQ(MessageOf<EMatrixError>([&] { (L.*C.Op)(R); }), C.Message);
        EXPECT_TRUE(SameMatrix(L, C.Left));
        EXPECT_TRUE(SameMatrix(R, C.Right));
    }
}

TEST(TMatrix, MultiplyShapesAndOrder) {
    TMatrix A = FromRows({{1, 2}});
    A.Multiply(FromRows({{3}, {4}}));
    // 1*3 + 2*4 = 11: a row times a column gives one element, and the reverse order below gives a
    // 2x2 matrix.
    EXPECT_TRUE(SameMatrix(A, FromRows({{11}})));

    TMatrix B = FromRows({{3}, {4}});
    B.Multiply(FromRows({{1, 2}}));
    EXPECT_TRUE(SameMatrix(B, FromRows({{3, 6}, {4, 8}})));

    TMatrix C; // 2 columns, 3 rows times 4 columns, 2 rows
    C.SetSize(2, 3, true);
    TMatrix D;
    D.SetSize(4, 2, true);
    C.Multiply(D);
    // The product takes its columns from the right matrix and its rows from the left.
    EXPECT_EQ(C.FCols, 4);
    EXPECT_EQ(C.FRows, 3);

    // A sum of negative zero products starts from +0 and stays +0.
    TMatrix Z = FromRows({{-0.0L}});
    Z.Multiply(FromRows({{1}}));
    EXPECT_TRUE(SameBits(Z.FData[0][0], 0.0L));
}

TEST(TMatrix, ElementwiseFaultLeavesEarlierPositionsNew) {
    TMatrix A = FromRows({{1, LDBL_MAX}});
    EXPECT_THROW(A.Add(FromRows({{2, LDBL_MAX}})), EOverflow);
    // Position (0,0) already holds 1 + 2 = 3 when the second sum overflows; nothing is rolled
    // back.
    EXPECT_TRUE(SameMatrix(A, FromRows({{3, LDBL_MAX}})));

    // Column order: (0,0), (0,1), (1,0). The fault at (0,1) leaves (1,0) old.
    TMatrix B = FromRows({{1, 1}, {LDBL_MAX, 1}});
    EXPECT_THROW(B.ScalarMultiply(FromRows({{2}})), EOverflow);
    EXPECT_TRUE(SameMatrix(B, FromRows({{2, 1}, {LDBL_MAX, 1}})));
}

// The first entry comes out as 1*2 + 2*0 = 2 before LDBL_MAX * 2 overflows, yet the 1 must still
// be there. The product therefore has to be formed apart from the matrix.
TEST(TMatrix, MultiplyFaultLeavesMatrixUnchanged) {
    TMatrix A = FromRows({{1, 2}, {LDBL_MAX, 1}});
    const TMatrix Before = A;
    EXPECT_THROW(A.Multiply(FromRows({{2, 0}, {0, 1}})), EOverflow);
    EXPECT_TRUE(SameMatrix(A, Before));
}

TEST(TMatrix, ScalarDivideByZero) {
    TMatrix A = FromRows({{3, 4}});
    EXPECT_THROW(A.ScalarDivide(FromRows({{0}})), EZeroDivide);
    EXPECT_TRUE(SameMatrix(A, FromRows({{3, 4}})));
    TMatrix B = FromRows({{0, 4}});
    // The first element decides the fault: 0 / -0 is invalid, and the 4 is not reached.
    EXPECT_THROW(B.ScalarDivide(FromRows({{-0.0L}})), EInvalidOp);
    EXPECT_TRUE(SameMatrix(B, FromRows({{0, 4}})));
    TMatrix Empty;
    Empty.SetSize(3, 0, true);
    // With no rows there is nothing to divide, so a zero divisor alone is no fault.
    EXPECT_NO_THROW(Empty.ScalarDivide(FromRows({{0}})));
}

TEST(TMatrix, UnderflowIsQuiet) {
    TMatrix A = FromRows({{LDBL_MIN}});
    A.Subtract(FromRows({{LDBL_MIN * 0.75L}}));
    // The difference is LDBL_MIN / 4, below the normal range but exact.
    EXPECT_EQ(std::fpclassify(A.FData[0][0]), FP_SUBNORMAL);
}
