// Replays fuzz/corpus/expression and workspace_file through the fuzz targets' checks.
#include "ExpressionChecks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace tessarin {
namespace {

using TCheck = std::string (*)(const uint8_t*, size_t);

// Target names both the fuzz target and its folder in the corpus. A folder that does not exist
// ends the test too, since directory_iterator throws.
void Replay(const std::string& Target, TCheck Check) {
    const std::filesystem::path Dir = std::filesystem::path(TESSARIN_FUZZ_CORPUS) / Target;
    int Count = 0;
    for (const auto& Entry : std::filesystem::directory_iterator(Dir)) {
        std::ifstream In(Entry.path(), std::ios::binary);
        // Read whole into memory first, because the check takes a pointer and a size; a zero byte
        // does not cut the input short.
        const std::string Bytes((std::istreambuf_iterator<char>(In)),
                                std::istreambuf_iterator<char>());
        EXPECT_EQ(Check(reinterpret_cast<const uint8_t*>(Bytes.data()), Bytes.size()), "")
            << Entry.path();
        ++Count;
    }
    // Guards against a pass in which no input was replayed.
    EXPECT_GT(Count, 0) << Dir;
}

TEST(FuzzCorpus, Expression) {
    Replay("expression", fuzz::CheckExpression);
}

TEST(FuzzCorpus, WorkspaceFile) {
    Replay("workspace_file", fuzz::CheckWorkspaceFile);
}

} // namespace
} // namespace tessarin
