// The four spaces, eigenvectors and diagonalization over complex and radical
// entries: each basis checked against its defining equation exactly and its
// size against the rank, a few canonical bases, and the refusals.
#include "exact/ExactSpaces.h"

#include "exact/ExactLimits.h"
#include "exact/ExactText.h"

#include "ExactRows.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tessarin {
namespace {

using exact_rows::M;
using exact_rows::Shown;

// The ranks run from 0 for the zero matrix up to full rank, so bases with no vectors are covered
// as well.
const char* const Matrices[] = {
    "1 i / i -1",
    "1 i 0 / i -1 1",
    "sqrt(2) 1 / 2 sqrt(2)",
    "1 sqrt(2) 3 / sqrt(2) 2 3*sqrt(2) / 0 0 0",
    "1+i 2 / 1-i 2i / 2 2+2i",
    "i 0 / 0 i",
    "0 0 / 0 0",
    "3+4i",
};

TEST(ExactSpaces, EachBasisSolvesItsEquationAndHasTheRightSize) {
    for (const char* Text : Matrices) {
        const TExactMatrix A = M(Text);
        const long Rank = A.Rank();
        const TExactMatrix N = ExactNullSpace(A), L = ExactLeftNullSpace(A);
        // Basis vectors are columns, and their number is the column count less the rank: 3 - 2 = 1
        // for "1 i 0 / i -1 1". The count has to be checked because a basis with no columns would
        // satisfy A * N = 0 trivially.
        EXPECT_EQ(N.Cols(), A.Cols() - Rank) << Text;
        EXPECT_TRUE(A * N == TExactMatrix::Zero(A.Rows(), N.Cols())) << Text << ": " << Shown(N);
        EXPECT_EQ(L.Cols(), A.Rows() - Rank) << Text;
        EXPECT_TRUE(A.Transposed() * L == TExactMatrix::Zero(A.Cols(), L.Cols()))
            << Text << ": " << Shown(L);
        // Independent, spanning what A spans.
        const TExactMatrix C = ExactColumnSpace(A), R = ExactRowSpace(A);
        EXPECT_EQ(C.Cols(), Rank) << Text;
        EXPECT_EQ(C.Rank(), Rank) << Text << ": " << Shown(C);
        EXPECT_EQ(R.Rows(), Rank) << Text;
        // The nonzero rows of the reduced form come first, so cutting it to Rank rows drops zero
        // rows only. This pins the exact basis, not just its span.
        EXPECT_TRUE(R == A.ReducedRowEchelon().Resized(int(Rank), A.Cols())) << Text;
    }
}

TEST(ExactSpaces, CanonicalBases) {
    struct TCase {
        std::string A, Null, Left, Columns, Rows;
    };
    // In "1 i 0 / i -1 1" the pivots fall in columns 0 and 2. The column basis is those two
    // columns of A itself, and the null vector sets the free second unknown to 1, which makes the
    // first -i.
    const TCase Cases[] = {
        {"1 i / i -1", "-i / 1", "-i / 1", "1 / i", "1 i"},
        {"1 i 0 / i -1 1", "-i / 1 / 0", "", "1 0 / i 1", "1 i 0 / 0 0 1"},
        {"sqrt(2) 1 / 2 sqrt(2)", "-sqrt(2)/2 / 1", "-sqrt(2) / 1", "sqrt(2) / 2", "1 sqrt(2)/2"},
        // The transpose, not the conjugate transpose: [i / 1] would solve A^* y = 0.
        {"1 / i", "", "-i / 1", "1 / i", "1"},
    };
    for (const TCase& C : Cases) {
        const TExactMatrix A = M(C.A);
        const TExactMatrix Null = ExactNullSpace(A);
        // Shown still writes the row separators of a matrix without columns: a 2 by 0 basis would
        // read " / ", not "".
        EXPECT_EQ(Null.Cols() > 0 ? Shown(Null) : "", C.Null) << C.A;
        const TExactMatrix Left = ExactLeftNullSpace(A);
        EXPECT_EQ(Left.Cols() > 0 ? Shown(Left) : "", C.Left) << C.A;
        EXPECT_EQ(Shown(ExactColumnSpace(A)), C.Columns) << C.A;
        EXPECT_EQ(Shown(ExactRowSpace(A)), C.Rows) << C.A;
    }
}

TEST(ExactEigenvectors, EachVectorBelongsToItsValue) {
    const char* const Square[] = {
        "0 -1 / 1 0",      "2 1 / 1 1",     "i 1 / 0 i", "2 0 0 / 0 2 0 / 0 0 i",
        "sqrt(2) 1 / 1 0", "1+i 2 / 3 4-i",
    };
    for (const char* Text : Square) {
        const TExactMatrix A = M(Text);
        long Total = 0;
        bool Full = true;
        for (const TExactEigenBlock& B : ExactEigenvectors(A)) {
            Total += B.Algebraic;
            // Full stays true while every eigenvalue has as many independent vectors as its
            // multiplicity. "i 1 / 0 i" breaks it: i counts twice but has one vector.
            Full = Full && B.Basis.Cols() == B.Algebraic;
            EXPECT_GE(B.Basis.Cols(), 1) << Text << " at " << B.Value.Text();
            EXPECT_TRUE(A * B.Basis == B.Basis * B.Value)
                << Text << " at " << B.Value.Text() << ": " << Shown(B.Basis);
        }
        EXPECT_EQ(Total, A.Rows()) << Text;
        const std::optional<TExactDiagonalization> D = ExactDiagonalization(ExactEigenvectors(A));
        // A diagonalization must exist exactly when Full holds, so both a missing and an
        // unexpected one fail here.
        ASSERT_EQ(D.has_value(), Full) << Text;
        if (D) {
            // A * P = P * D would also hold with dependent or zero columns in P, so the inverse is
            // what makes this a diagonalization.
            EXPECT_TRUE(D->P.Inverse().has_value()) << Text << ": " << Shown(D->P);
            EXPECT_TRUE(A * D->P == D->P * D->D) << Text << ": " << Shown(D->P);
        }
    }
}

TEST(ExactEigenvectors, OrderAndCanonicalVectors) {
    const std::vector<TExactEigenBlock> Blocks = ExactEigenvectors(M("0 -1 / 1 0"));
    // Stops the test before Blocks is indexed if the count is wrong.
    ASSERT_EQ(Blocks.size(), 2U);
    EXPECT_EQ(Blocks[0].Value.Text(), "-i");
    // For -i the first row of A + iI reads i*x - y = 0, and y = 1 gives x = -i.
    EXPECT_EQ(Shown(Blocks[0].Basis), "-i / 1");
    EXPECT_EQ(Blocks[1].Value.Text(), "i");
    EXPECT_EQ(Shown(Blocks[1].Basis), "i / 1");
}

TEST(ExactSpaces, RefusedBeforeTheWork) {
    // A single i among zeros has rank 1 and is easy to solve, so the refusal comes from the order,
    // 11, and not from hard entries.
    std::vector<std::string> Texts(11 * 11, "0");
    Texts[0] = "i";
    const TExactMatrix Large = ExactMatrixOfTexts(11, 11, Texts);
    EXPECT_THROW((void)ExactNullSpace(Large), EExactLimit);
    EXPECT_THROW((void)ExactEigenvectors(Large), EExactLimit);
    // A matrix that is not square raises the shape error, not the limit error.
    EXPECT_THROW((void)ExactEigenvectors(M("1 i")), EMatrixError);
}

} // namespace
} // namespace tessarin
