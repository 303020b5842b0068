// TextFile.h on Windows: the same promises through the Win32 file API.
//
// File names arrive in the 8-bit code page the toolkit encodes them in (the
// process's ANSI code page, UTF-8 where the program's manifest asks for it)
// and are used as UTF-16 names, so that every name the file dialog offers
// can be opened. Messages use the same words as on other systems: an error
// of the file system is told in its C library text where there is one
// ("No such file or directory"), else in Windows' own words.
#include "calculator/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include <windows.h>

namespace tessarin {

namespace {

// Windows' errors with a C library counterpart, so that a message reads the
// same on every system.
struct TErrorWord {
    DWORD Windows;
    int Errno;
};
constexpr TErrorWord ErrorWords[] = {{ERROR_FILE_NOT_FOUND, ENOENT},
                                     {ERROR_PATH_NOT_FOUND, ENOENT},
                                     {ERROR_INVALID_DRIVE, ENOENT},
                                     {ERROR_BAD_NETPATH, ENOENT},
                                     {ERROR_ACCESS_DENIED, EACCES},
                                     {ERROR_WRITE_PROTECT, EROFS},
                                     {ERROR_DISK_FULL, ENOSPC},
                                     {ERROR_HANDLE_DISK_FULL, ENOSPC},
                                     {ERROR_INVALID_NAME, EINVAL},
                                     {ERROR_DIRECTORY, ENOTDIR},
                                     {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
                                     {ERROR_FILE_EXISTS, EEXIST},
                                     {ERROR_ALREADY_EXISTS, EEXIST},
                                     {ERROR_TOO_MANY_OPEN_FILES, EMFILE}};

// Windows' own text for an error with no C library word.
std::string WindowsErrorText(DWORD Error) {
    wchar_t* Text = nullptr;
    const DWORD N = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, Error, 0, reinterpret_cast<wchar_t*>(&Text), 0, nullptr);
    std::string Result;
    if (N > 0) {
        const int Bytes =
            ::WideCharToMultiByte(CP_UTF8, 0, Text, int(N), nullptr, 0, nullptr, nullptr);
        Result.resize(std::size_t(Bytes));
        ::WideCharToMultiByte(CP_UTF8, 0, Text, int(N), Result.data(), Bytes, nullptr, nullptr);
    }
    ::LocalFree(Text);
    // Windows ends its texts with a full stop and a line break.
    while (!Result.empty() && (Result.back() == '\n' || Result.back() == '\r' ||
                               Result.back() == ' ' || Result.back() == '.'))
        Result.pop_back();
    return Result.empty() ? "Windows error " + std::to_string(Error) : Result;
}

// The C library's error for a Windows one, 0 when there is none.
int ErrnoOf(DWORD Error) {
    for (const TErrorWord& W : ErrorWords)
        if (W.Windows == Error) return W.Errno;
    return 0;
}

std::string Reason(DWORD Error) {
    const int Errno = ErrnoOf(Error);
    return Errno != 0 ? SystemErrorText(Errno) : WindowsErrorText(Error);
}

// A write that failed part-way, with Windows' reason.
class EWindowsWriteError : public EWriteError {
public:
    explicit EWindowsWriteError(DWORD Error) : EWriteError(ErrnoOf(Error)), FWindows(Error) {}
    [[nodiscard]] DWORD Windows() const { return FWindows; }

private:
    DWORD FWindows;
};

[[noreturn]] void RaiseWrite() {
    throw EWindowsWriteError(::GetLastError());
}

// The Windows errors of a reason given in C library terms.
constexpr DWORD IsAFolder = 0xE0000001; // no Windows error says it
std::string ReasonOf(DWORD Error) {
    return Error == IsAFolder ? SystemErrorText(EISDIR) : Reason(Error);
}

[[noreturn]] void RaiseOpen(const std::string& FileName, DWORD Error) {
    throw EFOpenError("Cannot open file \"" + FileName + "\". " + ReasonOf(Error));
}

[[noreturn]] void RaiseCreate(const std::string& FileName, DWORD Error) {
    throw EFCreateError("Cannot create file \"" + FileName + "\". " + ReasonOf(Error));
}

// The name as Windows takes it; an 8-bit name that is not text in the code
// page cannot name a file.
std::wstring WideName(const std::string& Name) {
    if (Name.empty()) return {};
    const int N = ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, Name.data(), int(Name.size()),
                                        nullptr, 0);
    if (N <= 0) return {};
    std::wstring Wide(std::size_t(N), L'\0');
    ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, Name.data(), int(Name.size()), Wide.data(),
                          N);
    return Wide;
}

bool IsSeparator(wchar_t C) {
    return C == L'\\' || C == L'/';
}

// The folder part of a path, "." when it has none.
//   "C:\\a\\b.txt" -> "C:\\a";  "C:\\b.txt" -> "C:\\";  "b.txt" -> "."
std::wstring FolderOf(const std::wstring& Path) {
    const std::size_t Slash = Path.find_last_of(L"\\/");
    const std::size_t Colon = Path.find(L':');
    if (Slash == std::wstring::npos)
        return Colon == std::wstring::npos ? L"." : Path.substr(0, Colon + 1);
    const bool Root = Slash == 0 || (Colon != std::wstring::npos && Slash == Colon + 1);
    return Path.substr(0, Root ? Slash + 1 : Slash);
}

// Closes the handle on every path.
class THandle {
public:
    explicit THandle(HANDLE H = INVALID_HANDLE_VALUE) : FHandle(H) {}
    ~THandle() { Close(); }
    THandle(const THandle&) = delete;
    THandle& operator=(const THandle&) = delete;
    HANDLE Get() const { return FHandle; }
    bool Valid() const { return FHandle != INVALID_HANDLE_VALUE; }
    bool Close() {
        const HANDLE H = FHandle;
        FHandle = INVALID_HANDLE_VALUE;
        return H == INVALID_HANDLE_VALUE || ::CloseHandle(H) != 0;
    }

private:
    HANDLE FHandle;
};

bool WriteAll(HANDLE File, std::string_view Text) {
    while (!Text.empty()) {
        const DWORD Piece = DWORD(std::min<std::size_t>(Text.size(), 1u << 30));
        DWORD Written = 0;
        if (!::WriteFile(File, Text.data(), Piece, &Written, nullptr) || Written == 0) return false;
        Text.remove_prefix(Written);
    }
    return true;
}

bool Rewind(HANDLE File) {
    LARGE_INTEGER Zero{};
    return ::SetFilePointerEx(File, Zero, nullptr, FILE_BEGIN) != 0;
}

// Makes To hold exactly what From holds, and flushes it to the disk.
bool CopyWhole(HANDLE From, HANDLE To) {
    if (!Rewind(From) || !Rewind(To) || !::SetEndOfFile(To)) return false;
    std::vector<char> Buffer(TextFileChunk);
    for (;;) {
        DWORD Read = 0;
        if (!::ReadFile(From, Buffer.data(), DWORD(Buffer.size()), &Read, nullptr)) return false;
        if (Read == 0) break;
        if (!WriteAll(To, std::string_view(Buffer.data(), Read))) return false;
    }
    return ::FlushFileBuffers(To) != 0;
}

// A new file under one of the short temporary names in a folder; it is
// removed again unless Keep was called.
class TTempFile {
public:
    // Valid() false and Error() set when no file could be made.
    explicit TTempFile(const std::wstring& Folder) {
        const std::wstring Prefix =
            Folder == L"." ? std::wstring() : Folder + (IsSeparator(Folder.back()) ? L"" : L"\\");
        for (unsigned Attempt = 0; Attempt < detail::TemporaryAttempts; ++Attempt) {
            const std::string Name = detail::TemporaryName(Attempt);
            const std::wstring Path = Prefix + std::wstring(Name.begin(), Name.end());
            FFile = ::CreateFileW(Path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                  CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (FFile != INVALID_HANDLE_VALUE) {
                FPath = Path;
                return;
            }
            FError = ::GetLastError();
            if (FError != ERROR_FILE_EXISTS && FError != ERROR_ALREADY_EXISTS) return;
        }
    }
    ~TTempFile() {
        Close();
        if (!FPath.empty() && !FKept) ::DeleteFileW(FPath.c_str());
    }
    TTempFile(const TTempFile&) = delete;
    TTempFile& operator=(const TTempFile&) = delete;

    bool Valid() const { return FFile != INVALID_HANDLE_VALUE; }
    DWORD Error() const { return FError; }
    HANDLE Get() const { return FFile; }
    const std::wstring& Path() const { return FPath; }
    bool Close() {
        const HANDLE H = FFile;
        FFile = INVALID_HANDLE_VALUE;
        return H == INVALID_HANDLE_VALUE || ::CloseHandle(H) != 0;
    }
    void Keep() { FKept = true; }

private:
    HANDLE FFile = INVALID_HANDLE_VALUE;
    std::wstring FPath;
    DWORD FError = 0;
    bool FKept = false;
};

// The file a target name ends at after symbolic links and junctions, so
// that Export replaces that file and leaves the links alone; Links gets its
// number of names.
std::wstring FinalPath(const std::wstring& Target, DWORD& Links, DWORD& Error) {
    THandle File(::CreateFileW(Target.c_str(), FILE_READ_ATTRIBUTES,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    Error = 0;
    Links = 1;
    if (!File.Valid()) {
        Error = ::GetLastError();
        return Target;
    }
    BY_HANDLE_FILE_INFORMATION Info;
    if (::GetFileInformationByHandle(File.Get(), &Info)) Links = Info.nNumberOfLinks;
    std::wstring Final(MAX_PATH, L'\0');
    DWORD N = ::GetFinalPathNameByHandleW(File.Get(), Final.data(), DWORD(Final.size()), 0);
    if (N >= Final.size()) {
        Final.resize(N + 1);
        N = ::GetFinalPathNameByHandleW(File.Get(), Final.data(), DWORD(Final.size()), 0);
    }
    if (N == 0 || N >= Final.size()) return Target;
    Final.resize(N);
    return Final;
}

// A new file takes the target's place: the target is whole, old or new,
// whatever happens.
void Replace(const std::string& FileName, const std::wstring& Target, const std::wstring& Folder,
             DWORD OldAttributes, std::string_view Text) {
    TTempFile Temp(Folder);
    if (!Temp.Valid()) RaiseCreate(FileName, Temp.Error());
    if (!WriteAll(Temp.Get(), Text) || !::FlushFileBuffers(Temp.Get())) RaiseWrite();
    if (!Temp.Close()) RaiseWrite();
    if (OldAttributes != INVALID_FILE_ATTRIBUTES)
        ::SetFileAttributesW(Temp.Path().c_str(),
                             OldAttributes &
                                 (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED));
    if (!::MoveFileExW(Temp.Path().c_str(), Target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        RaiseCreate(FileName, ::GetLastError());
    Temp.Keep();
}

// A file with other names (hard links) is rewritten where it is, so that all
// its names show the new text. Its old text is first saved beside it under a
// temporary name, and written back if the rewrite fails; should that fail
// too, the saved copy stays.
void RewriteInPlace(const std::string& FileName, const std::wstring& Target,
                    const std::wstring& Folder, std::string_view Text) {
    THandle File(::CreateFileW(Target.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!File.Valid()) RaiseCreate(FileName, ::GetLastError());
    TTempFile Saved(Folder);
    if (!Saved.Valid()) RaiseCreate(FileName, Saved.Error());
    if (!CopyWhole(File.Get(), Saved.Get())) RaiseWrite();

    if (Rewind(File.Get()) && ::SetEndOfFile(File.Get()) && WriteAll(File.Get(), Text) &&
        ::FlushFileBuffers(File.Get()))
        return; // the saved copy goes
    const DWORD Error = ::GetLastError();
    if (!CopyWhole(Saved.Get(), File.Get())) Saved.Keep();
    throw EWindowsWriteError(Error);
}

} // namespace

std::string detail::TemporaryName(unsigned Attempt) {
    return ".tessarin-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(Attempt);
}

void ReadTextFile(const std::string& FileName,
                  const std::function<bool(std::string_view Chunk)>& OnChunk) {
    const std::wstring Name = WideName(FileName);
    if (Name.empty()) RaiseOpen(FileName, ERROR_INVALID_NAME);
    const DWORD Attributes = ::GetFileAttributesW(Name.c_str());
    if (Attributes != INVALID_FILE_ATTRIBUTES && (Attributes & FILE_ATTRIBUTE_DIRECTORY))
        RaiseOpen(FileName, IsAFolder);
    // Others may go on writing, or rename the file, while it is read.
    THandle File(::CreateFileW(Name.c_str(), GENERIC_READ,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!File.Valid()) RaiseOpen(FileName, ::GetLastError());
    // Only files on a disk: a pipe or a device could block or never end.
    if (::GetFileType(File.Get()) != FILE_TYPE_DISK) RaiseOpen(FileName, ERROR_INVALID_NAME);
    LARGE_INTEGER Size;
    if (!::GetFileSizeEx(File.Get(), &Size)) RaiseOpen(FileName, ::GetLastError());

    // What the file held when it was opened: one still being written ends
    // there.
    long long Left = Size.QuadPart;
    std::vector<char> Buffer(TextFileChunk);
    while (Left > 0) {
        DWORD Read = 0;
        const DWORD Want = DWORD(std::min<long long>(Left, (long long)Buffer.size()));
        if (!::ReadFile(File.Get(), Buffer.data(), Want, &Read, nullptr)) throw EReadError();
        if (Read == 0 || !OnChunk(std::string_view(Buffer.data(), Read))) return;
        Left -= Read;
    }
}

TByteSource TextFileBytes(const std::string& FileName) {
    return [FileName](const TChunkTaker& Take) { ReadTextFile(FileName, Take); };
}

void SaveTextFile(const std::string& FileName, std::string_view Text, TWriteFailure Told) {
    const std::wstring Name = WideName(FileName);
    if (Name.empty()) RaiseCreate(FileName, ERROR_INVALID_NAME);
    if (IsSeparator(Name.back()) || Name.back() == L':') RaiseCreate(FileName, IsAFolder);

    DWORD Attributes = ::GetFileAttributesW(Name.c_str());
    std::wstring Target = Name;
    DWORD Links = 1;
    if (Attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD Error = ::GetLastError();
        if (Error != ERROR_FILE_NOT_FOUND) RaiseCreate(FileName, Error);
    } else {
        if (Attributes & FILE_ATTRIBUTE_DIRECTORY) RaiseCreate(FileName, IsAFolder);
        DWORD Error = 0;
        Target = FinalPath(Name, Links, Error);
        if (Error != 0) RaiseCreate(FileName, Error);
        Attributes = ::GetFileAttributesW(Target.c_str());
        if (Attributes == INVALID_FILE_ATTRIBUTES) RaiseCreate(FileName, ::GetLastError());
        if (Attributes & FILE_ATTRIBUTE_DIRECTORY) RaiseCreate(FileName, IsAFolder);
        // A read-only file is refused, as a file without write permission is
        // elsewhere.
        if (Attributes & FILE_ATTRIBUTE_READONLY) RaiseCreate(FileName, ERROR_ACCESS_DENIED);
    }

    const std::wstring Folder = FolderOf(Target);
    const DWORD FolderAttributes = ::GetFileAttributesW(Folder.c_str());
    if (FolderAttributes == INVALID_FILE_ATTRIBUTES) RaiseCreate(FileName, ::GetLastError());
    if (!(FolderAttributes & FILE_ATTRIBUTE_DIRECTORY)) RaiseCreate(FileName, ERROR_DIRECTORY);

    try {
        if (Attributes != INVALID_FILE_ATTRIBUTES && Links > 1)
            RewriteInPlace(FileName, Target, Folder, Text);
        else
            Replace(FileName, Target, Folder, Attributes, Text);
    } catch (const EWindowsWriteError& E) {
        if (Told == TWriteFailure::StreamError) throw EWriteError(E.Error());
        throw EFWriteError("Cannot write file \"" + FileName + "\". " + Reason(E.Windows()));
    }
}

} // namespace tessarin
