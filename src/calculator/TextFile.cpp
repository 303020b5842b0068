#include "calculator/TextFile.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessarin {

namespace {

std::string Reason(int Error) {
    return std::strerror(Error);
}

[[noreturn]] void RaiseOpen(const std::string& FileName, int Error) {
    throw EFOpenError("Cannot open file \"" + FileName + "\". " + Reason(Error));
}

[[noreturn]] void RaiseCreate(const std::string& FileName, int Error) {
    throw EFCreateError("Cannot create file \"" + FileName + "\". " + Reason(Error));
}

// Closes the descriptor on every path.
class TFd {
public:
    explicit TFd(int Fd) : FFd(Fd) {}
    ~TFd() {
        if (FFd >= 0) ::close(FFd);
    }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int Get() const { return FFd; }

private:
    int FFd;
};

// The file a chain of symbolic links ends at, so that Export replaces that
// file and leaves the links alone. A loop is left for the open to report.
//   "/a/link" -> "/a/target.txt" where link holds "target.txt"
std::string FollowLinks(std::string Path) {
    for (int Hop = 0; Hop < 40; ++Hop) {
        struct stat St;
        if (::lstat(Path.c_str(), &St) != 0 || !S_ISLNK(St.st_mode)) return Path;
        std::vector<char> Buffer(static_cast<std::size_t>(St.st_size > 0 ? St.st_size : 255) + 1);
        const ssize_t N = ::readlink(Path.c_str(), Buffer.data(), Buffer.size());
        if (N < 0 || static_cast<std::size_t>(N) >= Buffer.size()) return Path;
        const std::string Link(Buffer.data(), static_cast<std::size_t>(N));
        if (!Link.empty() && Link[0] == '/')
            Path = Link;
        else
            Path = Path.substr(0, Path.rfind('/') + 1) + Link; // npos + 1 == 0
    }
    return Path;
}

// The folder part of a path, "." when it has none.
//   "/tmp/a.txt" -> "/tmp";  "/a.txt" -> "/";  "a.txt" -> "."
std::string FolderOf(const std::string& Path) {
    const std::size_t Slash = Path.rfind('/');
    if (Slash == std::string::npos) return ".";
    return Slash == 0 ? "/" : Path.substr(0, Slash);
}

constexpr mode_t AnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;

// The errno that forbids writing into Path, or 0. No write bit at all counts
// as forbidden for root too, so that a read-only file or folder is refused
// the same way whoever runs the program.
int WriteRefusal(const std::string& Path, const struct stat& St) {
    if ((St.st_mode & AnyWriteBit) == 0) return EACCES;
    if (::access(Path.c_str(), W_OK) != 0) return errno;
    return 0;
}

// The new file beside the target; removed unless it has taken the target's
// place.
class TTempFile {
public:
    TTempFile(const std::string& Target, mode_t Mode) {
        const std::string Folder = FolderOf(Target);
        const std::string Base = Target.substr(Target.rfind('/') + 1);
        for (unsigned Attempt = 0; Attempt < 100; ++Attempt) {
            FPath = (Folder == "/" ? "" : Folder) + "/." + Base + ".tessarin-" +
                    std::to_string(::getpid()) + "-" + std::to_string(Attempt);
            FFd = ::open(FPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, Mode);
            if (FFd >= 0 || errno != EEXIST) break;
        }
    }
    ~TTempFile() {
        if (FFd >= 0) ::close(FFd);
        if (!FPlaced) ::unlink(FPath.c_str());
    }
    TTempFile(const TTempFile&) = delete;
    TTempFile& operator=(const TTempFile&) = delete;

    int Fd() const { return FFd; }
    const std::string& Path() const { return FPath; }
    bool Close() {
        const int Fd = FFd;
        FFd = -1;
        return ::close(Fd) == 0;
    }
    void Placed() { FPlaced = true; }

private:
    std::string FPath;
    int FFd = -1;
    bool FPlaced = false;
};

bool WriteAll(int Fd, std::string_view Text) {
    while (!Text.empty()) {
        const ssize_t N = ::write(Fd, Text.data(), Text.size());
        if (N < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        Text.remove_prefix(static_cast<std::size_t>(N));
    }
    return true;
}

void SyncFolder(const std::string& Folder) {
    const int Fd = ::open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Fd < 0) return;
    ::fsync(Fd); // best effort: the new file itself is already on the disk
    ::close(Fd);
}

} // namespace

void ReadTextFile(const std::string& FileName,
                  const std::function<bool(std::string_view Chunk)>& OnChunk) {
    // Non-blocking so that a pipe without a writer cannot hold the open; it is
    // refused below in any case.
    TFd File(::open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (File.Get() < 0) RaiseOpen(FileName, errno);
    struct stat St;
    if (::fstat(File.Get(), &St) != 0) RaiseOpen(FileName, errno);
    if (S_ISDIR(St.st_mode)) RaiseOpen(FileName, EISDIR);
    if (!S_ISREG(St.st_mode)) RaiseOpen(FileName, EINVAL);

    std::vector<char> Buffer(TextFileChunk);
    for (;;) {
        const ssize_t N = ::read(File.Get(), Buffer.data(), Buffer.size());
        if (N < 0) {
            if (errno == EINTR) continue;
            throw EReadError();
        }
        if (N == 0 || !OnChunk(std::string_view(Buffer.data(), static_cast<std::size_t>(N))))
            return;
    }
}

void SaveTextFile(const std::string& FileName, std::string_view Text) {
    const std::string Target = FollowLinks(FileName);
    if (Target.empty() || Target.back() == '/') RaiseCreate(FileName, EISDIR);

    struct stat Old;
    const bool Exists = ::lstat(Target.c_str(), &Old) == 0;
    if (!Exists && errno != ENOENT) RaiseCreate(FileName, errno);
    if (Exists) {
        if (S_ISDIR(Old.st_mode)) RaiseCreate(FileName, EISDIR);
        if (!S_ISREG(Old.st_mode)) RaiseCreate(FileName, EINVAL);
        if (const int Refusal = WriteRefusal(Target, Old)) RaiseCreate(FileName, Refusal);
    }

    const std::string Folder = FolderOf(Target);
    struct stat FolderSt;
    if (::stat(Folder.c_str(), &FolderSt) != 0) RaiseCreate(FileName, errno);
    if (const int Refusal = WriteRefusal(Folder, FolderSt)) RaiseCreate(FileName, Refusal);

    // A new file gets the usual 0666 less the umask; a replaced one gets the
    // old file's bits once it is ours alone.
    TTempFile Temp(Target, Exists ? S_IRUSR | S_IWUSR : 0666);
    if (Temp.Fd() < 0) RaiseCreate(FileName, errno);
    if (Exists) {
        if (::fchown(Temp.Fd(), Old.st_uid, Old.st_gid) != 0) {
            // Not allowed for other users' files: the new file stays ours.
        }
        ::fchmod(Temp.Fd(), Old.st_mode & 07777);
    }

    if (!WriteAll(Temp.Fd(), Text) || ::fsync(Temp.Fd()) != 0 || !Temp.Close()) throw EWriteError();
    if (::rename(Temp.Path().c_str(), Target.c_str()) != 0) RaiseCreate(FileName, errno);
    Temp.Placed();
    SyncFolder(Folder);
}

} // namespace tessarin
