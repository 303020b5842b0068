// plu, ldl, chol, qr, pow and minpoly over complex and radical entries as a user runs
// them: exact factors in the number grammar, the rational commands' words
// for their refusals ("Hermitian" for complex input).
#include "CliHarness.h"

#include <string>

namespace tessarin::test {
namespace {

// Checks the factorizations, powers and minimal polynomial on entries with i or square roots,
// first the exact text of the answers, then the refusals. Factors are printed one after another
// with a blank line between them, so their order is part of what is compared.
class ExactFactorCli : public TCliTest {};

TEST_F(ExactFactorCli, ExactFactors) {
    struct TCase {
        std::string Args, In, Out;
    };
    // In the second plu case sqrt(2) stays the pivot although 2 is larger: no rows are swapped,
    // and the multiplier is 2/sqrt(2) = sqrt(2). For minpoly the repeated i counts once:
    // (x-i)(x-2) gives 1, -2-i, 2i, highest power first.
    const TCase Cases[] = {
        {"plu", "0 i\n2 3\n", "0 1\n1 0\n\n1 0\n0 1\n\n2 3\n0 i\n"},
        {"plu", "sqrt(2) 1\n2 1\n", "1 0\n0 1\n\n1 0\nsqrt(2) 1\n\nsqrt(2) 1\n0 1-sqrt(2)\n"},
        {"ldl", "2 i\n-i 2\n", "1 0\n-1/2i 1\n\n2 0\n0 3/2\n"},
        {"chol", "2 i\n-i 2\n", "sqrt(2) 0\n-sqrt(-2)/2 sqrt(6)/2\n"},
        {"chol", "2 sqrt(2)\nsqrt(2) 3\n", "sqrt(2) 0\n1 sqrt(2)\n"},
        {"qr", "1\ni\n", "sqrt(2)/2\nsqrt(-2)/2\n\nsqrt(2)\n"},
        {"pow 3", "1 i\n0 1\n", "1 3i\n0 1\n"},
        {"pow -2", "1 i\n-i 2\n", "5 -3i\n3i 2\n"},
        {"pow 2", "sqrt(2) 0\n0 i\n", "2 0\n0 -1\n"},
        {"minpoly", "i 0 0\n0 i 0\n0 0 2\n", "1 -2-i 2i\n"},
    };
    for (const TCase& C : Cases) {
        const TRun R = Run(C.Args, C.In);
        EXPECT_EQ(R.Status, 0) << C.Args << "\n" << C.In << R.Err;
        EXPECT_EQ(R.Out, C.Out) << C.Args << "\n" << C.In;
        EXPECT_EQ(R.Err, "") << C.Args << "\n" << C.In;
    }
}

TEST_F(ExactFactorCli, Refusals) {
    struct TCase {
        std::string Args, In, Err;
    };
    // The first matrix is symmetric but not Hermitian, as the entry opposite i would have to be
    // -i. In the "not positive definite" case the second pivot is 1 - 4 = -3; for qr the second
    // column is i times the first.
    const TCase Cases[] = {
        {"ldl", "1 i\ni 1\n", "Matrix must be Hermitian\n"},
        {"chol", "1 sqrt(2)\n1 1\n", "Matrix must be symmetric\n"},
        {"ldl", "0 i\n-i 1\n", "Matrix has no LDLT factorization without pivoting\n"},
        {"ldl", "1 i\n", "Matrix must be square to calculate LDLT factorization\n"},
        {"chol", "1 2i\n-2i 1\n", "Matrix is not positive definite\n"},
        {"qr", "1 i\ni -1\n", "Matrix columns are linearly dependent\n"},
        {"pow -1", "1 i\ni -1\n", "Matrix is singular\n"},
        {"pow 2", "1 i\n", "Matrix must be square to calculate powers\n"},
        {"minpoly", "1 i\n", "Matrix must be square to calculate minimal polynomial\n"},
    };
    for (const TCase& C : Cases) {
        const TRun R = Run(C.Args, C.In);
        EXPECT_EQ(R.Status, 1) << C.Args << "\n" << C.In;
        EXPECT_EQ(R.Out, "") << C.Args << "\n" << C.In;
        EXPECT_EQ(R.Err, Prefixed(C.Err)) << C.Args << "\n" << C.In;
    }
}

} // namespace
} // namespace tessarin::test
