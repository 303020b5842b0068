// tessarin-cli with parameters in the entries: the exact commands' generic
// answers, and cases rank|inv|solve, as a user runs them.
#include "CliHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace tessarin::test;

// Runs the program on matrices holding a parameter and compares what it prints with answers that
// can be worked out by hand. Arguments and standard input go through Run, which hands back the
// exit status and both streams. Plain exact commands give one generic answer; cases gives that
// answer first, then the values of k where it fails. The last test covers refusals.
class CaseCli : public TCliTest {};

// The determinant is -3*k^2+3*k+1, so the matrix is singular only at k = (3-sqrt(21))/6 and k =
// (3+sqrt(21))/6.
const std::string Singular = "1 2 k\n2 k 1\n3 1 1\n";

// The answers are for general k and name no exceptions: the last system gives (k-1)/(k^2-1) =
// 1/(k+1) as unique, though at k = 1 its two equations coincide.
TEST_F(CaseCli, GenericAnswersInTheNumberGrammar) {
    struct TCase {
        const char* Args;
        std::string Input;
        std::string Out;
    } const Cases[] = {
        {"exact-det", Singular, "-3*k^2+3*k+1\n-(3*k^2-3*k-1)\n"},
        {"exact-det", "a b\nb a\n", "a^2-b^2\n(a+b)*(a-b)\n"},
        {"exact-inv", "k 1\n1 k\n", "k/(k^2-1) -1/(k^2-1)\n-1/(k^2-1) k/(k^2-1)\n"},
        {"exact-adj", "k 1\n1 k\n", "k -1\n-1 k\n"},
        {"rank", "k 2k\n1 2\n", "1\n"},
        {"rref", "k 2k 1\n1 2 0\n", "1 2 0\n0 0 1\n"},
        {"charpoly", "k 1\n1 k\n", "1 -2*k k^2-1\n"},
        {"solve", "k 1 1\n1 k 1\n", "unique\n1/(k+1)\n1/(k+1)\n"},
    };
    for (const TCase& C : Cases) {
        const TRun R = Run(C.Args, C.Input);
        EXPECT_EQ(R.Status, 0) << C.Args << "\n" << C.Input << R.Err;
        EXPECT_EQ(R.Out, C.Out) << C.Args << "\n" << C.Input;
        EXPECT_EQ(R.Err, "") << C.Args;
    }
}

TEST_F(CaseCli, CasesOfRankAndInverse) {
    const TRun Rank = Run("cases rank", Singular);
    EXPECT_EQ(Rank.Out, "for all other k:\n3\n\n"
                        "k = (3-sqrt(21))/6:\n2\n\n"
                        "k = (3+sqrt(21))/6:\n2\n");
    const TRun Inverse = Run("cases inv", "k 1\n1 k\n");
    EXPECT_EQ(Inverse.Out, "for all other k:\n"
                           "k/(k^2-1) -1/(k^2-1)\n-1/(k^2-1) k/(k^2-1)\n\n"
                           "k = -1:\nMatrix is singular\n\n"
                           "k = 1:\nMatrix is singular\n");
    // Values that are not real only when asked.
    const std::string Rotation = "k 1\n-1 k\n";
    // The determinant k^2+1 has no real root, so the heading is "for all k", not "for all other
    // k".
    EXPECT_EQ(Run("cases inv", Rotation).Out,
              "for all k:\nk/(k^2+1) -1/(k^2+1)\n1/(k^2+1) k/(k^2+1)\n");
    EXPECT_EQ(Run("cases inv --complex", Rotation).Out,
              "for all other k:\nk/(k^2+1) -1/(k^2+1)\n1/(k^2+1) k/(k^2+1)\n\n"
              "k = -i:\nMatrix is singular\n\n"
              "k = i:\nMatrix is singular\n");
    // A value where an entry is not defined.
    EXPECT_EQ(Run("cases rank", "1/(k-2) 1\n0 1\n").Out,
              "for all other k:\n2\n\nk = 2:\nnot defined: an entry divides by 0\n");
}

TEST_F(CaseCli, CasesOfASystem) {
    // x + y + z = 1, x + 2y + 3z = 2, x + 3y + k z = m: one solution unless
    // k = 5, then infinitely many for one right-hand side and none for another.
    const TRun Infinite = Run("cases solve", "1 1 1 1\n1 2 3 2\n1 3 k 3\n");
    // Elimination leaves y + 2z = 1 and (k-5)z = m-3. With m = 3, z = 0 and y = 1; at k = 5 z is
    // free, so a particular solution is followed by the direction 1 -2 1.
    EXPECT_EQ(Infinite.Out, "for all other k:\nunique\n0\n1\n0\n\n"
                            "k = 5:\ninfinite\n0\n1\n0\n\n1\n-2\n1\n");
    const TRun None = Run("cases solve", "1 1 1 1\n1 2 3 2\n1 3 k k\n");
    // With m = k, z = (k-3)/(k-5). At k = 5 the last equation becomes 0 = 2, so a least-squares
    // solution follows "none".
    EXPECT_EQ(None.Out, "for all other k:\nunique\n(k-3)/(k-5)\n(-k+1)/(k-5)\n(k-3)/(k-5)\n\n"
                        "k = 5:\nnone\nleast-squares infinite\n-4/3\n2\n0\n\n1\n-2\n1\n");
    // B from its own file, and no parameter at all.
    const std::string B = File("b.txt", "1\nk\n");
    // x + y = 1 and x + y = k agree only at k = 1, so here the generic case is the one without a
    // solution; its least-squares value is the mean (k+1)/2.
    EXPECT_EQ(Run("cases solve - '" + B + "'", "1 1\n1 1\n").Out,
              "for all other k:\nnone\nleast-squares infinite\n(k+1)/2\n0\n\n-1\n1\n\n"
              "k = 1:\ninfinite\n1\n0\n\n-1\n1\n");
    EXPECT_EQ(Run("cases solve", "2 1 3\n1 3 5\n").Out, "for all k:\nunique\n4/5\n7/5\n");
}

TEST_F(CaseCli, RefusalsAndTheirExitStatus) {
    const TRun Two = Run("cases rank", "a b\nb a\n");
    EXPECT_EQ(Two.Status, 1);
    EXPECT_EQ(Two.Err, Prefixed("Case analysis needs exactly one parameter\n"));
    // Status 2 goes with entries or arguments that cannot be read, status 1 with a readable matrix
    // the command does not take.
    struct TCase {
        const char* Args;
        std::string Input;
        int Status;
        const char* Err;
    } const Cases[] = {
        {"exact-det", "kk\n", 2,
         "Row 1, column 1 is not a number: 'kk': parameters are one letter each; write a "
         "product with * (k*k)\n"},
        {"exact-det", "k^k\n", 2,
         "Row 1, column 1 is not a number: '^k': only whole powers are taken with parameters\n"},
        {"exact-det", "1/(k-k)\n", 2, "Row 1, column 1 is not a number: 1/(k-k)\n"},
        {"exact-det", "k^1000000\n", 2,
         "Row 1, column 1 is not a number: The power ^1000000 is past the limit of degree 64 "
         "for an entry\n"},
        {"cases", "k\n", 2, "cases needs rank, inv or solve\nTry 'tessarin-cli --help'.\n"},
        {"cases det", "k\n", 2,
         "cases takes rank, inv or solve, not 'det'\nTry 'tessarin-cli --help'.\n"},
        {"eig", "k 1\n1 k\n", 1,
         "eig does not take parameters; exact-det, exact-inv, exact-adj, rank, rref, charpoly, "
         "solve and cases do\n"},
    };
    for (const TCase& C : Cases) {
        const TRun R = Run(C.Args, C.Input);
        EXPECT_EQ(R.Status, C.Status) << C.Args << " " << C.Input;
        EXPECT_EQ(R.Err, Prefixed(C.Err)) << C.Args << " " << C.Input;
    }
    // The calculator's own commands read a parameter as 0, with the note.
    const TRun Det = Run("det", "k 1\n1 k\n");
    // With k as 0 this is 0*0 - 1*1.
    EXPECT_EQ(Det.Out, "-1\n");
    EXPECT_NE(Det.Err.find("read as 0"), std::string::npos) << Det.Err;
}

} // namespace
