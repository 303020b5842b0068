// tessarin-cli eval: exact and engine results, the exit statuses, a saved
// workspace.
#include "CliHarness.h"

namespace tessarin::test {
namespace {

// Evaluates matrix expressions through the eval command, with names bound to files by NAME=FILE
// arguments or taken from a saved workspace. The same expression is run with and without --engine
// to pin the difference between fractions and decimals. Files must be written before Run, since
// their paths become part of the command.
class EvalCli : public TCliTest {};

struct TEvalCase {
    std::string Args;
    int Status;
    std::string Out;
    std::string Err;
};

TEST_F(EvalCli, ResultsStatusesAndMessages) {
    // The single quotes are for the shell, which splits the arguments; they keep a path with
    // blanks in one piece.
    const std::string A = "A='" + File("a.txt", "1 2\n3 4\n") + "'";
    const std::string B = "B='" + File("b.txt", "2 0\n0 2\n") + "'";
    const std::string C = "C='" + File("c.txt", "1 1\n1 1\n") + "'";
    const std::string Long = "L='" + File("l.txt", "0.12345678901234567891\n") + "'";
    // In the first case B^-1 halves A, so the top left entry is 1/2 - 2 = -3/2. An expression that
    // fails exits with 1; a bad argument or a file that cannot be opened exits with 2.
    const TEvalCase Cases[] = {
        {"eval 'A*B^-1-2C' " + A + " " + B + " " + C, 0, "-3/2 -1\n-1/2 0\n", ""},
        {"eval --engine 'A*B^-1-2C' " + A + " " + B + " " + C, 0, "-1.5 -1\n-0.5 0\n", ""},
        {"eval 'det(A)/3' " + A, 0, "-2/3\n", ""},
        {"eval --engine 'det(A)/3' " + A, 0, "-0.666666666666667\n", ""},
        // Every digit of a file's number counts; the engine reads 15 as det does.
        {"eval 'L*10^20' " + Long, 0, "12345678901234567891\n", ""},
        {"eval 'X = A + I' " + A, 0, "2 2\n3 5\n", ""},
        {"eval '(A+B' " + A + " " + B, 1, "", "Expected ) at character 5\n"},
        {"eval 'A + Q' " + A, 1, "", "Unknown name Q\n"},
        {"eval 'C^-1' " + C, 1, "", "Matrix is singular\n"},
        {"eval --engine 'C^-1' " + C, 1, "", "Floating point division by zero\n"},
        {"eval 'A + C'", 1, "", "Unknown name A\n"},
        {"eval", 2, "", "eval: missing EXPR\nTry 'tessarin-cli --help'.\n"},
        {"eval A a.txt", 2, "", "eval: 'a.txt' is not NAME=FILE\nTry 'tessarin-cli --help'.\n"},
        {"eval A I=x", 2, "",
         "eval: 'I' is not a name (A to Z but I)\nTry 'tessarin-cli --help'.\n"},
        {"eval A " + A + " " + A, 2, "", "eval: A is bound twice\nTry 'tessarin-cli --help'.\n"},
        {"eval A A=missing.txt", 2, "",
         "Cannot open file \"missing.txt\". No such file or directory\n"},
    };
    for (const TEvalCase& Case : Cases) {
        const TRun R = Run(Case.Args);
        EXPECT_EQ(R.Status, Case.Status) << Case.Args << "\n" << R.Err;
        EXPECT_EQ(R.Out, Case.Out) << Case.Args;
        // Prefixed leaves an empty message empty, so the successful cases also check that nothing
        // reached standard error.
        EXPECT_EQ(R.Err, Prefixed(Case.Err)) << Case.Args;
    }
}

TEST_F(EvalCli, SavedWorkspaceNames) {
    const std::string W =
        File("w.tws", "Tessarin workspace 1\nA\n2 x 2\n1 2\n3 4\nD\nnumber\n1/3\n");
    TRun R = Run("eval --file '" + W + "' 'D*A + inv(A)'");
    EXPECT_EQ(R.Status, 0) << R.Err;
    // D is the number 1/3, so the top left entry is 1/3 - 2 = -5/3.
    EXPECT_EQ(R.Out, "-5/3 5/3\n5/2 5/6\n");
    // A file bound by name takes the place of the workspace's.
    R = Run("eval --file '" + W + "' 'A*D' A='" + File("a.txt", "3\n") + "'");
    // 3 * 1/3 = 1; the workspace's own A would have given a 2 x 2 result.
    EXPECT_EQ(R.Out, "1\n");
    const std::string Bad = File("bad.tws", "Tessarin workspace 1\nA\n2 x 2\n1 2\n");
    R = Run("eval --file '" + Bad + "' A");
    EXPECT_EQ(R.Status, 2);
    EXPECT_EQ(R.Err, Prefixed(Bad + ": Line 4: the file ends inside A (1 of 2 rows)\n"));
}

} // namespace
} // namespace tessarin::test
