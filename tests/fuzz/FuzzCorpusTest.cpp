// Replays the fuzzing corpus (fuzz/corpus/<target>/*) through the same checks
// the fuzz targets run, so that every input once found interesting stays
// covered without libFuzzer; and no corpus folder is left without a replay.
#include "ExpressionChecks.h"
#include "FuzzChecks.h"
#include "FuzzExactChecks.h"
#include "ParametricChecks.h"
#include "RowReduceChecks.h"
#include "StepsOptionChecks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>

namespace tessarin {
namespace {

struct TTarget {
    // Also becomes the parameterised test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* Folder; // under fuzz/corpus, as fuzz_<Folder> is the target
    // Returns an empty string when the input passes; other text counts as a failure and is printed
    // by the comparison.
    std::string (*Check)(const uint8_t*, size_t);
};

// Both tests read this table: one runs an instance per entry, the other compares the entries with
// the folders on disk. A new corpus folder therefore needs an entry here, and a new entry needs a
// folder.
const TTarget Targets[] = {
    {"cell_text", fuzz::CheckCellText},         {"token", fuzz::CheckToken},
    {"matrix_text", fuzz::CheckMatrixText},     {"table", fuzz::CheckTable},
    {"text_decoder", fuzz::CheckTextDecoder},   {"analysis", fuzz::CheckAnalysis},
    {"row_operation", fuzz::CheckRowOperation}, {"transcript", fuzz::CheckTranscript},
    {"fraction", fuzz::CheckFraction},          {"exact_text", fuzz::CheckExactText},
    {"expression", fuzz::CheckExpression},      {"workspace_file", fuzz::CheckWorkspaceFile},
    {"steps_options", fuzz::CheckStepsOptions}, {"parametric_text", fuzz::CheckParametricText},
};

// The folder names the case in the test's name.
void PrintTo(const TTarget& Target, std::ostream* Out) {
    *Out << Target.Folder;
}

const std::filesystem::path Corpus = TESSARIN_FUZZ_CORPUS;

class FuzzCorpus : public ::testing::TestWithParam<TTarget> {};

TEST_P(FuzzCorpus, EveryInputPassesItsCheck) {
    const std::filesystem::path Dir = Corpus / GetParam().Folder;
    int Count = 0;
    for (const auto& Entry : std::filesystem::directory_iterator(Dir)) {
        // Binary mode keeps the bytes as stored; text mode may translate line ends on some
        // platforms and replay a different input.
        std::ifstream In(Entry.path(), std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string Bytes((std::istreambuf_iterator<char>(In)),
                                std::istreambuf_iterator<char>());
        // EXPECT rather than ASSERT, so one failing input does not hide those after it.
        EXPECT_EQ(GetParam().Check(reinterpret_cast<const uint8_t*>(Bytes.data()), Bytes.size()),
                  "")
            << Entry.path();
        ++Count;
    }
    // An empty folder would otherwise pass with nothing checked; a missing one already fails, as
    // directory_iterator throws.
    EXPECT_GT(Count, 0) << Dir;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus, ::testing::ValuesIn(Targets),
                         [](const auto& Info) { return std::string(Info.param.Folder); });

TEST(FuzzCorpusFolders, EachHasAReplay) {
    std::set<std::string> Replayed;
    for (const TTarget& Target : Targets)
        Replayed.insert(Target.Folder);
    int Folders = 0;
    for (const auto& Entry : std::filesystem::directory_iterator(Corpus)) {
        if (!Entry.is_directory()) continue;
        ++Folders;
        EXPECT_EQ(Replayed.count(Entry.path().filename().string()), 1u)
            << Entry.path() << " has no replay here (add its target to Targets)";
    }
    // The loop finds folders without an entry; this finds the reverse. With 14 entries and 13
    // matching folders, each lookup succeeds but 13 differs from 14.
    EXPECT_EQ(Folders, static_cast<int>(Replayed.size()));
}

} // namespace
} // namespace tessarin
