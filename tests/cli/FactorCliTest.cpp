// tessarin-cli's factorizations and matrix functions as a user runs them:
// the matrices in the order named with one empty line between them, the
// errors on standard error with their exit status.
#include "CliHarness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

using namespace tessarin::test;

// Feeds small matrices on standard input to the factoring, power and exponential commands and
// compares the exit status and both streams. Successful cases expect status 0 and silence on
// standard error; failing ones expect an empty standard output, so a partial result does not pass.
// Status 1 marks a matrix the method cannot handle, 2 a wrong command line.
class FactorCli : public TCliTest {};

TEST_F(FactorCli, EachCommandPrintsItsMatricesInOrder) {
    // In the plu cases a zero pivot forces a swap, but a 1 above a 4 stays: the multiplier is 4
    // and row 2 becomes 0 -3 -6. For ldl the multiplier is 2/4 = 1/2 and the second pivot 3 - 1/2
    // * 2 = 2, whose root is chol's last entry.
    struct TCase {
        std::string Args, Input, Out;
    } const Cases[] = {
        {"plu", "0 1\n2 3\n", "0 1\n1 0\n\n1 0\n0 1\n\n2 3\n0 1\n"},
        {"plu -", "1 2 3\n4 5 6\n", "1 0\n0 1\n\n1 0\n4 1\n\n1 2 3\n0 -3 -6\n"},
        {"ldl", "4 2\n2 3\n", "1 0\n1/2 1\n\n4 0\n0 2\n"},
        {"chol", "4 2\n2 3\n", "2 0\n1 1.4142135623731\n"},
        {"qr", "3\n4\n", "0.6\n0.8\n\n5\n"},
        {"svd", "1 2 3\n2 4 6\n", "8.36660026534076\n0\n"},
        {"pow 10", "1 1\n1 0\n", "89 55\n55 34\n"},
        {"pow -2", "2 0\n0 0.5\n", "1/4 0\n0 4\n"},
        {"pow +0", "0 0\n0 0\n", "1 0\n0 1\n"},
        {"exp", "0 1\n0 0\n", "1 1\n0 1\n"},
        {"exp", "1 2\n3 4\n",
         "51.968956198705 74.7365645670032\n112.104846850505 164.07380304921\n"},
    };
    for (const TCase& Case : Cases) {
        const TRun R = Run(Case.Args, Case.Input);
        EXPECT_EQ(R.Status, 0) << Case.Args << ": " << R.Err;
        EXPECT_EQ(R.Out, Case.Out) << Case.Args;
        EXPECT_EQ(R.Err, "") << Case.Args;
    }
}

TEST_F(FactorCli, ErrorsAndUsage) {
    // The chol case is symmetric, but its second pivot is 1 - 2*2 = -3, which has no real root.
    struct TCase {
        std::string Args, Input;
        int Status;
        std::string Err;
    } const Cases[] = {
        {"ldl", "1 2\n3 4\n", 1, "Matrix must be symmetric\n"},
        {"ldl", "0 1\n1 0\n", 1, "Matrix has no LDLT factorization without pivoting\n"},
        {"ldl", "1 2\n", 1, "Matrix must be square to calculate LDLT factorization\n"},
        {"chol", "1 2\n2 1\n", 1, "Matrix is not positive definite\n"},
        {"qr", "1 2\n2 4\n", 1, "Matrix columns are linearly dependent\n"},
        {"pow -1", "1 2\n2 4\n", 1, "Matrix is singular\n"},
        {"exp", "1 2\n", 1, "Matrix must be square to calculate exponential\n"},
        {"pow", "1\n", 2, "tessarin-cli: missing K\nTry 'tessarin-cli --help'.\n"},
        {"pow x", "1\n", 2,
         "tessarin-cli: K must be an integer: 'x'\nTry 'tessarin-cli --help'.\n"},
        {"pow 1001", "1\n", 2,
         "tessarin-cli: K must be from -1000 to 1000: '1001'\nTry 'tessarin-cli --help'.\n"},
        {"pow 2 a b", "1\n", 2, "tessarin-cli: too many arguments\nTry 'tessarin-cli --help'.\n"},
        {"svd a b", "1\n", 2, "tessarin-cli: too many arguments\nTry 'tessarin-cli --help'.\n"},
    };
    for (const TCase& Case : Cases) {
        const TRun R = Run(Case.Args, Case.Input);
        EXPECT_EQ(R.Status, Case.Status) << Case.Args;
        EXPECT_EQ(R.Out, "") << Case.Args;
        // Prefixed adds the program's name to the short messages and leaves alone the usage texts
        // that already carry it.
        EXPECT_EQ(R.Err, Prefixed(Case.Err)) << Case.Args;
    }
    EXPECT_NE(Run("--help", "").Out.find("  pow K "), std::string::npos);
}

} // namespace
