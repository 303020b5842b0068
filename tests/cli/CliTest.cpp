// tessarin-cli as a user runs it: a command, a file or standard input, what it
// prints on each stream and its exit status.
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

// Runs the built tessarin-cli through the shell, once per case, and compares its exit status and
// streams with literal text. The input is a file that File writes into the test's folder, or the
// standard input that Run supplies. The statuses split the outcomes: 0 for an answer, 1 when the
// calculation fails, 2 when the command line or the input is refused, 3 when the result cannot be
// written. Numeric answers are compared to the last character, so a changed digit or separator
// fails the case.
class Cli : public TCliTest {};

TEST_F(Cli, EachCommandOnASmallFile) {
    // Lines are rows; the grid's numbers are the 15-digit values shown.
    const std::string M = File("m.txt", "1 2\r\n3 4\r\n");
    const std::string S = File("s.txt", "-0.9 -0.8 0.4\n-0.1 -1.9 0.3\n-1.0 -2.7 0.7\n");
    struct TCase {
        std::string Args;
        std::string Out;
    } const Cases[] = {
        {"det " + M, "-2\n"},
        {"adj " + M, "4 -2\n-3 1\n"},
        {"inv " + M, "-2 1\n1.5 -0.5\n"},
        {"trans " + M, "1 3\n2 4\n"},
        {"neg " + M, "-1 -2\n-3 -4\n"},
        {"exact-det " + M, "-2\n"},
        {"exact-inv " + M, "-2 1\n3/2 -1/2\n"},
        {"exact-adj " + M, "4 -2\n-3 1\n"},
        {"rank " + M, "2\n"},
        {"rref " + M, "1 0\n0 1\n"},
        {"cond " + M, "21\n"},
        {"eig " + M, "-0.372281323269014\n5.37228132326901\n"},
        {"digits " + M, "det 15\ninv 15\n"},
        // The singular matrix: the 80-bit Det is not zero, the exact one is.
        {"det " + S, "-5.42101086242752E-20\n"},
        {"exact-det " + S, "0\n"},
        {"rank " + S, "2\n"},
        {"cond " + S, "infinity\n"},
        {"digits " + S, "det 0\ninv -\n"},
        {"exact-adj " + S,
         "-13/25 -13/25 13/25\n-23/100 -23/100 23/100\n-163/100 -163/100 163/100\n"},
        {"eig " + S, "-1.52169905660283\n-0.57830094339717\n0\n"},
    };
    for (const TCase& C : Cases) {
        const TRun R = Run(C.Args);
        EXPECT_EQ(R.Status, 0) << C.Args << "\n" << R.Err;
        EXPECT_EQ(R.Out, C.Out) << C.Args;
        EXPECT_EQ(R.Err, "") << C.Args;
    }
}

TEST_F(Cli, ReadsStandardInput) {
    // The exact commands take every digit as written; the calculator's own
    // take the number as the grid shows it, 15 digits.
    EXPECT_EQ(Run("exact-det -", "0.1234567890123456789\n").Out,
              "1234567890123456789/10000000000000000000\n");
    EXPECT_EQ(Run("exact-det", "12345678901234567890\n").Out, "12345678901234567890\n");
    EXPECT_EQ(Run("det", "0.1234567890123456789\n").Out, "0.123456789012346\n");
    // Fractions with signs, points and exponents in p and q: exact, and to
    // the nearest element for the calculator's commands.
    EXPECT_EQ(Run("exact-inv", "-1.5/4 1E3/7\n0 3/-6\n").Out, "-8/3 -16000/21\n0 -2\n");
    EXPECT_EQ(Run("det", "1/3 0\n0 3\n").Out, "1\n");
    EXPECT_EQ(Run("eig", "0 -1\n1 0\n").Out, "0-1i\n0+1i\n");
    EXPECT_EQ(Run("exact-inv", "3\n").Out, "1/3\n");
    // Blanks and tabs separate; blank lines around the matrix, CR LF, the
    // Unicode minus and a plus sign are fine.
    EXPECT_EQ(Run("neg", "\n \t1\t+2 \r\n\xE2\x88\x92"
                         "3 4\r\n\n\n")
                  .Out,
              "-1 -2\n3 -4\n");
    // Non-square shapes where any shape will do.
    EXPECT_EQ(Run("trans", "1 2 3\n").Out, "1\n2\n3\n");
    EXPECT_EQ(Run("rref", "1 2 3\n4 5 6\n").Out, "1 0 -1\n0 1 2\n");
}

// Scripts cannot see a matrix: anything that is not a plain rectangle of
// numbers is refused, naming where, with exit status 2.
TEST_F(Cli, InputIsStrict) {
    struct TCase {
        std::string Input;
        std::string Err;
    } const Cases[] = {
        {"1 2\n3 4 5\n", "Row 2 has 3 numbers; row 1 has 2"},
        {"1 2\n3\n", "Row 2 has 1 number; row 1 has 2"},
        {"1 2\n\n3 4\n", "Row 2 has 0 numbers; row 1 has 2"},
        {"", "The input holds no number"},
        {" \n\t\n", "The input holds no number"},
        {"1 hello\n", "Row 1, column 2 is not a number: hello"},
        {"1 2\n3 1.2.3\n", "Row 2, column 2 is not a number: 1.2.3"},
        {"1-\n", "Row 1, column 1 is not a number: 1-"},
        {"sqrt(2\n", "Row 1, column 1 is not a number: sqrt(2"},
        {"2^(1/3)\n", "Row 1, column 1 is not a number: '^(1/3)': only whole powers and ^(1/2) "
                      "are taken exactly"},
        {"x=0 y=1\n", "Row 1, column 1 is not a number: x=0"},
        {"[1 0]\n", "Row 1, column 1 is not a number: [1"},
        {"1,5 2\n", "Row 1, column 1 is not a number: 1,5"},
        {"1/0\n", "Row 1, column 1 is not a number: 1/0"},
        {"1E\n", "Row 1, column 1 is not a number: 1E"},
        // A token that cannot be a sensible number is refused at its start,
        // not read to its end.
        {std::string(300000, '9'), "Row 1, column 1 is longer than 100000 characters"},
    };
    for (const TCase& C : Cases) {
        const TRun R = Run("det", C.Input);
        EXPECT_EQ(R.Status, 2) << C.Input.substr(0, 40);
        EXPECT_EQ(R.Err, "tessarin-cli: " + C.Err + "\n") << C.Input.substr(0, 40);
        EXPECT_EQ(R.Out, "");
    }
}

// The exact answers take tessarin-cli's own fractions exactly; the
// calculator's commands take their nearest element.
TEST_F(Cli, ReadsItsOwnFractions) {
    // The determinant is 2*(3*4 - 1*1) - 1*(1*4 - 1*0) = 18, hence the eighteenths in the inverse.
    const std::string A = File("a.txt", "2 1 0\n1 3 1\n0 1 4\n");
    const TRun Inverse = Run("exact-inv " + A);
    // This must stop the test on failure, because the output is the input of the next two runs.
    ASSERT_EQ(Inverse.Status, 0) << Inverse.Err;
    EXPECT_EQ(Inverse.Out, "11/18 -2/9 1/18\n-2/9 4/9 -1/9\n1/18 -1/9 5/18\n");
    // Inverting twice gives back whole numbers only if 11/18 and the rest are read as fractions,
    // not as rounded decimals.
    EXPECT_EQ(Run("exact-inv", Inverse.Out).Out, "2 1 0\n1 3 1\n0 1 4\n");
    EXPECT_EQ(Run("exact-det", Inverse.Out).Out, "1/18\n");
    EXPECT_EQ(Run("neg", "1/3 -4/2\n").Out, "-0.333333333333333 2\n");
    // As fractions 1/3 * 3 = 1 * 1, so the rows are dependent; with 0.333333333333333 the product
    // would be 0.999999999999999 and they would not be.
    EXPECT_EQ(Run("rank", "1/3 1\n1 3\n").Out, "1\n");
}

// Complex and radical entries: the exact commands answer over them in
// closed form that reads back; the calculator's own take a real one's
// nearest element and read any other as 0, with a note.
TEST_F(Cli, ComplexAndRadicalEntries) {
    const std::string G = File("g.txt", "1+2i 3\n4 5-i\n");
    struct TCase {
        std::string Args;
        std::string In; // standard input
        std::string Out;
    } const Cases[] = {
        {"exact-det " + G, "", "-5+9i\n"},
        {"exact-inv " + G, "", "-17/53-20/53i 15/106+27/106i\n10/53+18/53i 13/106-19/106i\n"},
        {"exact-adj " + G, "", "5-i -3\n-4 1+2i\n"},
        {"rank " + G, "", "2\n"},
        {"rref", "1 i\ni -1\n", "1 i\n0 0\n"},
        {"eig", "0 -1\n1 0\n", "0-1i\n0+1i\n"},
        {"eig", "i 0\n0 2\n", "1.0i\n2.0\n"},
        {"exact-eig", "0 -1\n1 0\n", "-i 1\ni 1\n"},
        {"exact-eig", "2 1\n1 1\n", "(3-sqrt(5))/2 1\n(3+sqrt(5))/2 1\n"},
        {"exact-eig", "2 -1 0\n-1 2 -1\n0 -1 2\n", "2-sqrt(2) 1\n2 1\n2+sqrt(2) 1\n"},
        {"exact-eig", "2 1\n0 2\n", "2 2\n"},
        {"exact-eig " + G, "",
         "-0.791575080931241+1.29122790290709i 1\n6.79157508093124-0.291227902907088i 1\n"},
        // No closed form in square roots: the certified decimals.
        {"exact-eig", "1 2 0\n0 1 1\n1 0 1\n",
         "0.370039475052563-1.09112363597172i 1\n0.370039475052563+1.09112363597172i 1\n"
         "2.25992104989487 1\n"},
        {"exact-det", "(1+sqrt(5))/2 1\n1 2sqrt(3)\n", "-1+sqrt(18+6*sqrt(5))\n"},
        {"exact-inv", "sqrt(2) 1\n1 sqrt(2)\n", "sqrt(2) -1\n-1 sqrt(2)\n"},
        // Rational input keeps its answers, whatever way it was written.
        {"exact-inv", "sqrt(4) 0\n0 1-2\n", "1/2 0\n0 -1\n"},
    };
    for (const TCase& C : Cases) {
        const TRun R = C.In.empty() ? Run(C.Args) : Run(C.Args, C.In);
        EXPECT_EQ(R.Status, 0) << C.Args << " " << C.In << "\n" << R.Err;
        EXPECT_EQ(R.Out, C.Out) << C.Args << " " << C.In;
        EXPECT_EQ(R.Err, "") << C.Args << " " << C.In;
    }
    // The closed forms read back as the same numbers.
    EXPECT_EQ(Run("exact-inv", Run("exact-inv " + G).Out).Out, "1+2i 3\n4 5-i\n");
    // The calculator's own commands: 0 for what is not real, and a note.
    const TRun Det = Run("det " + G);
    EXPECT_EQ(Det.Out, "-12\n");
    EXPECT_EQ(Det.Err, "tessarin-cli: 2 cells are not real and were read as 0: row 1, column 1 "
                       "\"1+2i\"...\n");
    EXPECT_EQ(Run("det", "(1+sqrt(5))/2\n").Out, "1.61803398874989\n");
    // eval's arithmetic is over the rationals: it refuses the rest.
    const TRun Eval = Run("eval A A=" + G);
    EXPECT_EQ(Eval.Status, 2);
    EXPECT_EQ(Eval.Err, "tessarin-cli: " + G + ": eval takes rational numbers only\n");
}

// .csv and .tsv files are tables, read as the window's Open reads them.
TEST_F(Cli, TablesAsOpenReadsThem) {
    // A header counts in the row numbers: the x in n.csv is in row 2 although it is in the first
    // row of data. Where reading fails, the error stands alone, without the notice about the
    // header.
    struct TCase {
        std::string Name, Text;
        int Status;
        std::string Out, Err;
    } const Cases[] = {
        {"de.csv", "A;B\r\n1,5;-0,25\r\n3;4\r\n", 0, "1.5 3\n-0.25 4\n",
         "tessarin-cli: The first row holds no number and was skipped as a header\n"},
        {"q.csv", "\"0,333\",1\r\n2,3\r\n", 0, "0.333 2\n1 3\n", ""},
        {"t.tsv", "1,5E-7\t2\n", 0, "1.5E-7\n2\n", ""},
        {"r.csv", "1,2\n3,4,5\n", 2, "", "tessarin-cli: Row 2 has 3 numbers; row 1 has 2\n"},
        {"n.csv", "A,B\n1,x\n", 2, "", "tessarin-cli: Row 2, column 2 is not a number\n"},
        {"e.csv", "1,,3\n", 2, "", "tessarin-cli: Row 1, column 2 is empty\n"},
        {"h.csv", "A,B\n", 2, "", "tessarin-cli: The input holds no number\n"},
    };
    for (const TCase& C : Cases) {
        // trans accepts any shape and turns rows into columns, so a wrongly split cell shows:
        // 1,5;-0,25 must become the column 1.5, -0.25.
        const TRun R = Run("trans " + File(C.Name, C.Text));
        EXPECT_EQ(R.Status, C.Status) << C.Name;
        EXPECT_EQ(R.Out, C.Out) << C.Name;
        EXPECT_EQ(R.Err, C.Err) << C.Name;
    }
}

TEST_F(Cli, TextEncodings) {
    using namespace std::string_literals;
    const TRun Utf16 = Run("neg " + File("u.txt", "\xFF\xFE"
                                                  "1\0 \0"
                                                  "2\0\n\0"s));
    EXPECT_EQ(Utf16.Out, "-1 -2\n");
    EXPECT_EQ(Utf16.Status, 0);
    const TRun Utf32 = Run("neg", "\0\0\xFE\xFF\0\0\0"
                                  "7"s);
    EXPECT_EQ(Utf32.Out, "-7\n");
    const TRun Utf8 = Run("det", "\xEF\xBB\xBF"
                                 "1 2\n3 4\n");
    EXPECT_EQ(Utf8.Err, "");
    EXPECT_EQ(Utf8.Out, "-2\n");
    const std::string Binary = File("p.txt", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s);
    const TRun R = Run("det " + Binary);
    EXPECT_EQ(R.Status, 2);
    EXPECT_EQ(R.Err, "tessarin-cli: Cannot open file \"" + Binary + "\". It is not a text file\n");
}

// An integer beyond the element range: the exact commands take every digit,
// the calculator's own overflow, and the exact layer's limit still refuses.
// A table's number (File, a .csv) is taken as the plain text's.
TEST_F(Cli, AnIntegerBeyondTheElementRangeIsTakenExactly) {
    const std::string Big(5000, '1');
    struct TCase {
        const char* Command;
        const char* File; // "" for standard input
        std::string Input;
        int Status;
        std::string Out, Err;
    };
    const TCase Cases[] = {
        {"exact-det", "", Big + "\n", 0, Big + "\n", ""},
        {"exact-det", "", "2 " + Big + "\n0 3\n", 0, "6\n", ""},
        {"det", "", Big + "\n", 1, "", "tessarin-cli: Floating point overflow\n"},
        {"neg", "", "1 i\n" + Big + " 1\n", 1, "", "tessarin-cli: Floating point overflow\n"},
        {"exact-det", "b.csv", "2," + Big + "\n0,3\n", 0, "6\n", ""},
        {"exact-det", "b.tsv", "1e5000\t1\n0\t2\n", 0, "2" + std::string(5000, '0') + "\n", ""},
        {"det", "b.csv", "2," + Big + "\n0,3\n", 1, "", "tessarin-cli: Floating point overflow\n"},
        // The table's fault still comes first.
        {"exact-det", "b.csv", Big + ",1\n2\n", 2, "",
         "tessarin-cli: Row 2 has 1 number; row 1 has 2\n"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(std::string(C.Command) + " " + C.File + " " + C.Input.substr(0, 8));
        const TRun R = *C.File ? Run(std::string(C.Command) + " " + File(C.File, C.Input))
                               : Run(C.Command, C.Input);
        EXPECT_EQ(R.Status, C.Status);
        EXPECT_EQ(R.Out, C.Out);
        EXPECT_EQ(R.Err, C.Err);
    }
    const TRun Huge = Run("exact-det", std::string(10001, '1') + "\n");
    EXPECT_NE(Huge.Status, 0);
    EXPECT_EQ(Huge.Err, "tessarin-cli: The number has more than 10000 digits\n");
}

TEST_F(Cli, SizeWarningsGoToStandardErrorAndReadingStopsAfterRow21) {
    std::string Long;
    for (int i = 1; i <= 25; ++i)
        Long += std::to_string(i) + "\n";
    // Past the 21st row nothing is read, a fault there included.
    const TRun R = Run("rank", Long + "hello\n");
    EXPECT_EQ(R.Status, 0);
    EXPECT_EQ(R.Out, "1\n");
    EXPECT_EQ(R.Err, "tessarin-cli: Number of rows is limited to 20\n");
    std::string Wide;
    for (int i = 1; i <= 21; ++i)
        Wide += std::to_string(i) + (i < 21 ? " " : "\n");
    // Both lines are equal, so the rank is 1 however many of the 21 columns are kept.
    const TRun W = Run("rank", Wide + Wide);
    EXPECT_EQ(W.Err, "tessarin-cli: Number of columns is limited to 20\n");
    EXPECT_EQ(W.Out, "1\n");
}

TEST_F(Cli, ErrorsExitWithTheirStatusAndTheCalculatorsMessage) {
    const std::string Wide = File("wide.txt", "1 2 3\n4 5 6\n");
    const std::string Singular = File("sing.txt", "1 2\n2 4\n");
    struct TCase {
        std::string Args;
        int Status;
        std::string Err;
        std::string Input = "";
    } const Cases[] = {
        {"det " + Wide, 1, "Matrix must be square to calculate determinant\n"},
        {"inv " + Wide, 1, "Matrix must be square to calculate inverse\n"},
        {"adj " + Wide, 1, "Matrix must be square to calculate adjoint\n"},
        {"exact-det " + Wide, 1, "Matrix must be square to calculate determinant\n"},
        {"eig " + Wide, 1, "Matrix must be square to calculate eigenvalues\n"},
        {"inv " + Singular, 1, "Floating point division by zero\n"},
        {"exact-inv " + Singular, 1, "Matrix is singular\n"},
        {"det " + (FDir / "missing.txt").string(), 2,
         "Cannot open file \"" + (FDir / "missing.txt").string() +
             "\". No such file or directory\n"},
        {"det " + FDir.string(), 2, "Cannot open file \"" + FDir.string() + "\". Is a directory\n"},
        {"det", 1, "Floating point overflow\n", std::string(5000, '9')},
        {"cond " + Wide, 1, "Matrix must be square to calculate condition number\n"},
    };
    for (const TCase& C : Cases) {
        const TRun R = Run(C.Args, C.Input);
        EXPECT_EQ(R.Status, C.Status) << C.Args;
        EXPECT_EQ(R.Err, "tessarin-cli: " + C.Err) << C.Args;
        EXPECT_EQ(R.Out, "") << C.Args;
    }
    for (const char* Usage : {"", "frobnicate", "det a b", "det ''", "exact-inv ''"}) {
        const TRun R = Run(Usage);
        EXPECT_EQ(R.Status, 2) << Usage;
        EXPECT_NE(R.Err.find("tessarin-cli --help"), std::string::npos) << Usage;
    }
}

// A result that cannot be written is an error of its own, said in words.
TEST_F(Cli, WriteErrors) {
    const std::string M = File("m.txt", "1 2\n3 4\n");
    const std::string Err = (FDir / "err").string();
    const auto Status = [&](const std::string& Redirect) {
        const std::string Command = "'" + CliProgram() + "' " + Redirect + " 2> '" + Err + "'";
        const int Raw = std::system(Command.c_str());
        return WIFEXITED(Raw) ? WEXITSTATUS(Raw) : -1;
    };
    EXPECT_EQ(Status("inv '" + M + "' > /dev/full"), 3);
    EXPECT_EQ(Slurp(Err), "tessarin-cli: write error: No space left on device\n");
    EXPECT_EQ(Status("--help > /dev/full"), 3);
    EXPECT_EQ(Status("det '" + M + "' >&-"), 3);
    EXPECT_EQ(Slurp(Err), "tessarin-cli: write error: Bad file descriptor\n");
}

TEST_F(Cli, HelpAndVersion) {
    const TRun Help = Run("--help");
    EXPECT_EQ(Help.Status, 0);
    EXPECT_EQ(Help.Out.rfind("Usage: tessarin-cli COMMAND ", 0), 0u);
    for (const char* Command : {"exact-det", "exact-inv", "exact-adj", "rank", "rref", "cond",
                                "eig", "digits", "trans", "neg"})
        EXPECT_NE(Help.Out.find(std::string("  ") + Command + " "), std::string::npos) << Command;
    const TRun Version = Run("--version");
    EXPECT_EQ(Version.Status, 0);
    EXPECT_EQ(Version.Out.rfind("tessarin-cli ", 0), 0u);
}

} // namespace
