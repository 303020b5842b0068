// A fresh folder in the temporary folder for one test, removed with
// everything in it.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>

namespace tessarin::test {

// Makes a randomly named directory when constructed, gives out paths inside it, and deletes the
// whole tree when destroyed. Copying is deleted because two owners would remove the same tree. The
// free functions beside it write and read whole files byte for byte, so tests can compare exact
// line ends.
class TTempFolder {
public:
    TTempFolder() {
        namespace fs = std::filesystem;
        std::random_device Random;
        for (int Attempt = 0; Attempt < 100; ++Attempt) {
            const fs::path P =
                fs::temp_directory_path() / ("tessarin-test-" + std::to_string(Random()));
            std::error_code Ec;
            // False means the name is taken or the call failed; either way another number is
            // drawn, so an existing folder is never adopted.
            if (fs::create_directory(P, Ec)) {
                FPath = P.generic_string();
                return;
            }
        }
        throw std::runtime_error("no temporary folder could be made");
    }
    ~TTempFolder() {
        namespace fs = std::filesystem;
        std::error_code Ec;
        // Tests lock folders; open them again so that everything can go.
        fs::permissions(FPath, fs::perms::owner_all, fs::perm_options::add, Ec);
        // The iterator yields a folder before descending into it, so access is opened in time.
        // Links are skipped because permissions would follow them to their targets.
        for (auto It = fs::recursive_directory_iterator(FPath, Ec);
             !Ec && It != fs::recursive_directory_iterator(); It.increment(Ec))
            if (It->is_directory(Ec) && !It->is_symlink(Ec))
                fs::permissions(It->path(), fs::perms::owner_all, fs::perm_options::add, Ec);
        fs::remove_all(FPath, Ec);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    std::string Path(const std::string& Name) const { return FPath + "/" + Name; }
    const std::string& Path() const { return FPath; }

    // Number of entries in the folder: shows a left-over temporary file.
    int Entries() const {
        int N = 0;
        for ([[maybe_unused]] auto& E : std::filesystem::directory_iterator(FPath))
            ++N;
        return N;
    }

private:
    std::string FPath;
};

inline void WriteFile(const std::string& Path, const std::string& Bytes) {
    std::ofstream(Path, std::ios::binary) << Bytes;
}

inline std::string FileBytes(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), {});
}

} // namespace tessarin::test
