// Eigenvectors and diagonalization with known answers: exact for rational
// eigenvalues, certified digits for the others.
#include "analysis/Eigenvectors.h"
#include "MatrixRows.h"

#include <gtest/gtest.h>

using namespace tessarin;
using namespace tessarin::testing_rows;

namespace {

// Runs Eigenvectors and Diagonalize on small matrices and compares values, multiplicities and
// vectors with known answers. TBlock is the expected form of one TEigenBlock; its Basis is written
// as rows of components, so each column is one vector. ExpectBlocks compares the two lists in
// order, which makes the order of the eigenvalues part of the test. Diagonalize is called both on
// blocks already found and on an analysis directly. The last test counts the polls of a full run,
// then stops a new run at each of them.
struct TBlock {
    std::string Value;
    int Algebraic, Geometric;
    TRows Basis;
};

void ExpectBlocks(const std::vector<TEigenBlock>& Got, const std::vector<TBlock>& Expected,
                  const char* What) {
    // Must be an ASSERT: it leaves this function before the loop can index past the end of
    // Expected.
    ASSERT_EQ(Got.size(), Expected.size()) << What;
    for (size_t i = 0; i < Got.size(); ++i) {
        // The spelling counts too: a rational eigenvalue is expected as 1/4, an irrational one as
        // its rounded decimal. The square root of 2 at 15 digits is 1.41421356237310, and its last
        // zero is dropped.
        EXPECT_EQ(Got[i].Value, Expected[i].Value) << What << ", block " << i;
        EXPECT_EQ(Got[i].Algebraic, Expected[i].Algebraic) << What << ", block " << i;
        EXPECT_EQ(Got[i].Geometric, Expected[i].Geometric) << What << ", block " << i;
        EXPECT_EQ(Got[i].Basis, Fractions(Expected[i].Basis)) << What << ", block " << i;
    }
}

// Two copies of [[1, 1], [1, -1]] on the diagonal. Each copy has trace 0 and determinant -2, hence
// x^2 - 2, and each gives one vector per root.
const TRows SquareRootTwice = {
    {"1", "1", "0", "0"}, {"1", "-1", "0", "0"}, {"0", "0", "1", "1"}, {"0", "0", "1", "-1"}};

// Each vector has a 1 in its free component. For SquareRootTwice the first row gives v1 + v2 = r
// v1 and the second v1 - v2 = r v2, so v1 = (1 + r) v2: with v2 = 1 that is 2.414... for the
// positive root and -0.414... for the negative one.
TEST(Eigenvectors, KnownBlocks) {
    struct TCase {
        const char* What;
        TRows A;
        std::vector<TBlock> Blocks;
        bool Diagonalizable;
    };
    const TCase Cases[] = {
        {"a Jordan block: geometric below algebraic",
         {{"2", "1"}, {"0", "2"}},
         {{"2", 2, 1, {{"1"}, {"0"}}}},
         false},
        {"rational, in the order of eig",
         {{"0.5", "0"}, {"0", "0.25"}},
         {{"1/4", 1, 1, {{"0"}, {"1"}}}, {"1/2", 1, 1, {{"1"}, {"0"}}}},
         true},
        {"a zero matrix", {{"0", "0"}, {"0", "0"}}, {{"0", 2, 2, {{"1", "0"}, {"0", "1"}}}}, true},
        {"a rotation: complex vectors, real parts exactly 0",
         {{"0", "-1"}, {"1", "0"}},
         {{"0-1i", 1, 1, {{"0-1i"}, {"1"}}}, {"0+1i", 1, 1, {{"0+1i"}, {"1"}}}},
         true},
        {"(x^2 - 2)^2, symmetric: two vectors for each root",
         SquareRootTwice,
         {{"-1.4142135623731",
           2,
           2,
           {{"-0.414213562373095", "0"}, {"1", "0"}, {"0", "-0.414213562373095"}, {"0", "1"}}},
          {"1.4142135623731",
           2,
           2,
           {{"2.4142135623731", "0"}, {"1", "0"}, {"0", "2.4142135623731"}, {"0", "1"}}}},
         true},
        {"complex and repeated",
         {{"1", "-1", "0", "0"}, {"1", "1", "0", "0"}, {"0", "0", "1", "-1"}, {"0", "0", "1", "1"}},
         {{"1-1i", 2, 2, {{"0-1i", "0"}, {"1", "0"}, {"0", "0-1i"}, {"0", "1"}}},
          {"1+1i", 2, 2, {{"0+1i", "0"}, {"1", "0"}, {"0", "0+1i"}, {"0", "1"}}}},
         true},
        {"rational beside irrational; exact zeros",
         {{"-0.9", "-0.8", "0.4"}, {"-0.1", "-1.9", "0.3"}, {"-1.0", "-2.7", "0.7"}},
         {{"-1.52169905660283", 1, 1, {{"0.281353496115982"}, {"0.718646503884018"}, {"1"}}},
          {"-0.57830094339717", 1, 1, {{"0.836293562707547"}, {"0.163706437292453"}, {"1"}}},
          {"0", 1, 1, {{"52/163"}, {"23/163"}, {"1"}}}},
         true},
        {"zeros inside an irrational vector",
         {{"1", "2", "0"}, {"-1", "1", "0"}, {"0", "0", "3"}},
         {{"1-1.4142135623731i", 1, 1, {{"0+1.4142135623731i"}, {"1"}, {"0"}}},
          {"1+1.4142135623731i", 1, 1, {{"0-1.4142135623731i"}, {"1"}, {"0"}}},
          {"3", 1, 1, {{"0"}, {"0"}, {"1"}}}},
         true},
        // The real part of the first component is exactly 0.5 - 5E-16, a tie
        // at the 16th digit that goes to the even 0.5.
        {"a tie in a component",
         {{"1", "-1"}, {"1", "1E-15"}},
         {{"0.5-0.866025403784439i", 1, 1, {{"0.5-0.866025403784439i"}, {"1"}}},
          {"0.5+0.866025403784439i", 1, 1, {{"0.5+0.866025403784439i"}, {"1"}}}},
         true},
    };
    for (const TCase& C : Cases) {
        TAnalysed X(C.A);
        const std::vector<TEigenBlock> Blocks = Eigenvectors(X.A);
        ExpectBlocks(Blocks, C.Blocks, C.What);
        // True exactly when Geometric equals Algebraic in every block; the Jordan block has 1
        // against 2.
        EXPECT_EQ(Diagonalize(Blocks).Diagonalizable, C.Diagonalizable) << C.What;
    }
}

TEST(Eigenvectors, DiagonalizationPutsTheVectorsSideBySide) {
    TAnalysed Rotation({{"0", "-1"}, {"1", "0"}});
    const TDiagonalization D = Diagonalize(Rotation.A);
    ASSERT_TRUE(D.Diagonalizable);
    // Column i of P belongs to diagonal entry i of D, so both must follow the same order of
    // eigenvalues.
    EXPECT_EQ(D.P, Fractions({{"0-1i", "0+1i"}, {"1", "1"}}));
    EXPECT_EQ(D.D, Fractions({{"0-1i", "0"}, {"0", "0+1i"}}));

    TAnalysed Mixed({{"2", "0", "0"}, {"0", "3", "1"}, {"0", "0", "2"}});
    const TDiagonalization M = Diagonalize(Mixed.A);
    ASSERT_TRUE(M.Diagonalizable);
    // The double eigenvalue 2 fills two columns before 3 takes the last. Check for the second
    // column (0, -1, 1): row two of the matrix gives 3 x (-1) + 1 = -2, which is 2 x (-1).
    EXPECT_EQ(M.P, Fractions({{"1", "0", "0"}, {"0", "-1", "1"}, {"0", "1", "0"}}));
    EXPECT_EQ(M.D, Fractions({{"2", "0", "0"}, {"0", "2", "0"}, {"0", "0", "3"}}));

    TAnalysed Jordan({{"2", "1"}, {"0", "2"}});
    const TDiagonalization J = Diagonalize(Jordan.A);
    EXPECT_FALSE(J.Diagonalizable);
    // Without enough vectors P stays a default, empty matrix rather than a partial one.
    EXPECT_EQ(J.P, TFractionMatrix());
}

TEST(Eigenvectors, NonSquareRaisesTheEigenvaluesMessage) {
    TAnalysed Wide(TRows{{"1", "2", "3"}});
    try {
        (void)Eigenvectors(Wide.A);
        ADD_FAILURE() << "a wide matrix has eigenvectors";
    } catch (const EMatrixError& E) {
        EXPECT_STREQ(E.what(), "Matrix must be square to calculate eigenvalues");
    }
}

// A job stopped by its poll at any step leaves cleanly: the exception comes
// out, and whatever was built is freed (the sanitizer build checks).
TEST(Eigenvectors, StopsAtAnyPoll) {
    // A type of its own, so an error raised by the analysis itself cannot satisfy EXPECT_THROW.
    struct EStop {};
    const TRows Simple = {{"1", "2", "0"}, {"-1", "1", "0"}, {"0", "0", "3"}};
    for (const TRows& Rows : {SquareRootTwice, Simple}) {
        int Calls = 0;
        {
            TAnalysed Counted(Rows, [&] { ++Calls; });
            (void)Eigenvectors(Counted.A);
        }
        // Without polls the loop below would run zero times and pass without testing anything.
        ASSERT_GT(Calls, 2);
        for (int Stop = 1; Stop <= Calls; ++Stop) {
            int Left = Stop;
            // A new analysis for each stop starts the polls from the beginning. With Stop = 3,
            // Left goes 2, 1, 0 and the third poll throws. X is built outside EXPECT_THROW, so the
            // test relies on the constructor not reaching that poll.
            TAnalysed X(Rows, [&] {
                if (--Left == 0) throw EStop();
            });
            EXPECT_THROW((void)Eigenvectors(X.A), EStop) << "stop at poll " << Stop;
        }
    }
}

} // namespace
