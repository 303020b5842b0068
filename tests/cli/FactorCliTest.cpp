// tessarin-cli's factorizations and matrix functions as a user runs them:
// the matrices in the order named with one empty line between them, the
// errors on standard error with their exit status.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

// Every message of tessarin-cli starts with its name.
std::string Prefixed(const std::string& Message) {
    const std::string Name = "tessarin-cli: ";
    return Message.empty() || Message.rfind(Name, 0) == 0 ? Message : Name + Message;
}


namespace fs = std::filesystem;

struct TRun {
    int Status;
    std::string Out;
    std::string Err;
};

class FactorCli : public ::testing::Test {
protected:
    void SetUp() override {
        FDir = fs::temp_directory_path() /
               ("tessarin-factor-test-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(FDir);
    }
    void TearDown() override { fs::remove_all(FDir); }

    static std::string Slurp(const fs::path& P) {
        std::ifstream In(P, std::ios::binary);
        std::stringstream S;
        S << In.rdbuf();
        return S.str();
    }

    // Runs tessarin-cli with Args, Input on standard input.
    TRun Run(const std::string& Args, const std::string& Input) {
        const fs::path In = FDir / "stdin", Out = FDir / "stdout", Err = FDir / "stderr";
        std::ofstream(In, std::ios::binary) << Input;
        const std::string Command = std::string("'") + TESSARIN_CLI + "' " + Args + " < '" +
                                    In.string() + "' > '" + Out.string() + "' 2> '" + Err.string() +
                                    "'";
        const int Raw = std::system(Command.c_str());
        return {WIFEXITED(Raw) ? WEXITSTATUS(Raw) : -1, Slurp(Out), Slurp(Err)};
    }

    fs::path FDir;
};

TEST_F(FactorCli, EachCommandPrintsItsMatricesInOrder) {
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
        EXPECT_EQ(R.Err, Prefixed(Case.Err)) << Case.Args;
    }
    EXPECT_NE(Run("--help", "").Out.find("  pow K "), std::string::npos);
}

} // namespace
