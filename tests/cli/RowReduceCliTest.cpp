// tessarin-cli rowop and check-steps as a user runs them: a textbook
// exercise reduced by hand with right and wrong steps, operations applied
// and chained, and the messages and exit statuses of bad input.
#include "CliHarness.h"

#include <gtest/gtest.h>

namespace {

using namespace tessarin::test;

using RowReduceCli = TCliTest;

// x1 - 2x2 + x3 = 0, 2x2 - 8x3 = 8, 5x1 - 5x3 = 10 as a first course reduces
// it, written with the notations a student uses.
const char* const Exercise = "1 -2 1 0\n0 2 -8 8\n5 0 -5 10\n";

TEST_F(RowReduceCli, ChecksATranscriptStepByStep) {
    const std::string Right = std::string(Exercise) + "\n1 -2 1 0\n0 2 -8 8\n0 10 -10 10\n"
                                                      "\n1 -2 1 0\n0 1 -4 4\n0 10 -10 10\n"
                                                      "\n1 -2 1 0\n0 1 -4 4\n0 0 30 -30\n"
                                                      "\n1 -2 1 0\n0 1 -4 4\n0 0 1 -1\n"
                                                      "\n0 0 1 -1\n0 1 -4 4\n1 -2 1 0\n"
                                                      "\n1 -2 1 0\n0 1 -4 4\n0 0 1 -1\n"
                                                      "\n1 -2 1 0\n0 1 0 0\n0 0 1 -1\n"
                                                      "\n1 -2 0 1\n0 1 0 0\n0 0 1 -1\n"
                                                      "\n1 0 0 1\n0 1 0 0\n0 0 1 -1\n";
    const TRun R = Run("check-steps '" + File("right.txt", Right) + "'");
    EXPECT_EQ(R.Out, "ok R3 <- R3 - 5*R1\n"
                     "ok R2 <- 1/2*R2\n"
                     "ok R3 <- R3 - 10*R2\n"
                     "ok R3 <- 1/30*R3\n"
                     "ok R1 <-> R3\n"
                     "ok R1 <-> R3\n"
                     "ok R2 <- R2 + 4*R3\n"
                     "ok R1 <- R1 - R3\n"
                     "ok R1 <- R1 + 2*R2\n"
                     "reduced row echelon form\n");
    EXPECT_EQ(R.Err, "");
    EXPECT_EQ(R.Status, 0);

    // A slip, two operations in one step, a step that is none, and a stop
    // short of the reduced form; CR LF lines and fractions and decimals in
    // any form.
    const std::string Mixed = std::string(Exercise) +
                              "\r\n1 -2 1 0\r\n0 2 -8 8\r\n0 10 -10 11\r\n"
                              "\r\n1 -2 1 0\r\n0 1 -4 4\r\n0 0 30 -29\r\n"
                              "\n1 -2 1 0\n0 1 -4 4\n0 0 1 -29/30\n"
                              "\n1 -2 1 0\n0 1 -4 4\n0 0 1 .5\n"
                              "\n\n  \n1 -2 1 0\n0 1 -4 4\n0 0 2/4 +2.5e-1\n";
    const TRun M = Run("check-steps", Mixed);
    EXPECT_EQ(M.Out, "wrong: row 3, column 4 is 11, expected 10 for R3 <- R3 - 5*R1\n"
                     "not a row operation (two operations: R2 <- 1/2*R2, then R3 <- R3 - 10*R2)\n"
                     "ok R3 <- 1/30*R3\n"
                     "not a row operation\n"
                     "ok R3 <- 1/2*R3\n"
                     "row echelon form\n");
    EXPECT_EQ(M.Err, Prefixed("3 of 5 steps are not one row operation\n"));
    EXPECT_EQ(M.Status, 1);

    // The window's Copy as Text: comment lines, read past, within a matrix
    // too.
    const TRun Copied = Run("check-steps", "# start\n2 4 6\n1 1 1\n"
                                           "\n# R1 <-> R2, then R2 <- 1/2*R2\n1 1 1\n1 2 3\n"
                                           "\n  # R2 <- R2 - R1\n1 1 1\n# ?\n0 1 2\n"
                                           "\n# row echelon form\n");
    EXPECT_EQ(Copied.Out, "not a row operation (two operations: R1 <-> R2, then R2 <- 1/2*R2)\n"
                          "ok R2 <- R2 - R1\n"
                          "row echelon form\n");
}

TEST_F(RowReduceCli, AppliesOneOperation) {
    const std::string A = File("a.txt", Exercise);
    const TRun R = Run("rowop '" + A + "' 'R3 <- R3 - 5R1'");
    EXPECT_EQ(R.Out, "1 -2 1 0\n0 2 -8 8\n0 10 -10 10\n");
    EXPECT_EQ(R.Status, 0);
    // Chained through standard input, the operation in pieces and in
    // Unicode, the result exact.
    const TRun Swapped = Run("rowop '" + A + "' R1 '<->' R3");
    const TRun Scaled = Run("rowop - '1/3 R1'", Swapped.Out);
    EXPECT_EQ(Run("rowop - 'R\u2082 \u2190 R\u2082 \u2212 0.5\u00B7R\u2083'", Scaled.Out).Out,
              "5/3 0 -5/3 10/3\n-1/2 3 -17/2 8\n1 -2 1 0\n");
}

TEST_F(RowReduceCli, BadInputIsNamed) {
    struct TCase {
        std::string Args, Input;
        int Status;
        std::string Err;
    } const Cases[] = {
        {"rowop - 'R2 <- R2 - 3'", Exercise, 1, "Expected a row such as R2 at character 13"},
        {"rowop - 'R2 <- 0 R2'", Exercise, 1, "scaling by 0 is not a row operation"},
        {"rowop - 'R4 <-> R1'", Exercise, 1, "There is no row R4: the matrix has 3 rows"},
        {"rowop -", Exercise, 2,
         "missing OPERATION (such as \"R2 <- R2 - 3R1\")\n"
         "Try 'tessarin-cli --help'."},
        {"rowop - R1+R2", "1 2\n\n3 4\n", 2, "The input holds 2 matrices; rowop takes one"},
        {"check-steps", "", 1, "The transcript holds no matrix"},
        {"check-steps", " \n\t\n", 1, "The transcript holds no matrix"},
        {"check-steps", "1 2\n3 4\n\n1 2\n", 1,
         "Matrix 2 is 1 x 2 and matrix 1 is 2 x 2: a row operation keeps the size"},
        {"check-steps", "1 2\n\n1 2\n1 x\n", 2,
         "Matrix 2 (line 3): Row 2, column 2 is not a number: x"},
        {"check-steps", "1 2\n3\n", 2, "Matrix 1 (line 1): Row 2 has 1 number; row 1 has 2"},
        {"check-steps", "1 2\n\n1E1001 2\n", 2,
         "Matrix 2 (line 3): Row 1, column 1 has an exponent beyond 1000"},
    };
    for (const TCase& C : Cases) {
        const TRun R = Run(C.Args, C.Input);
        EXPECT_EQ(R.Status, C.Status) << C.Args << " < " << C.Input;
        EXPECT_EQ(R.Err, Prefixed(C.Err.empty() ? "" : C.Err + "\n")) << C.Args;
    }
    std::string Tall, Wide;
    for (int i = 0; i < 21; ++i) {
        Tall += "1\n";
        Wide += "1 ";
    }
    EXPECT_EQ(Run("check-steps", Tall).Err, Prefixed("Matrix 1 (line 1) has more than 20 rows\n"));
    EXPECT_EQ(Run("check-steps", "1\n\n" + Wide + "\n").Err,
              Prefixed("Matrix 2 (line 3) has more than 20 columns\n"));
}

} // namespace
