#include "calculator/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessarin {

namespace {

std::string Reason(int Error) {
    return SystemErrorText(Error);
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

// The signals a failing write raises: SIGXFSZ at the file size limit,
// SIGPIPE where no one reads. Their default action ends the program, the
// user's matrices with it; held back while an export writes, they leave the
// write failing with an error code instead. One raised meanwhile is taken
// back before they are let through again.
class TWriteSignalsHeld {
public:
    TWriteSignalsHeld() {
        sigemptyset(&FHeld);
        sigaddset(&FHeld, SIGXFSZ);
        sigaddset(&FHeld, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &FHeld, &FBefore);
    }
    ~TWriteSignalsHeld() {
        sigset_t Pending;
        sigpending(&Pending);
        for (const int Signal : {SIGXFSZ, SIGPIPE}) {
            if (!sigismember(&Pending, Signal) || sigismember(&FBefore, Signal)) continue;
            sigset_t One;
            sigemptyset(&One);
            sigaddset(&One, Signal);
            const timespec Now{0, 0};
            sigtimedwait(&One, nullptr, &Now);
        }
        pthread_sigmask(SIG_SETMASK, &FBefore, nullptr);
    }
    TWriteSignalsHeld(const TWriteSignalsHeld&) = delete;
    TWriteSignalsHeld& operator=(const TWriteSignalsHeld&) = delete;

private:
    sigset_t FHeld, FBefore;
};

constexpr int MaxLinkHops = 40;

// The file a chain of symbolic links ends at, so that Export replaces that
// file and leaves the links alone. A chain longer than the system follows is
// a loop: Error becomes ELOOP.
//   "/a/link" -> "/a/target.txt" where link holds "target.txt"
std::string FollowLinks(std::string Path, int& Error) {
    Error = 0;
    for (int Hop = 0; Hop <= MaxLinkHops; ++Hop) {
        struct stat St;
        if (::lstat(Path.c_str(), &St) != 0 || !S_ISLNK(St.st_mode)) return Path;
        if (Hop == MaxLinkHops) break;
        std::vector<char> Buffer(static_cast<std::size_t>(St.st_size > 0 ? St.st_size : 255) + 1);
        const ssize_t N = ::readlink(Path.c_str(), Buffer.data(), Buffer.size());
        if (N < 0 || static_cast<std::size_t>(N) >= Buffer.size()) return Path;
        const std::string Link(Buffer.data(), static_cast<std::size_t>(N));
        if (!Link.empty() && Link[0] == '/') {
            Path = Link;
        } else {
            Path.erase(Path.rfind('/') + 1); // npos + 1 == 0: all of it
            Path += Link;
        }
    }
    Error = ELOOP;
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

// A new file in a folder, unnamed (O_TMPFILE) where the file system allows
// it, so that nothing is left behind if the program is killed while writing;
// it gets one of the short temporary names only when it is complete. Where
// unnamed files are not supported it has such a name from the start. Only a
// name this object made is ever removed, and only unless Keep was called.
class TTempFile {
public:
    // Fd() < 0 and errno set when no file could be made.
    TTempFile(const std::string& Folder, mode_t Mode) : FFolder(Folder) {
        FFd = ::open(Folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, Mode);
        if (FFd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR)) return;
        for (unsigned Attempt = 0; Attempt < detail::TemporaryAttempts; ++Attempt) {
            const std::string Path = PathOf(Attempt);
            FFd = ::open(Path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, Mode);
            if (FFd >= 0) {
                FMade = Path;
                return;
            }
            if (errno != EEXIST) return;
        }
    }
    ~TTempFile() {
        if (FFd >= 0) ::close(FFd);
        if (!FMade.empty() && !FKept) ::unlink(FMade.c_str());
    }
    TTempFile(const TTempFile&) = delete;
    TTempFile& operator=(const TTempFile&) = delete;

    int Fd() const { return FFd; }
    // Gives an unnamed file a free temporary name; false with errno set when
    // that fails (every name taken: EEXIST).
    bool Name() {
        if (!FMade.empty()) return true;
        const std::string Self = "/proc/self/fd/" + std::to_string(FFd);
        for (unsigned Attempt = 0; Attempt < detail::TemporaryAttempts; ++Attempt) {
            const std::string Path = PathOf(Attempt);
            int Linked =
                ::linkat(AT_FDCWD, Self.c_str(), AT_FDCWD, Path.c_str(), AT_SYMLINK_FOLLOW);
            if (Linked != 0 && errno == ENOENT) // no /proc: the privileged way
                Linked = ::linkat(FFd, "", AT_FDCWD, Path.c_str(), AT_EMPTY_PATH);
            if (Linked == 0) {
                FMade = Path;
                return true;
            }
            if (errno != EEXIST) return false;
        }
        return false;
    }
    // The name (after Name()).
    const std::string& Path() const { return FMade; }
    bool Close() {
        const int Fd = FFd;
        FFd = -1;
        return ::close(Fd) == 0;
    }
    void Keep() { FKept = true; }

private:
    std::string PathOf(unsigned Attempt) const {
        return (FFolder == "/" ? "" : FFolder) + "/" + detail::TemporaryName(Attempt);
    }

    std::string FFolder;
    std::string FMade; // the name this object gave the file
    int FFd = -1;
    bool FKept = false;
};

bool WriteAllAt(int Fd, std::string_view Text, off_t At) {
    while (!Text.empty()) {
        const ssize_t N = ::pwrite(Fd, Text.data(), Text.size(), At);
        if (N < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        Text.remove_prefix(static_cast<std::size_t>(N));
        At += N;
    }
    return true;
}

// Makes To hold exactly what From holds, and flushes it to the disk.
bool CopyWhole(int From, int To) {
    if (::ftruncate(To, 0) != 0) return false;
    std::vector<char> Buffer(TextFileChunk);
    for (off_t At = 0;;) {
        const ssize_t N = ::pread(From, Buffer.data(), Buffer.size(), At);
        if (N < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (N == 0) break;
        if (!WriteAllAt(To, std::string_view(Buffer.data(), std::size_t(N)), At)) return false;
        At += N;
    }
    return ::fsync(To) == 0;
}

void SyncFolder(const std::string& Folder) {
    const int Fd = ::open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Fd < 0) return;
    ::fsync(Fd); // best effort: the new file itself is already on the disk
    ::close(Fd);
}

// A new file takes the target's place: the target is whole, old or new,
// whatever happens.
void Replace(const std::string& FileName, const std::string& Target, const std::string& Folder,
             const struct stat* Old, std::string_view Text) {
    // A new file gets the usual 0666 less the umask; a replaced one gets the
    // old file's bits once it is ours alone.
    TTempFile Temp(Folder, Old ? S_IRUSR | S_IWUSR : 0666);
    if (Temp.Fd() < 0) RaiseCreate(FileName, errno);
    if (Old) {
        if (::fchown(Temp.Fd(), Old->st_uid, Old->st_gid) != 0) {
            // Not allowed for other users' files: the new file stays ours.
        }
        ::fchmod(Temp.Fd(), Old->st_mode & 07777);
    }
    if (!WriteAllAt(Temp.Fd(), Text, 0) || ::fsync(Temp.Fd()) != 0) throw EWriteError(errno);
    if (!Temp.Name()) RaiseCreate(FileName, errno);
    if (!Temp.Close()) throw EWriteError(errno);
    if (::rename(Temp.Path().c_str(), Target.c_str()) != 0) RaiseCreate(FileName, errno);
    Temp.Keep();
    SyncFolder(Folder);
}

// A file with other names (hard links) is rewritten where it is, so that all
// its names show the new text. Its old text is first saved beside it under a
// temporary name, and written back if the rewrite fails; should that fail
// too, the saved copy stays.
void RewriteInPlace(const std::string& FileName, const std::string& Target,
                    const std::string& Folder, std::string_view Text) {
    TFd File(::open(Target.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (File.Get() < 0) RaiseCreate(FileName, errno);
    TTempFile Saved(Folder, S_IRUSR | S_IWUSR);
    if (Saved.Fd() < 0) RaiseCreate(FileName, errno);
    if (!CopyWhole(File.Get(), Saved.Fd())) throw EWriteError(errno);
    if (!Saved.Name()) RaiseCreate(FileName, errno);
    SyncFolder(Folder);

    if (::ftruncate(File.Get(), 0) == 0 && WriteAllAt(File.Get(), Text, 0) &&
        ::fsync(File.Get()) == 0)
        return; // the saved copy goes
    const int Error = errno;
    if (!CopyWhole(Saved.Fd(), File.Get())) Saved.Keep();
    throw EWriteError(Error);
}

} // namespace

std::string detail::TemporaryName(unsigned Attempt) {
    return ".tessarin-" + std::to_string(::getpid()) + "-" + std::to_string(Attempt);
}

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

    // What the file held when it was opened: one still being written ends
    // there.
    off_t Left = St.st_size;
    std::vector<char> Buffer(TextFileChunk);
    while (Left > 0) {
        const ssize_t N = ::read(File.Get(), Buffer.data(),
                                 std::size_t(std::min<off_t>(Left, off_t(Buffer.size()))));
        if (N < 0) {
            if (errno == EINTR) continue;
            throw EReadError();
        }
        if (N == 0 || !OnChunk(std::string_view(Buffer.data(), static_cast<std::size_t>(N))))
            return;
        Left -= N;
    }
}

TByteSource TextFileBytes(const std::string& FileName) {
    return [FileName](const TChunkTaker& Take) { ReadTextFile(FileName, Take); };
}

void SaveTextFile(const std::string& FileName, std::string_view Text, TWriteFailure Told) {
    int LinkError = 0;
    const std::string Target = FollowLinks(FileName, LinkError);
    if (LinkError != 0) RaiseCreate(FileName, LinkError);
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

    TWriteSignalsHeld Held;
    try {
        if (Exists && Old.st_nlink > 1)
            RewriteInPlace(FileName, Target, Folder, Text);
        else
            Replace(FileName, Target, Folder, Exists ? &Old : nullptr, Text);
    } catch (const EWriteError& E) {
        if (Told == TWriteFailure::StreamError) throw;
        throw EFWriteError("Cannot write file \"" + FileName + "\". " +
                           Reason(E.Error() != 0 ? E.Error() : EIO));
    }
}

} // namespace tessarin
