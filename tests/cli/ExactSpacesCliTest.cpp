// nullspace, leftnull, colspace, rowspace, eigvec and diag over complex and
// radical entries as a user runs them: the rational commands' output form,
// every number in the number grammar, and their refusals.
#include "CliHarness.h"

#include <string>

namespace tessarin::test {
namespace {

class ExactSpacesCli : public TCliTest {};

TEST_F(ExactSpacesCli, ExactAnswers) {
    struct TCase {
        std::string Args, In, Out;
    };
    const TCase Cases[] = {
        {"nullspace", "1 i 0\ni -1 1\n", "-i\n1\n0\n"},
        {"nullspace", "i 0\n0 sqrt(2)\n", ""},
        // {y : A^T y = 0}: [i / 1] would be the conjugate transpose's.
        {"leftnull", "1\ni\n", "-i\n1\n"},
        {"colspace", "1 i 0\ni -1 1\n", "1 0\ni 1\n"},
        {"rowspace", "sqrt(2) 1\n2 sqrt(2)\n", "1 sqrt(2)/2\n"},
        {"eigvec", "i 1\n0 i\n", "i 2 1\n1\n0\n"},
        {"eigvec", "0 i\ni 0\n", "-i 1 1\n-1\n1\n\ni 1 1\n1\n1\n"},
        {"diag", "0 i\ni 0\n", "diagonalizable\n-1 1\n1 1\n\n-i 0\n0 i\n"},
        {"diag", "i 1\n0 i\n", "not diagonalizable\n"},
    };
    for (const TCase& C : Cases) {
        const TRun R = Run(C.Args, C.In);
        EXPECT_EQ(R.Status, 0) << C.Args << "\n" << C.In << R.Err;
        EXPECT_EQ(R.Out, C.Out) << C.Args << "\n" << C.In;
        EXPECT_EQ(R.Err, "") << C.Args << "\n" << C.In;
    }
}

TEST_F(ExactSpacesCli, Refusals) {
    std::string Large;
    for (int r = 0; r < 11; ++r)
        for (int c = 0; c < 11; ++c)
            Large += std::string(r == c ? "i" : "0") + (c == 10 ? "\n" : " ");
    struct TCase {
        std::string Args, In, Err;
    };
    const TCase Cases[] = {
        {"eigvec", "1 i\n", "Matrix must be square to calculate eigenvalues\n"},
        {"nullspace", Large,
         "The null space is found exactly for up to 10 rows and columns; this matrix is 11 x 11\n"},
    };
    for (const TCase& C : Cases) {
        const TRun R = Run(C.Args, C.In);
        EXPECT_EQ(R.Status, 1) << C.Args;
        EXPECT_EQ(R.Out, "") << C.Args;
        EXPECT_EQ(R.Err, Prefixed(C.Err)) << C.Args;
    }
}

} // namespace
} // namespace tessarin::test
