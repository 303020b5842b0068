// tessarin-cli steps as a user runs it: the text form on each stream, the
// formats, the right-hand side from a second file and the exit statuses.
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

// Checks the worked steps printed by the steps command: the starting matrix, the operations with
// the matrix after each of them, and a closing result. A local Run puts the command name in front
// of the arguments and hands over to the harness, so the cases name just a task and its options.
// Tables cover the plain text form and the error messages, while LaTeX and Markdown are probed for
// a few telling fragments. Some tasks print their steps and still exit with 1, so output and
// status are checked separately.
class StepsCli : public TCliTest {
protected:
    // tessarin-cli steps with Args.
    TRun Run(const std::string& Args, const std::string& Input = "") {
        // The qualified name reaches the harness's Run, which this one hides; without it the
        // method would call itself without end.
        return TCliTest::Run("steps " + Args, Input);
    }
};

// A block is a blank line, the operation, and the whole matrix after it. For det, the swap turns 0
// 2 / 3 1 into the triangle 3 1 / 0 2 with product 6, and the swap's sign change makes it -6.
TEST_F(StepsCli, TextFormOfEachTask) {
    struct TCase {
        std::string Args, Input;
        int Status;
        std::string Out;
    } const Cases[] = {
        {"inv", "2 1\n4 3\n", 0,
         "start\n2 1 1 0\n4 3 0 1\n"
         "\nR1 <- 1/2 R1\n1 1/2 1/2 0\n4 3 0 1\n"
         "\nR2 <- R2 - 4 R1\n1 1/2 1/2 0\n0 1 -2 1\n"
         "\nR1 <- R1 - 1/2 R2\n1 0 3/2 -1/2\n0 1 -2 1\n"},
        // The steps up to the missing pivot still go to standard output.
        {"inv -", "1 2\n2 4\n", 1,
         "start\n1 2 1 0\n2 4 0 1\n\nR2 <- R2 - 2 R1\n1 2 1 0\n0 0 -2 1\n\nsingular\n"},
        {"det", "0 2\n3 1\n", 0, "start\n0 2\n3 1\n\nR1 <-> R2\n3 1\n0 2\n\ndet = -6\n"},
        {"solve", "1 2 3\n2 4 6\n", 0,
         "start\n1 2 3\n2 4 6\n\nR2 <- R2 - 2 R1\n1 2 3\n0 0 0\n\ninfinite\n"},
        // Column 1 has no pivot: x1 is free.
        {"solve", "0 1 5\n", 0, "start\n0 1 5\n\ninfinite\n"},
        {"solve", "2 5\n", 0, "start\n2 5\n\nR1 <- 1/2 R1\n1 5/2\n\nunique\n"},
        {"rref", "0.5 -1\n", 0, "start\n1/2 -1\n\nR1 <- 2 R1\n1 -2\n"},
        {"rref --format text", "-2\n", 0, "start\n-2\n\nR1 <- -1/2 R1\n1\n"},
    };
    for (const TCase& C : Cases) {
        const TRun R = Run(C.Args, C.Input);
        // The error text is only shown on failure here and not compared, because the singular case
        // in the table rightly writes a message.
        EXPECT_EQ(R.Status, C.Status) << C.Args << "\n" << R.Err;
        EXPECT_EQ(R.Out, C.Out) << C.Args;
    }
    // The word singular closes the steps on standard output, and this separate message goes to
    // standard error, so redirecting one stream does not lose the other.
    EXPECT_EQ(Run("inv", "1 2\n2 4\n").Err, Prefixed("Matrix is singular\n"));
}

// Expansion leaves out zero entries: down column 1 of 0 2 / 3 1 only the 3 remains, with sign
// (-1)^(2+1) and minor 2, giving -6. The choice best settles on row 1 here. A zero determinant
// makes cramer exit with 1, whereas gram reports dependent columns and exits with 0.
TEST_F(StepsCli, TheOtherTasks) {
    struct TCase {
        std::string Args, Input;
        int Status;
        std::string Out;
    } const Cases[] = {
        {"cofactor --along column 1", "0 2\n3 1\n", 0,
         "start\n0 2\n3 1\n\ndet A along column 1\n- 3 A(2,1)\n\nA(2,1)\n2\n\n"
         "det A(2,1) = 2\n\ndet A = - 3*2 = -6\n\ndet = -6\n"},
        {"cofactor --along best", "0 2\n3 1\n", 0,
         "start\n0 2\n3 1\n\ndet A along row 1\n- 2 A(1,2)\n\nA(1,2)\n3\n\n"
         "det A(1,2) = 3\n\ndet A = - 2*3 = -6\n\ndet = -6\n"},
        {"cramer", "2 4\n", 0,
         "start\n2 4\n\ndet A = 2\n\nA1\n4\n\ndet A1 = 4\n\n"
         "x1 = det A1 / det A = 4 / 2 = 2\n\nunique\n"},
        // No unique solution: the steps, then exit status 1.
        {"cramer", "1 2 3\n2 4 5\n", 1, "start\n1 2 3\n2 4 5\n\ndet A = 0\n\nsingular\n"},
        {"plu", "2\n", 0, "elimination\n\nstart\n2\n\nP\n1\n\nL\n1\n\nU\n2\n\nP A = L U\n"},
        {"gram", "0\n", 0, "start\n0\n\nv1 = a1\n0\n\ndependent\n"},
        // Complex and radical entries as written, not read as 0 or rounded.
        {"cofactor", "1 i\ni 2\n", 0,
         "start\n1 i\ni 2\n\ndet A along row 1\n+ 1 A(1,1)\n- i A(1,2)\n\nA(1,1)\n2\n\n"
         "det A(1,1) = 2\n\nA(1,2)\ni\n\ndet A(1,2) = i\n\ndet A = + 1*2 - i*i = 3\n\n"
         "det = 3\n"},
        {"cramer", "sqrt(2) 2\n", 0,
         "start\nsqrt(2) 2\n\ndet A = sqrt(2)\n\nA1\n2\n\ndet A1 = 2\n\n"
         "x1 = det A1 / det A = 2 / sqrt(2) = sqrt(2)\n\nunique\n"},
        {"eigen", "3\n", 0,
         "start\n3\n\nB = A - x I\n3-x\n\ndet(A - x I) = -x + 3\n\nfactored det(A - x I) = -(x - "
         "3)\n\nroots\nx = 3\n\n"
         "eigenspace 3: rref A - 3 I\n\nstart\n0\n\nbasis 3\n1\n\neigenvalues 3\n"},
    };
    for (const TCase& C : Cases) {
        const TRun R = Run(C.Args, C.Input);
        EXPECT_EQ(R.Status, C.Status) << C.Args << "\n" << R.Err;
        EXPECT_EQ(R.Out, C.Out) << C.Args;
    }
    // Above its order a task is refused at once, with the way that works.
    std::string Seven;
    // Seven rows of seven numbers make order 7, one above the limit for cofactor expansion.
    for (int r = 0; r < 7; ++r)
        Seven += "1 2 3 4 5 6 " + std::to_string(r) + "\n";
    const TRun Refused = Run("cofactor", Seven);
    EXPECT_EQ(Refused.Status, 1);
    EXPECT_NE(Refused.Err.find("Cofactor expansion is written out up to order 6; use the row "
                               "reduction (det) for order 7"),
              std::string::npos)
        << Refused.Err;
    // Unlike cofactor and cramer, which take complex and radical entries in the cases above, eigen
    // turns them down and names the first one by its place.
    const TRun Complex = Run("eigen", "1 3+4i\n0 2\n");
    EXPECT_EQ(Complex.Status, 1);
    EXPECT_EQ(Complex.Err, Prefixed("The eigenvalue steps are worked out over the rationals "
                                    "only: row 1, column 2 is 3+4i, a complex number\n"));
    // The eigenvalues of this matrix are 2 and 5, as their sum is 7 and their product 10; being
    // distinct, they guarantee that the factorization is reached and printed.
    const TRun Latex = Run("diag --format latex", "4 1\n2 3\n");
    EXPECT_EQ(Latex.Status, 0);
    EXPECT_NE(Latex.Out.find("P D P^{-1} &= "), std::string::npos) << Latex.Out;
}

TEST_F(StepsCli, SolveReadsTheRightHandSideFromBfile) {
    const std::string A = File("a.txt", "1 1\n1 -1\n");
    // The first word is a file path here, so it is taken for the task and rejected as a usage
    // error.
    const TRun R = Run(A + " " + File("b.txt", "2 0\n0 2\n") + " solve");
    EXPECT_EQ(R.Status, 2) << "TASK comes first";
    // The two right-hand columns are reduced together with A, so one elimination solves both
    // systems: the last block reads off (1, 1) and (1, -1).
    const TRun S = Run("solve " + A + " " + File("b2.txt", "2 0\n0 2\n"));
    EXPECT_EQ(S.Status, 0) << S.Err;
    EXPECT_EQ(S.Out, "start\n1 1 2 0\n1 -1 0 2\n"
                     "\nR2 <- R2 - R1\n1 1 2 0\n0 -2 -2 2\n"
                     "\nR2 <- -1/2 R2\n1 1 2 0\n0 1 1 -1\n"
                     "\nR1 <- R1 - R2\n1 0 1 1\n0 1 1 -1\n"
                     "\nunique\n");
    const TRun Short = Run("solve " + A + " " + File("b3.txt", "1\n"));
    EXPECT_EQ(Short.Status, 1);
    EXPECT_EQ(
        Short.Err,
        "tessarin-cli: Number of rows of the right-hand side must equal the number of rows of "
        "the matrix\n");
    // The row counts, 2 against 1, are compared before the starting matrix is printed.
    EXPECT_EQ(Short.Out, "");
}

TEST_F(StepsCli, LatexAndMarkdown) {
    const std::string M = File("m.txt", "0 1\n2 3\n");
    const TRun Latex = Run("det " + M + " --format latex");
    EXPECT_EQ(Latex.Status, 0);
    EXPECT_NE(Latex.Out.find("R_1 \\leftrightarrow R_2"), std::string::npos) << Latex.Out;
    // The factor (-1)^1 records the single row swap, after which the diagonal holds 2 and 1.
    EXPECT_NE(Latex.Out.find("\\det A &= (-1)^{1} \\cdot 2 \\cdot 1 = -2"), std::string::npos)
        << Latex.Out;
    EXPECT_NE(Latex.Out.find("Cofactor expansion"), std::string::npos);
    EXPECT_EQ(Latex.Out.find("\\documentclass"), std::string::npos) << "a body only";
    // The option may also stand before the task and may be joined to its value with an equals
    // sign.
    const TRun Markdown = Run("--format=markdown inv " + M);
    EXPECT_EQ(Markdown.Status, 0);
    EXPECT_NE(Markdown.Out.find("R\u2081 \u2194 R\u2082"), std::string::npos) << Markdown.Out;
    // The bar separates the matrix from the identity that is carried along to become the inverse.
    EXPECT_NE(Markdown.Out.find("0  1 | 1  0"), std::string::npos) << Markdown.Out;
}

// The same 2 x 3 matrix is fed to all the cases, so those with status 2 also show that arguments
// are checked before the shape: cofactor --along row 0 complains about the 0 and not about the
// missing square.
TEST_F(StepsCli, UsageAndShapeErrors) {
    struct TCase {
        std::string Args;
        int Status;
        std::string Err;
    } const Cases[] = {
        {"", 2,
         "tessarin-cli: missing TASK (rref, inv, solve, det, cofactor, cramer, plu, gram, eigen "
         "or diag)\n"},
        {"lu", 2,
         "tessarin-cli: unknown task 'lu' (rref, inv, solve, det, cofactor, cramer, plu, gram, "
         "eigen or diag)\n"},
        {"cofactor --along", 2, "tessarin-cli: --along needs row N, column N or best\n"},
        {"cofactor --along diagonal 1", 2, "tessarin-cli: --along needs row N, column N or best\n"},
        {"cofactor --along row 0", 2, "tessarin-cli: --along row needs a number from 1, not '0'\n"},
        {"det --along best", 2, "tessarin-cli: --along is for the task cofactor only\n"},
        {"cofactor", 1, "Matrix must be square to calculate determinant\n"},
        {"eigen", 1, "Matrix must be square to calculate eigenvalues\n"},
        {"det --format html", 2, "tessarin-cli: unknown format 'html' (text, latex or markdown)\n"},
        {"det --format", 2, "tessarin-cli: --format needs text, latex or markdown\n"},
        {"det a b", 2, "tessarin-cli: too many arguments\n"},
        {"solve - -", 2, "tessarin-cli: FILE and BFILE cannot both be standard input\n"},
        {"det", 1, "Matrix must be square to calculate determinant\n"},
        {"inv", 1, "Matrix must be square to calculate inverse\n"},
    };
    for (const TCase& C : Cases) {
        const TRun R = Run(C.Args, "1 2 3\n4 5 6\n");
        EXPECT_EQ(R.Status, C.Status) << C.Args;
        // Only the beginning is compared, since usage errors may go on with a hint about the help
        // text.
        EXPECT_EQ(R.Err.substr(0, Prefixed(C.Err).size()), Prefixed(C.Err)) << C.Args;
        EXPECT_EQ(R.Out, "") << C.Args;
    }
}

} // namespace
