// Replays the fraction fuzz target's corpus (fuzz/corpus/fraction/*) through
// its checks.
#include "FuzzExactChecks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace tessarin {
namespace {

TEST(FuzzCorpus, Fraction) {
    const std::filesystem::path Dir = std::filesystem::path(TESSARIN_FUZZ_CORPUS) / "fraction";
    int Count = 0;
    for (const auto& Entry : std::filesystem::directory_iterator(Dir)) {
        // Binary mode keeps line ends and control bytes as they are stored, so the check gets the
        // exact input.
        std::ifstream In(Entry.path(), std::ios::binary);
        const std::string Bytes((std::istreambuf_iterator<char>(In)),
                                std::istreambuf_iterator<char>());
        // The check answers with an empty string when it finds nothing wrong; otherwise its text
        // shows up in the failure.
        EXPECT_EQ(fuzz::CheckFraction(reinterpret_cast<const uint8_t*>(Bytes.data()), Bytes.size()),
                  "")
            << Entry.path();
        ++Count;
    }
    // Without this an empty directory would pass with nothing replayed.
    EXPECT_GT(Count, 0) << Dir;
}

} // namespace
} // namespace tessarin
