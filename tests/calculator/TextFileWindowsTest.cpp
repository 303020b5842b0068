// Whole text files on Windows: the safe replacement through the Win32 file
// API, its names beyond the ASCII range and its messages (run under Wine).
#include "TempFolder.h"
#include "calculator/TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <windows.h>

namespace tessarin::test {
namespace {

namespace fs = std::filesystem;

// Saves and reads real files through SaveTextFile and ReadTextFile, then compares contents, entry
// counts and messages. ReadWhole joins the chunks into one string, and MessageOf turns a thrown
// EError into its text so that results can stand beside the expected ones in a table. Where a test
// calls Win32 itself, it takes the wide name from fs::path.
std::string ReadWhole(const std::string& Path) {
    std::string All;
    ReadTextFile(Path, [&](std::string_view Chunk) {
        All += Chunk;
        return true;
    });
    return All;
}

// Exceptions not derived from EError pass through. The text for success matches no expected
// message, so a call that wrongly succeeds shows up as a mismatch.
template <class F> std::string MessageOf(F&& Action) {
    try {
        Action();
    } catch (const EError& E) {
        return E.what();
    }
    return "(no error)";
}

TEST(TextFileWindows, ReplacesWholeAndLeavesNothingBeside) {
    TTempFolder Dir;
    const std::string F = Dir.Path("m.txt");
    const std::string Big(3 * TextFileChunk + 5, 'x');
    SaveTextFile(F, "1 2\r\n3 4\r\n");
    EXPECT_EQ(ReadWhole(F), "1 2\r\n3 4\r\n") << "bytes as given: no line ends changed";
    SaveTextFile(F, Big);
    EXPECT_EQ(ReadWhole(F), Big);
    // Going from over three chunks to nothing shows that no tail of the longer text survives.
    SaveTextFile(F, "");
    EXPECT_EQ(ReadWhole(F), "");
    EXPECT_EQ(Dir.Entries(), 1);
}

// The manifest makes UTF-8 the 8-bit code page in which the toolkit hands
// over file names.
TEST(TextFileWindows, NamesBeyondAsciiAreTheFilesWideNames) {
    ASSERT_EQ(::GetACP(), 65001u) << "the program's manifest sets UTF-8";
    TTempFolder Dir;
    const std::string Name = "Matrizen \xC3\xA4\xCE\xA9\xE2\x82\xAC.txt"; // "Matrizen äΩ€.txt"
    SaveTextFile(Dir.Path(Name), "5\n");
    // Looks the file up by its wide name, because reading back through the same narrow name would
    // also succeed if both calls decoded it wrongly.
    EXPECT_TRUE(fs::exists(fs::path(Dir.Path()) / fs::path(L"Matrizen \u00E4\u03A9\u20AC.txt")));
    EXPECT_EQ(ReadWhole(Dir.Path(Name)), "5\n");
}

TEST(TextFileWindows, RefusalsSayWhyAndKeepTheOldFile) {
    TTempFolder Dir;
    const std::string Locked = Dir.Path("locked.txt");
    WriteFile(Locked, "old");
    const std::wstring Wide = fs::path(Locked).wstring();
    // The attribute is cleared again at the end, since Windows does not delete a read-only file.
    ASSERT_TRUE(::SetFileAttributesW(Wide.c_str(), FILE_ATTRIBUTE_READONLY));
    fs::create_directory(Dir.Path("sub"));
    const std::string Missing = Dir.Path("no/such/folder.txt");

    // The calls run in order while the table is being built, so all saves and reads are over
    // before the first comparison. The case with the trailing slash expects the slash kept in the
    // message.
    const struct {
        std::string Got, Expected;
    } Cases[] = {
        {MessageOf([&] { SaveTextFile(Locked, "new"); }),
         "Cannot create file \"" + Locked + "\". Permission denied"},
        {MessageOf([&] { SaveTextFile(Dir.Path("sub"), "new"); }),
         "Cannot create file \"" + Dir.Path("sub") + "\". Is a directory"},
        {MessageOf([&] { SaveTextFile(Dir.Path("sub") + "/", "new"); }),
         "Cannot create file \"" + Dir.Path("sub") + "/\". Is a directory"},
        {MessageOf([&] { SaveTextFile(Missing, "new"); }),
         "Cannot create file \"" + Missing + "\". No such file or directory"},
        {MessageOf([&] { ReadWhole(Dir.Path("sub")); }),
         "Cannot open file \"" + Dir.Path("sub") + "\". Is a directory"},
        {MessageOf([&] { ReadWhole(Dir.Path("none.txt")); }),
         "Cannot open file \"" + Dir.Path("none.txt") + "\". No such file or directory"},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(C.Got, C.Expected);
    ::SetFileAttributesW(Wide.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(FileBytes(Locked), "old");
    EXPECT_EQ(Dir.Entries(), 2) << "no temporary file left";
}

// A file with two names is rewritten where it is: both names show the text.
TEST(TextFileWindows, AFileWithOtherNamesIsRewrittenInPlace) {
    TTempFolder Dir;
    WriteFile(Dir.Path("a.txt"), "old");
    // The new name comes first, the existing file second. Without the link the test would prove
    // nothing, so a failure ends it here.
    ASSERT_TRUE(::CreateHardLinkW(fs::path(Dir.Path("b.txt")).wstring().c_str(),
                                  fs::path(Dir.Path("a.txt")).wstring().c_str(), nullptr));
    SaveTextFile(Dir.Path("a.txt"), "new text");
    // Saved as a.txt but read as b.txt: a replacement by renaming would leave "old" under this
    // name.
    EXPECT_EQ(FileBytes(Dir.Path("b.txt")), "new text");
    EXPECT_EQ(Dir.Entries(), 2);
}

} // namespace
} // namespace tessarin::test
