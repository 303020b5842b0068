/*
 * Checks determinants, cofactors, adjoints and inverses on matrices small enough to work out by
 * hand. FromRows takes rows, while FData, SetSize and Cofactor take the column first. Adjoint and
 * Invert overwrite their matrix, so a test that needs the input again keeps a copy. A wrong shape
 * raises EMatrixError and leaves the matrix alone, but an arithmetic fault in Invert can leave a
 * smaller one.
 */
#include "TestUtil.h"
#include "matrix/Matrix.h"

#include <gtest/gtest.h>

using namespace tessarin;
using test::FromRows;
using test::SameBits;
using test::SameMatrix;

TEST(Determinant, SmallOrders) {
    // Compared by bits because -0 == 0 would hide a lost sign.
    EXPECT_TRUE(SameBits(FromRows({{-0.0L}}).Determinant(), -0.0L));
    EXPECT_TRUE(SameBits(TMatrix().Determinant(), 0.0L));
    EXPECT_EQ(FromRows({{1, 2}, {3, 4}}).Determinant(), -2);
    // Column 0, row 1: striking them out leaves 2, and the odd position negates it. Swapped
    // arguments would give -3.
    EXPECT_EQ(FromRows({{1, 2}, {3, 4}}).Cofactor(0, 1), -2);
    TMatrix U;
    U.MakeUnit(4);
    EXPECT_EQ(U.Determinant(), 1);
    U.FData[0][0] = 0;
    EXPECT_EQ(U.Determinant(), 0);
}

TEST(Determinant, SquareMessages) {
    TMatrix A;
    A.SetSize(2, 3, true);
    const TMatrix Before = A;
    try {
        A.Determinant();
        FAIL();
    } catch (const EMatrixError& E) {
        EXPECT_STREQ(E.what(), "Matrix must be square to calculate determinant");
    }
    EXPECT_TRUE(SameMatrix(A, Before));
    TMatrix B;
    B.SetSize(3, 2, true);
    try {
        B.Adjoint();
        FAIL();
    } catch (const EMatrixError& E) {
        EXPECT_STREQ(E.what(), "Matrix must be square to calculate adjoint");
    }
    try {
        B.Invert();
        FAIL();
    } catch (const EMatrixError& E) {
        EXPECT_STREQ(E.what(), "Matrix must be square to calculate inverse");
    }
    EXPECT_EQ(B.FCols, 3);
    EXPECT_EQ(B.FRows, 2);
}

TEST(Adjoint, Examples) {
    TMatrix A = FromRows({{1, 2}, {3, 4}});
    A.Adjoint();
    EXPECT_TRUE(SameMatrix(A, FromRows({{4, -2}, {-3, 1}})));
    TMatrix Z = FromRows({{0}});
    Z.Adjoint();
    EXPECT_TRUE(SameMatrix(Z, FromRows({{1}})));
    TMatrix U;
    U.MakeUnit(2);
    U.Adjoint();
    // The off-diagonal minors are 0, and negating them at odd positions gives -0.
    EXPECT_TRUE(SameMatrix(U, FromRows({{1, -0.0L}, {-0.0L, 1}})));
}

TEST(Invert, Examples) {
    TMatrix A = FromRows({{1, 2}, {3, 4}});
    A.Invert();
    // The adjoint {{4, -2}, {-3, 1}} divided by the determinant -2.
    EXPECT_TRUE(SameMatrix(A, FromRows({{-2, 1}, {1.5L, -0.5L}})));
    TMatrix Four = FromRows({{4}});
    Four.Invert();
    EXPECT_TRUE(SameMatrix(Four, FromRows({{0.25L}})));
    TMatrix Empty;
    Empty.Invert();
    EXPECT_EQ(Empty.FCols, 0);
}

TEST(Invert, FaultStates) {
    struct Case {
        TMatrix Input;
        const char* Message;
        TMatrix After;
    };
    // The message depends on the first division: {{1, 2}, {2, 4}} has cofactor 4 over determinant
    // 0, the zero matrix has 0 over 0. Either way a 1 by 1 zero remains.
    const Case Cases[] = {
        {FromRows({{0}}), "Floating point division by zero", FromRows({{0}})},
        {FromRows({{0, 0}, {0, 0}}), "Invalid floating point operation", FromRows({{0}})},
        {FromRows({{1, 2}, {2, 4}}), "Floating point division by zero", FromRows({{0}})},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Message);
        TMatrix M = C.Input;
        try {
            M.Invert();
            // Unlike FAIL, this does not return, so the remaining cases still run.
            ADD_FAILURE() << "no fault";
        } catch (const EMathError& E) {
            EXPECT_STREQ(E.what(), C.Message);
        }
        EXPECT_TRUE(SameMatrix(M, C.After));
    }
}
