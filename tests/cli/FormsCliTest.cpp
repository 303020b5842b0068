// jordan, orthodiag and gram as a user runs them: the exact forms in the
// number grammar, and each refusal with its exit status.
#include "CliHarness.h"

#include <string>

namespace tessarin::test {
namespace {

// Runs the command-line program on small matrices and compares complete standard output, standard
// error and exit status, so a change in spacing, term order or sign fails a test. Tables hold the
// cases, which go through the harness's Run with the matrix on standard input. Accepted input must
// leave standard error empty and exit with 0, while refused input must leave standard output
// empty. A right-hand side that cannot share the matrix's text is written with File and passed as
// a second argument.
class FormsCli : public TCliTest {};

TEST_F(FormsCli, ExactForms) {
    struct TCase {
        std::string Args, In, Out;
    };
    // jordan prints the form first and then the matrix of vectors, while orthodiag prints the
    // vectors first. For gram --orthogonal on columns (1,1,0), (1,0,1), (0,1,1), the second
    // becomes a2 - 1/2 v1 = (1/2,-1/2,1), and a dependent column becomes zeros. The least-squares
    // case with column (1,i) needs conjugation: 1*1 + (-i)*i = 2 gives 1/2, whereas the plain
    // transpose would give 1 + i*i = 0.
    const TCase Cases[] = {
        {"jordan", "2 -1 1\n0 3 -1\n2 1 3\n", "2 1 0\n0 2 0\n0 0 4\n\n-1 0 1\n1 1 -1\n1 0 1\n"},
        {"jordan", "0 -1\n1 0\n", "-i 0\n0 i\n\n-i i\n1 1\n"},
        // No closed form in square roots: the certified decimals.
        {"jordan", "1 2 0\n0 1 1\n1 0 1\n",
         "0.370039475052563-1.09112363597172i 0 0\n0 0.370039475052563+1.09112363597172i 0\n"
         "0 0 2.25992104989487\n\n"
         "-0.629960524947437-1.09112363597172i -0.629960524947437+1.09112363597172i "
         "1.25992104989487\n"
         "-0.39685026299205+0.687364818499301i -0.39685026299205-0.687364818499301i "
         "0.7937005259841\n1 1 1\n"},
        {"orthodiag", "2 1 0\n1 2 1\n0 1 2\n",
         "1/2 -sqrt(2)/2 1/2\n-sqrt(2)/2 0 sqrt(2)/2\n1/2 sqrt(2)/2 1/2\n\n"
         "2-sqrt(2) 0 0\n0 2 0\n0 0 2+sqrt(2)\n"},
        {"orthodiag", "2 i\n-i 2\n", "-sqrt(-2)/2 sqrt(-2)/2\nsqrt(2)/2 sqrt(2)/2\n\n1 0\n0 3\n"},
        {"gram", "1 1 0\n1 0 1\n0 1 1\n",
         "sqrt(2)/2 sqrt(6)/6 -sqrt(3)/3\nsqrt(2)/2 -sqrt(6)/6 sqrt(3)/3\n0 sqrt(6)/3 sqrt(3)/3\n"},
        {"gram --orthogonal", "1 1 0\n1 0 1\n0 1 1\n", "1 1/2 -2/3\n1 -1/2 2/3\n0 1 2/3\n"},
        {"gram --orthogonal", "1 2\n1 2\n", "1 0\n1 0\n"},
        // The characteristic polynomial over complex and radical entries.
        {"charpoly", "1 i\n-i 1\n", "1 -2 0\n"},
        {"charpoly", "sqrt(2) 1\n1 0\n", "1 -sqrt(2) -1\n"},
        {"charpoly", "1+i 0\n0 1-i\n", "1 -2 2\n"},
        // solve over them: one solution, every solution, least squares
        // with the conjugate transpose.
        {"solve", "i 0 1\n0 2 4\n", "unique\n-i\n2\n"},
        {"solve", "sqrt(2) 1 1\n1 sqrt(2) 0\n", "unique\nsqrt(2)\n-1\n"},
        {"solve", "1 i 1\n1 i 1\n", "infinite\n1\n0\n\n-i\n1\n"},
        {"solve", "1 1\ni 0\n", "none\nleast-squares unique\n1/2\n"},
    };
    for (const TCase& C : Cases) {
        const TRun R = Run(C.Args, C.In);
        EXPECT_EQ(R.Status, 0) << C.Args << "\n" << C.In << R.Err;
        EXPECT_EQ(R.Out, C.Out) << C.Args << "\n" << C.In;
        EXPECT_EQ(R.Err, "") << C.Args << "\n" << C.In;
    }
    // A radical right-hand side from a second file, for a rational matrix.
    const std::string A = File("A.txt", "1 1\n1 1\n"), B = File("B.txt", "1+i\n3\n");
    // Both rows ask for x1 + x2, so least squares takes the mean of the two right-hand sides, (1+i
    // + 3)/2 = 2+1/2i, and the direction (-1, 1) spans the remaining freedom.
    const TRun R = Run("solve " + A + " " + B);
    EXPECT_EQ(R.Out, "none\nleast-squares infinite\n2+1/2i\n0\n\n-1\n1\n") << R.Err;
    EXPECT_EQ(Run("solve " + A + " " + File("C.txt", "i\n")).Err,
              Prefixed("Number of rows of the right-hand side must equal the number of rows of "
                       "the matrix\n"));
    // FILE after the option or before it.
    const std::string F = File("a.txt", "3 4\n4 3\n");
    EXPECT_EQ(Run("gram --orthogonal " + F).Out, Run("gram " + F + " --orthogonal").Out);
}

TEST_F(FormsCli, Refusals) {
    // The 11 x 11 identity is already in Jordan form, so its size is the sole ground for refusing
    // it.
    std::string Eleven;
    for (int r = 0; r < 11; ++r)
        for (int c = 0; c < 11; ++c)
            Eleven += std::string(r == c ? "1" : "0") + (c == 10 ? "\n" : " ");
    struct TCase {
        std::string Args, In, Err;
        int Status;
    };
    // Status 1 stands for a matrix that was read but has no answer, status 2 for text or arguments
    // that could not be read. The matrix with i in both off-diagonal places equals its transpose
    // but not its conjugate transpose, hence the Hermitian wording.
    const TCase Cases[] = {
        {"orthodiag", "1 2\n3 4\n", "Matrix must be symmetric\n", 1},
        {"orthodiag", "1 2 3\n2 4 5\n", "Matrix must be symmetric\n", 1},
        {"orthodiag", "1 i\ni 1\n", "Matrix must be Hermitian\n", 1},
        {"jordan", "1 2 3\n4 5 6\n", "Matrix must be square to calculate the Jordan form\n", 1},
        {"gram", "1 2\n1 2\n", "Column 2 depends on the columns before it\n", 1},
        {"jordan", Eleven,
         "The Jordan form is found exactly for up to 10 rows and columns; this matrix is 11 x "
         "11\n",
         1},
        {"jordan", "1 x\n", "Row 1, column 2 is not a number: x\n", 2},
        {"gram a b", "", "too many arguments\nTry 'tessarin-cli --help'.\n", 2},
    };
    for (const TCase& C : Cases) {
        const TRun R = Run(C.Args, C.In);
        EXPECT_EQ(R.Status, C.Status) << C.Args << "\n" << C.In;
        EXPECT_EQ(R.Out, "") << C.Args << "\n" << C.In;
        EXPECT_EQ(R.Err, Prefixed(C.Err)) << C.Args << "\n" << C.In;
    }
}

} // namespace
} // namespace tessarin::test
