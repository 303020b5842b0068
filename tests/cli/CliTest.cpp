// tessarin-cli as a user runs it: a command, a file or standard input, what it
// prints on each stream and its exit status.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

struct TRun {
    int Status;
    std::string Out;
    std::string Err;
};

class Cli : public ::testing::Test {
protected:
    void SetUp() override {
        FDir = fs::temp_directory_path() /
               ("tessarin-cli-test-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(FDir);
    }
    void TearDown() override { fs::remove_all(FDir); }

    std::string File(const std::string& Name, const std::string& Text) {
        const fs::path P = FDir / Name;
        std::ofstream(P, std::ios::binary) << Text;
        return P.string();
    }

    static std::string Slurp(const fs::path& P) {
        std::ifstream In(P, std::ios::binary);
        std::stringstream S;
        S << In.rdbuf();
        return S.str();
    }

    // Runs tessarin-cli with Args (already quoted as the shell needs), with
    // Input on standard input.
    TRun Run(const std::string& Args, const std::string& Input = "") {
        const std::string In = File("stdin", Input);
        const fs::path Out = FDir / "stdout", Err = FDir / "stderr";
        const std::string Command = std::string("'") + TESSARIN_CLI + "' " + Args + " < '" + In +
                                    "' > '" + Out.string() + "' 2> '" + Err.string() + "'";
        const int Raw = std::system(Command.c_str());
        return {WIFEXITED(Raw) ? WEXITSTATUS(Raw) : -1, Slurp(Out), Slurp(Err)};
    }

    fs::path FDir;
};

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
        {"exact-adj " + S, "-13/25 -13/25 13/25\n-23/100 -23/100 23/100\n-163/100 -163/100 163/100\n"},
        {"eig " + S, "-1.52169905660283\n-0.57830094339717\n0\n"},
    };
    for (const TCase& C : Cases) {
        const TRun R = Run(C.Args);
        EXPECT_EQ(R.Status, 0) << C.Args << "\n" << R.Err;
        EXPECT_EQ(R.Out, C.Out) << C.Args;
        EXPECT_EQ(R.Err, "") << C.Args;
    }
}

TEST_F(Cli, ReadsStandardInputWithTheCalculatorsReader) {
    // Any text: the first line's numbers give the columns; a value beyond 15
    // digits is taken as the grid shows it.
    EXPECT_EQ(Run("rref", "x=0 y=1\n[1 0]\n").Out, "1 0\n0 1\n");
    EXPECT_EQ(Run("exact-det -", "0.1234567890123456789\n").Out, "61728394506173/500000000000000\n");
    EXPECT_EQ(Run("eig", "0 -1\n1 0\n").Out, "0-1i\n0+1i\n");
    EXPECT_EQ(Run("exact-inv", "3\n").Out, "1/3\n");
    // Non-square shapes where any shape will do.
    EXPECT_EQ(Run("trans", "1 2 3\n").Out, "1\n2\n3\n");
    EXPECT_EQ(Run("rref", "1 2 3\n4 5 6\n").Out, "1 0 -1\n0 1 2\n");
}

TEST_F(Cli, SizeWarningsGoToStandardErrorAndReadingGoesOn) {
    std::string Long;
    for (int i = 1; i <= 25; ++i)
        Long += std::to_string(i) + "\n";
    const TRun R = Run("rank", Long);
    EXPECT_EQ(R.Status, 0);
    EXPECT_EQ(R.Out, "1\n");
    EXPECT_EQ(R.Err, "Number of rows is limited to 20\n");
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
         "Cannot open file \"" + (FDir / "missing.txt").string() + "\". No such file or directory\n"},
        {"det " + FDir.string(), 2, "Cannot open file \"" + FDir.string() + "\". Is a directory\n"},
        {"det", 1, "Floating point overflow\n", std::string(5000, '9')},
    };
    for (const TCase& C : Cases) {
        const TRun R = Run(C.Args, C.Input);
        EXPECT_EQ(R.Status, C.Status) << C.Args;
        EXPECT_EQ(R.Err, C.Err) << C.Args;
        EXPECT_EQ(R.Out, "") << C.Args;
    }
    for (const char* Usage : {"", "frobnicate", "det a b"}) {
        const TRun R = Run(Usage);
        EXPECT_EQ(R.Status, 2) << Usage;
        EXPECT_NE(R.Err.find("tessarin-cli --help"), std::string::npos) << Usage;
    }
}

TEST_F(Cli, HelpAndVersion) {
    const TRun Help = Run("--help");
    EXPECT_EQ(Help.Status, 0);
    EXPECT_EQ(Help.Out.rfind("Usage: tessarin-cli COMMAND ", 0), 0u);
    for (const char* Command : {"exact-det", "exact-inv", "exact-adj", "rank", "rref", "cond", "eig",
                                "digits", "trans", "neg"})
        EXPECT_NE(Help.Out.find(std::string("  ") + Command + " "), std::string::npos) << Command;
    const TRun Version = Run("--version");
    EXPECT_EQ(Version.Status, 0);
    EXPECT_EQ(Version.Out.rfind("tessarin-cli ", 0), 0u);
}

} // namespace
