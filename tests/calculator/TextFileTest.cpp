// Whole text files: reading in chunks and the safe replacement on export.
#include "calculator/TextFile.h"
#include "FileSizeLimit.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace tessarin::test {
namespace {

namespace fs = std::filesystem;

// Exercises ReadTextFile and SaveTextFile against real files on a POSIX system, each test in a
// TTempFolder of its own. Reading goes through a callback that receives the chunks and answers
// whether to go on. Saving is judged by the bytes, the permission bits and the number of folder
// entries afterwards, so a temporary file left behind shows as one entry too many. Failure tests
// compare the whole message, which carries the name exactly as the caller passed it.
mode_t ModeOf(const std::string& Path) {
    struct stat St;
    EXPECT_EQ(::stat(Path.c_str(), &St), 0);
    return St.st_mode & 07777;
}

// Largest is only ever raised, so the caller must set it to 0 first; null skips the measuring.
std::string ReadWhole(const std::string& Path, std::size_t* Largest = nullptr) {
    std::string All;
    ReadTextFile(Path, [&](std::string_view Chunk) {
        if (Largest) *Largest = std::max(*Largest, Chunk.size());
        All += Chunk;
        return true;
    });
    return All;
}

TEST(TextFileTest, ReadsEveryByteInBoundedChunks) {
    TTempFolder Dir;
    std::string Bytes;
    // Stops once the text is at least 17 bytes past three chunks. i = 0 adds "0", CR LF and a NUL
    // byte; i = 1 adds "1", a space and byte 1. A reader that changed line ends or stopped at NUL
    // would be caught.
    for (int i = 0; Bytes.size() < 3 * TextFileChunk + 17; ++i)
        Bytes += std::to_string(i) + (i % 7 ? " " : "\r\n") + char(i % 256);
    WriteFile(Dir.Path("big"), Bytes);
    std::size_t Largest = 0;
    EXPECT_EQ(ReadWhole(Dir.Path("big"), &Largest), Bytes);
    // Equality asks for more than a bound: at least one chunk must come full, and none may be
    // larger.
    EXPECT_EQ(Largest, TextFileChunk);

    WriteFile(Dir.Path("empty"), "");
    EXPECT_EQ(ReadWhole(Dir.Path("empty")), "");
}

TEST(TextFileTest, StopsWhenTheReaderHasEnough) {
    TTempFolder Dir;
    WriteFile(Dir.Path("f"), std::string(5 * TextFileChunk, 'x'));
    int Calls = 0;
    // The first call returns 1 < 2, true, and the second 2 < 2, false. The file holds five chunks,
    // so a reader that ignored the answer would push Calls past 2.
    ReadTextFile(Dir.Path("f"), [&](std::string_view) { return ++Calls < 2; });
    EXPECT_EQ(Calls, 2);
}

// A file that another program is still writing: the import reads what the
// file held when it was opened, and so comes to an end.
TEST(TextFileTest, ReadsNoMoreThanTheFileHeldWhenOpened) {
    TTempFolder Dir;
    // The five bytes past two chunks matter: a last read that asked for a full chunk would pick up
    // appended '2's.
    const std::string Bytes(2 * TextFileChunk + 5, '1');
    WriteFile(Dir.Path("growing"), Bytes);
    std::string All;
    int Appended = 0; // a writer that keeps going for a while
    ReadTextFile(Dir.Path("growing"), [&](std::string_view Chunk) {
        // Appends from inside the callback, while the file is being read. The stream is a
        // temporary, so its bytes are written out before the next read. The limit of 49 appends
        // lets a reader that chases the growing end finish and fail instead of running forever.
        if (++Appended < 50)
            std::ofstream(Dir.Path("growing"), std::ios::binary | std::ios::app)
                << std::string(TextFileChunk, '2');
        All += Chunk;
        return true;
    });
    EXPECT_EQ(All, Bytes);
}

TEST(TextFileTest, OpenFailuresNameTheFileAndTheReason) {
    TTempFolder Dir;
    // The folder itself and a device are refused as well as a missing name, so only opening
    // without an error is not enough.
    const struct {
        std::string Name;
        std::string Reason;
    } Cases[] = {
        {Dir.Path("missing.txt"), "No such file or directory"},
        {Dir.Path(""), "Is a directory"},
        {"/dev/null", "Invalid argument"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        try {
            ReadWhole(C.Name);
            // Reached only when nothing was thrown; without it a wrongly successful read would
            // pass unnoticed.
            ADD_FAILURE() << C.Name;
        } catch (const EFOpenError& E) {
            EXPECT_STREQ(E.what(), ("Cannot open file \"" + C.Name + "\". " + C.Reason).c_str());
        }
    }
}

TEST(TextFileTest, SaveCreatesOrReplacesTheWholeFile) {
    TTempFolder Dir;
    const std::string Target = Dir.Path("m.txt");
    SaveTextFile(Target, "1 3\r\n2 4\r\n");
    EXPECT_EQ(FileBytes(Target), "1 3\r\n2 4\r\n");
    // umask can be read only by setting it, so it is set to 0 and put back at once. A mask of 022
    // makes the expected mode 0644.
    const mode_t Umask = ::umask(0);
    ::umask(Umask);
    EXPECT_EQ(ModeOf(Target), 0666 & ~Umask);

    ::chmod(Target.c_str(), 0640);
    // Replacing must carry over the old file's 0640, not give it the mode of a newly created file.
    SaveTextFile(Target, "5\r\n");
    EXPECT_EQ(FileBytes(Target), "5\r\n");
    EXPECT_EQ(ModeOf(Target), 0640u);
    EXPECT_EQ(Dir.Entries(), 1);
}

TEST(TextFileTest, SaveThroughALinkReplacesTheFileItNames) {
    TTempFolder Dir;
    fs::create_directory(Dir.Path("real"));
    WriteFile(Dir.Path("real/data.txt"), "old");
    // A relative link target counts from the link's own folder, not from the working directory.
    fs::create_symlink("real/data.txt", Dir.Path("link.txt"));
    fs::create_symlink(Dir.Path("link.txt"), Dir.Path("link2.txt")); // a chain, absolute
    SaveTextFile(Dir.Path("link2.txt"), "new");
    EXPECT_TRUE(fs::is_symlink(Dir.Path("link.txt")));
    EXPECT_TRUE(fs::is_symlink(Dir.Path("link2.txt")));
    EXPECT_EQ(FileBytes(Dir.Path("real/data.txt")), "new");
    EXPECT_EQ(Dir.Entries(), 3);
    // Only data.txt may be here: a temporary made beside the real file must be gone too.
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir.Path("real")), {}), 1);
}

// Every refusal names the file as given and leaves the folder as it was.
TEST(TextFileTest, SaveRefusalsChangeNothing) {
    TTempFolder Dir;
    fs::create_directory(Dir.Path("folder"));
    fs::create_directory(Dir.Path("locked"));
    // Written before the folder becomes 0555, since no name can be added afterwards. The
    // permission cases need an ordinary user, because root is not held back by mode bits.
    WriteFile(Dir.Path("locked/old.txt"), "old");
    ::chmod(Dir.Path("locked").c_str(), 0555);
    WriteFile(Dir.Path("readonly.txt"), "old");
    ::chmod(Dir.Path("readonly.txt").c_str(), 0444);
    fs::create_symlink("loop2", Dir.Path("loop1"));
    fs::create_symlink("loop1", Dir.Path("loop2"));
    // readonly.txt is refused for its own mode, although its folder would allow a rename over it.
    // locked/old.txt is refused for its folder, which takes no new names.
    const struct {
        std::string Name;
        std::string Reason;
    } Cases[] = {
        {Dir.Path("nowhere/m.txt"), "No such file or directory"},
        {Dir.Path("folder"), "Is a directory"},
        {Dir.Path("folder/"), "Is a directory"},
        {Dir.Path("readonly.txt"), "Permission denied"},
        {Dir.Path("locked/old.txt"), "Permission denied"},
        {Dir.Path("locked/new.txt"), "Permission denied"},
        {Dir.Path("readonly.txt/x"), "Not a directory"},
        {Dir.Path("loop1"), "Too many levels of symbolic links"},
        {Dir.Path("loop1/m.txt"), "Too many levels of symbolic links"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        try {
            SaveTextFile(C.Name, "1\r\n");
            ADD_FAILURE();
        } catch (const EFCreateError& E) {
            EXPECT_STREQ(E.what(), ("Cannot create file \"" + C.Name + "\". " + C.Reason).c_str());
        }
    }
    EXPECT_EQ(FileBytes(Dir.Path("readonly.txt")), "old");
    EXPECT_EQ(FileBytes(Dir.Path("locked/old.txt")), "old");
    // folder, locked, readonly.txt, loop1 and loop2.
    EXPECT_EQ(Dir.Entries(), 5);
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir.Path("locked")), {}), 1);
}

TEST(TextFileTest, FailedWriteKeepsTheOldFileAndLeavesNoTrace) {
    TTempFolder Dir;
    const std::string Target = Dir.Path("m.txt");
    WriteFile(Target, "the user's data\r\n");
    try {
        // Limit lives only inside the try block, so it is destroyed before the handler and the
        // later checks run.
        TFileSizeLimit Limit(64);
        SaveTextFile(Target, std::string(100000, '7'));
        ADD_FAILURE();
    } catch (const EWriteError& E) {
        EXPECT_STREQ(E.what(), "Stream write error");
        // The default message is a fixed text, so the system's reason is available only through
        // Error().
        EXPECT_EQ(E.Error(), EFBIG);
    }
    // Told with its reason, as the saves other than Export Text tell it.
    try {
        TFileSizeLimit Limit(64);
        SaveTextFile(Target, std::string(100000, '7'), TWriteFailure::WithReason);
        ADD_FAILURE();
    } catch (const EFWriteError& E) {
        EXPECT_EQ(E.what(), "Cannot write file \"" + Target + "\". File too large");
    }
    EXPECT_EQ(FileBytes(Target), "the user's data\r\n");
    EXPECT_EQ(Dir.Entries(), 1);
}

TEST(TextFileTest, SaveTakesTheLongestLegalNames) {
    TTempFolder Dir;
    // 255 bytes is the longest name on the usual Linux file systems, so a temporary called after
    // the target plus a suffix would not fit.
    for (const std::size_t Length : {238u, 255u}) {
        SCOPED_TRACE(Length);
        const std::string Target = Dir.Path(std::string(Length, 'n'));
        SaveTextFile(Target, "1\r\n");
        SaveTextFile(Target, "2\r\n"); // replacing, too
        EXPECT_EQ(FileBytes(Target), "2\r\n");
    }
    EXPECT_EQ(Dir.Entries(), 2);
}

// Files that happen to have the names a temporary could take are someone
// else's: an export that finds every name taken fails and deletes none.
TEST(TextFileTest, SaveNeverRemovesAFileItDidNotMake) {
    TTempFolder Dir;
    const std::string Target = Dir.Path("m.txt");
    WriteFile(Target, "old");
    // Takes every name from attempt 0 to the last, which works because TemporaryName gives the
    // same name for the same attempt here and in the save.
    for (unsigned Attempt = 0; Attempt < detail::TemporaryAttempts; ++Attempt)
        WriteFile(Dir.Path(detail::TemporaryName(Attempt)), "another program's file");
    try {
        SaveTextFile(Target, "new");
        ADD_FAILURE();
    } catch (const EFCreateError& E) {
        EXPECT_STREQ(E.what(), ("Cannot create file \"" + Target + "\". File exists").c_str());
    }
    EXPECT_EQ(FileBytes(Target), "old");
    EXPECT_EQ(Dir.Entries(), int(detail::TemporaryAttempts) + 1);
}

// A file with several names (hard links) is rewritten where it is, so every
// name shows the new text; when the rewrite fails, the old text comes back.
TEST(TextFileTest, SaveKeepsHardLinksTogether) {
    TTempFolder Dir;
    const std::string Target = Dir.Path("m.txt"), Other = Dir.Path("other.txt");
    WriteFile(Target, "the user's data\r\n");
    ASSERT_EQ(::link(Target.c_str(), Other.c_str()), 0);
    ::chmod(Target.c_str(), 0640);

    SaveTextFile(Target, "1 3\r\n2 4\r\n");
    EXPECT_EQ(FileBytes(Other), "1 3\r\n2 4\r\n");
    EXPECT_EQ(ModeOf(Other), 0640u);
    EXPECT_EQ(Dir.Entries(), 2);

    try {
        TFileSizeLimit Limit(64);
        // Saves through the other name this time. The old text is 10 bytes, so it can be put back
        // even while the limit of 64 still holds.
        SaveTextFile(Other, std::string(100000, '7'));
        ADD_FAILURE();
    } catch (const EWriteError& E) {
        EXPECT_STREQ(E.what(), "Stream write error");
    }
    EXPECT_EQ(FileBytes(Target), "1 3\r\n2 4\r\n");
    EXPECT_EQ(FileBytes(Other), "1 3\r\n2 4\r\n");
    EXPECT_EQ(Dir.Entries(), 2);
}

} // namespace
} // namespace tessarin::test
