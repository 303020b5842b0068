// Compiles LaTeX math with pdflatex, where it is installed, so that what the
// writers put out is known to typeset.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace tessarin::test {

inline bool HavePdflatex() {
    return std::system("command -v pdflatex > /dev/null 2>&1") == 0;
}

// Typesets Math in display math in a document with amsmath; the log's tail
// on failure.
inline ::testing::AssertionResult LatexCompiles(const std::string& Math) {
    namespace fs = std::filesystem;
    const fs::path Dir = fs::temp_directory_path() /
                         ("tessarin-latex-" + std::to_string(::getpid()) + "-" +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(Dir);
    std::ofstream(Dir / "m.tex") << "\\documentclass{article}\n\\usepackage{amsmath}\n"
                                    "\\begin{document}\n\\[\n"
                                 << Math << "\\]\n\\end{document}\n";
    const std::string Command = "cd '" + Dir.string() +
                                "' && pdflatex -interaction=nonstopmode -halt-on-error m.tex"
                                " > out.txt 2>&1";
    const bool Ok = std::system(Command.c_str()) == 0;
    std::string Log;
    if (!Ok) {
        std::ifstream In(Dir / "out.txt");
        Log.assign(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
        if (Log.size() > 1500) Log = Log.substr(Log.size() - 1500);
    }
    fs::remove_all(Dir);
    if (Ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Log;
}

} // namespace tessarin::test
