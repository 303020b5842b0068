/*
 * Checks the text form of a workspace in both directions. Values are written by WorkspaceText,
 * compared with the expected file character by character, and read back by ReadWorkspaceText,
 * which must give the same names, kinds and exact values. Faulty texts must throw an error that
 * names the line. The format is a version line, then for each entry its name, its size or
 * "number", and its rows.
 */
#include "workspace/WorkspaceFile.h"
#include "exact/ExactText.h"
#include "workspace/ResultText.h"

#include <gtest/gtest.h>

#include <string>

namespace tessarin {
namespace {

TEST(WorkspaceFile, RoundTripKeepsEveryDigitAndEachKind) {
    TWorkspace W;
    // Values are written as reduced fractions: 0.5 becomes 1/2 and -3/6 below becomes -1/2. 1E-30
    // and the 23-digit integer would show any passage through floating point.
    W.Set("A", TNamedValue::OfExact(
                   TValueKind::Matrix,
                   ExactMatrixOfTexts(
                       2, 3, {"1", "-2", "3/4", "0.5", "1E-30", "12345678901234567890123"})));
    W.Set("D", TNamedValue::OfExact(TValueKind::Number, ExactMatrixOfTexts(1, 1, {"-3/6"})));
    // A 1 x 1 matrix beside the number D: the size line, "1 x 1" or "number", is what tells them
    // apart in the file.
    W.Set("ans", TNamedValue::OfExact(TValueKind::Matrix, ExactMatrixOfTexts(1, 1, {"7"})));
    const std::string Text = WorkspaceText(W);
    EXPECT_EQ(Text, "Tessarin workspace 1\n"
                    "A\n2 x 3\n1 -2 3/4\n1/2 1/1000000000000000000000000000000 "
                    "12345678901234567890123\n"
                    "D\nnumber\n-1/2\n"
                    "ans\n1 x 1\n7\n");
    const TWorkspace Back = ReadWorkspaceText(Text);
    // Filling the workspace while reading must not count as a change by the user.
    EXPECT_FALSE(Back.Modified());
    EXPECT_EQ(Back.Names(), W.Names());
    for (const std::string& Name : W.Names()) {
        EXPECT_EQ(Back.Find(Name)->Exact, W.Find(Name)->Exact) << Name;
        EXPECT_EQ(Back.Find(Name)->Kind, W.Find(Name)->Kind) << Name;
    }
    // Hand-written files: CR LF, blank lines between entries, decimals.
    const TWorkspace Typed =
        ReadWorkspaceText("Tessarin workspace 1\r\n\r\nB\r\n 1 x 2 \r\n0.25\t-1E2\r\n\r\n");
    EXPECT_EQ(ExactRows(Typed.Find("B")->Exact), std::vector<std::string>{"1/4 -100"});
}

struct TFaultCase {
    // A std::string, not a pointer, because one case holds a NUL; its literal is given the length
    // 10 so that it isn't cut there.
    std::string Text;
    const char* Message;
};

TEST(WorkspaceFile, FaultsNameTheLineAndReadNothing) {
    const std::string V = "Tessarin workspace 1\n";
    const TFaultCase Cases[] = {
        {"", "Line 1: this is not a Tessarin workspace (its first line must be \"Tessarin "
             "workspace 1\")"},
        {"1 2\n3 4\n", "Line 1: this is not a Tessarin workspace (its first line must be "
                       "\"Tessarin workspace 1\")"},
        {"Tessarin workspace 2\n", "Line 1: this workspace has version 2; this Tessarin reads "
                                   "version 1"},
        {V + "A\n2 x 2\n1 2\n", "Line 4: the file ends inside A (1 of 2 rows)"},
        {V + "A\n2 x 2\n1 2\n\n3 4\n", "Line 5: the file ends inside A (1 of 2 rows)"},
        {V + "A\n", "Line 2: the file ends before the size of A"},
        {V + "A\n1 x 1\n1\nB\n1 x 1\n2\nA\n1 x 1\n3\n",
         "Line 8: A is named twice (first on line 2)"},
        {V + "B\n1000000 x 3\n", "Line 3: 1000000 x 3 is beyond 20 x 20"},
        {V + "B\n99999999999999999999999 x 3\n",
         "Line 3: 99999999999999999999999 x 3 is beyond 20 x 20"},
        {V + "B\n2 by 3\n", "Line 3: expected the size of B (\"2 x 3\", or \"number\")"},
        {V + "A\n2 x 3\n1 2 3\n4 5\n", "Line 5: row 2 of A has 2 numbers; A has 3 columns"},
        {V + "A\n1 x 2\n1 abc\n", "Line 4: \"abc\" is not a number"},
        {V + "A\n1 x 1\n1/0\n", "Line 4: \"1/0\" is not a number"},
        {V + "A\n1 x 1\n1E99999\n", "Line 4: The number has more than 10000 digits"},
        {V + "I\n1 x 1\n1\n", "Line 2: \"I\" is not a name (A to Z but I, or ans)"},
        {V + "A\n1 x 2\n1 \x01\x02\n", "Line 4 holds a byte that is not text"},
        {V + std::string("A\n1 x 1\n\0\n", 10), "Line 4 holds a byte that is not text"},
        {V + "A\n1 x 1\n" + std::string(MaxWorkspaceLineChars + 1, '1') + "\n",
         "Line 4 is longer than 1000000 characters"},
    };
    for (const TFaultCase& C : Cases) {
        try {
            (void)ReadWorkspaceText(C.Text);
            // Shortened because the longest case would put a million characters in the log.
            ADD_FAILURE() << C.Text.substr(0, 60) << " was read";
        } catch (const EWorkspaceFileError& E) {
            // Compares the whole message, so a change of wording or of line number fails here.
            EXPECT_STREQ(E.what(), C.Message) << C.Text.substr(0, 60);
        }
    }
}

} // namespace
} // namespace tessarin
