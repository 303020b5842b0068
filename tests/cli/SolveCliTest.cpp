// tessarin-cli's solving and eigenvector commands as a user runs them: the
// exact output formats, the errors and their exit statuses.
#include "CliHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace tessarin::test;

// Pins the text that solving, subspace, polynomial and eigenvector commands print for rational
// matrices, and how they fail. Matrices come through standard input or through files made by the
// harness, and Run returns the output, the error text and the exit status together. The success
// table demands status 0 with an empty error stream; the failure table demands an empty output
// stream. A last check looks for the commands in the help text, so renaming one there breaks a
// test here.
class SolveCli : public TCliTest {};

TEST_F(SolveCli, EachCommandPrintsItsExactForm) {
    // A quarter turn has the eigenvalues -i and i, which these commands write as 0-1i and 0+1i
    // when the entries are rational.
    const std::string Rotation = "0 -1\n1 0\n";
    // The eigenvalue 2 counts twice but has one independent eigenvector, so eigvec heads its block
    // with 2 2 1 and diag reports that no diagonal form exists.
    const std::string Jordan = "2 1\n0 2\n";
    // An infinite answer is one solution, a blank line, then a basis of directions: x1 = x3 and x2
    // = 3 - 2*x3 give (0,3,0) and (1,-2,1). An empty basis prints nothing and still succeeds.
    // Polynomials list coefficients from the highest power, so 1 -5 -2 is x^2 - 5x - 2. Irrational
    // values are rounded to 15 significant digits without trailing zeros, which is why the square
    // root of 2 ends in 731.
    struct TCase {
        const char* Args;
        std::string Input;
        std::string Out;
    } const Cases[] = {
        {"solve", "2 1 3\n1 3 5\n", "unique\n4/5\n7/5\n"},
        {"solve", "1 2 3 6\n2 4 6 12\n1 1 1 3\n", "infinite\n0\n3\n0\n\n1\n-2\n1\n"},
        {"solve", "1 0 1\n0 1 1\n1 1 0\n", "none\nleast-squares unique\n1/3\n1/3\n"},
        {"solve", "1 1 1\n1 1 3\n", "none\nleast-squares infinite\n2\n0\n\n-1\n1\n"},
        {"nullspace", "1 2 0 -1\n0 0 1 3\n", "-2 1\n1 0\n0 -3\n0 1\n"},
        {"nullspace", "1 2\n3 4\n", ""},
        {"leftnull", "1 2\n2 4\n3 6\n", "-2 -3\n1 0\n0 1\n"},
        {"colspace", "0.5 1 2\n1.5 3 7\n", "1/2 2\n3/2 7\n"},
        {"colspace", "0 0\n0 0\n", ""},
        {"rowspace", "1 2 3\n2 4 7\n", "1 2 0\n0 0 1\n"},
        {"charpoly", "1 2\n3 4\n", "1 -5 -2\n"},
        {"charpoly", "-0.9 -0.8 0.4\n-0.1 -1.9 0.3\n-1.0 -2.7 0.7\n", "1 21/10 22/25 0\n"},
        {"minpoly", "2 0 0\n0 3 0\n0 0 2\n", "1 -5 6\n"},
        {"minpoly", "0 0\n0 0\n", "1 0\n"},
        {"eigvec", Jordan, "2 2 1\n1\n0\n"},
        {"eigvec", Rotation, "0-1i 1 1\n0-1i\n1\n\n0+1i 1 1\n0+1i\n1\n"},
        {"eigvec", "0.5 0\n0 0.25\n", "1/4 1 1\n0\n1\n\n1/2 1 1\n1\n0\n"},
        {"eigvec", "1 1 0 0\n1 -1 0 0\n0 0 1 1\n0 0 1 -1\n",
         "-1.4142135623731 2 2\n-0.414213562373095 0\n1 0\n0 -0.414213562373095\n0 1\n\n"
         "1.4142135623731 2 2\n2.4142135623731 0\n1 0\n0 2.4142135623731\n0 1\n"},
        {"diag", Jordan, "not diagonalizable\n"},
        {"diag", Rotation, "diagonalizable\n0-1i 0+1i\n1 1\n\n0-1i 0\n0 0+1i\n"},
        {"diag", "0 0\n0 0\n", "diagonalizable\n1 0\n0 1\n\n0 0\n0 0\n"},
    };
    for (const TCase& C : Cases) {
        const TRun R = Run(C.Args, C.Input);
        EXPECT_EQ(R.Status, 0) << C.Args << "\n" << C.Input << R.Err;
        EXPECT_EQ(R.Out, C.Out) << C.Args << "\n" << C.Input;
        EXPECT_EQ(R.Err, "") << C.Args << "\n" << C.Input;
    }
}

TEST_F(SolveCli, RightHandSideFromASecondFile) {
    const std::string A = File("a.txt", "1 2\n3 4\n");
    // With the identity as right-hand side, the two solution columns together are the inverse of
    // A.
    const std::string B = File("b.txt", "1 0\n0 1\n");
    const TRun R = Run("solve " + A + " " + B, "");
    EXPECT_EQ(R.Status, 0) << R.Err;
    EXPECT_EQ(R.Out, "unique\n-2 1\n3/2 -1/2\n");
    // A from standard input.
    EXPECT_EQ(Run("solve - " + B, "1 2\n3 4\n").Out, "unique\n-2 1\n3/2 -1/2\n");
}

TEST_F(SolveCli, ErrorsAndTheirExitStatus) {
    const std::string Square = File("a.txt", "1 2\n3 4\n");
    const std::string Three = File("b.txt", "1\n2\n3\n");
    // Status 1 means the input was understood but the command cannot answer it; status 2 means a
    // cell or the command line could not be read. That is why 3+4i yields 1 where the command is
    // rational only, while k yields 2.
    struct TCase {
        std::string Args;
        std::string Input;
        int Status;
        std::string Err;
    } const Cases[] = {
        {"solve " + Square + " " + Three, "", 1,
         "Number of rows of the right-hand side must equal the number of rows of the matrix\n"},
        {"eigvec", "1 2 3\n", 1, "Matrix must be square to calculate eigenvalues\n"},
        {"diag", "1 2 3\n", 1, "Matrix must be square to calculate eigenvalues\n"},
        {"charpoly", "1 2 3\n", 1,
         "Matrix must be square to calculate characteristic polynomial\n"},
        {"minpoly", "1 2 3\n", 1, "Matrix must be square to calculate minimal polynomial\n"},
        // A rational-only answer refuses other entries by name (the spaces,
        // eigvec and diag take them: ExactSpacesCliTest.cpp).
        {"svd", "1 2\nsqrt(2) 1\n", 1,
         "This answer is worked out over the rationals only: row 2, column 1 is sqrt(2), an "
         "irrational number\n"},
        // Nothing is worked out on a 0 in place of such an entry, so no
        // note says so before the refusal.
        {"exp", "1 3+4i\n5 6\n", 1,
         "This answer is worked out over the rationals only: row 1, column 2 is 3+4i, a complex "
         "number\n"},
        {"steps rref", "3+4i\n", 1,
         "This answer is worked out over the rationals only: row 1, column 1 is 3+4i, a complex "
         "number\n"},
        {"cond", "1 k\n5 6\n", 2, "Row 1, column 2 is not a number: k\n"},
    };
    for (const TCase& C : Cases) {
        const TRun R = Run(C.Args, C.Input);
        EXPECT_EQ(R.Status, C.Status) << C.Args;
        EXPECT_EQ(R.Err, Prefixed(C.Err)) << C.Args;
        // A refusal must come before the first line of output, so a script never receives part of
        // an answer.
        EXPECT_EQ(R.Out, "") << C.Args;
    }
    // The last column is b: one column leaves no matrix.
    EXPECT_EQ(Run("solve", "1\n2\n").Status, 1);
    for (const std::string Usage : {"solve a b c", "nullspace a b", "eigvec a b"}) {
        const TRun R = Run(Usage, "");
        EXPECT_EQ(R.Status, 2) << Usage;
        // The search is for the pointer to the help text alone, which leaves the wording of the
        // usage message free to change.
        EXPECT_NE(R.Err.find("tessarin-cli --help"), std::string::npos) << Usage;
    }
    const TRun Help = Run("--help", "");
    for (const char* Command : {"solve", "nullspace", "leftnull", "colspace", "rowspace",
                                "charpoly", "minpoly", "eigvec", "diag"})
        EXPECT_NE(Help.Out.find(std::string("  ") + Command + " "), std::string::npos) << Command;
}

} // namespace
