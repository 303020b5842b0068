// tessarin-cli run as a user runs it, for the command line's tests: a
// private folder of files, and a run with its exit status and both streams.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace tessarin::test {

namespace fs = std::filesystem;

struct TRun {
    int Status;
    std::string Out;
    std::string Err;
};

// The program under test: this build's tessarin-cli, or the one
// TESSARIN_CLI_UNDER_TEST names (a script running another build's, such as
// tessarin-cli.exe under Wine).
inline std::string CliProgram() {
    const char* Other = std::getenv("TESSARIN_CLI_UNDER_TEST");
    return Other && *Other ? Other : TESSARIN_CLI;
}

// Every message of tessarin-cli starts with its name:
//   Prefixed("Matrix is singular\n") -> "tessarin-cli: Matrix is singular\n"
inline std::string Prefixed(const std::string& Message) {
    const std::string Name = "tessarin-cli: ";
    return Message.empty() || Message.rfind(Name, 0) == 0 ? Message : Name + Message;
}

class TCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* Info = ::testing::UnitTest::GetInstance()->current_test_info();
        FDir = fs::temp_directory_path() / ("tessarin-cli-test-" + std::to_string(::getpid()) +
                                            "-" + Info->test_suite_name() + "-" + Info->name());
        fs::create_directories(FDir);
    }
    void TearDown() override { fs::remove_all(FDir); }

    // A file of the test's folder holding Text; its path.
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
        const std::string Command = "'" + CliProgram() + "' " + Args + " < '" + In + "' > '" +
                                    Out.string() + "' 2> '" + Err.string() + "'";
        const int Raw = std::system(Command.c_str());
        return {WIFEXITED(Raw) ? WEXITSTATUS(Raw) : -1, Slurp(Out), Slurp(Err)};
    }

    fs::path FDir;
};

} // namespace tessarin::test
