// Text files for Export and Import: whole files of 8-bit text, no conversion.
//
// POSIX only. Messages name the file as the caller gave it and end with the
// operating system's own reason (strerror).
#pragma once

#include "base/Errors.h"
#include "text/FeedReader.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace tessarin {

// "Cannot open file \"<name>\". <reason>"
class EFOpenError : public EError {
public:
    using EError::EError;
};
// "Cannot create file \"<name>\". <reason>"
class EFCreateError : public EError {
public:
    using EError::EError;
};
// "Stream write error", Export Text's words for a write that failed part-way;
// Error is the system's reason (ENOSPC for a full disk), 0 when unknown.
class EWriteError : public EError {
public:
    explicit EWriteError(int Error = 0) : EError("Stream write error"), FError(Error) {}
    [[nodiscard]] int Error() const { return FError; }

private:
    int FError;
};
// "Cannot write file \"<name>\". <reason>": the same failure as the other
// saves word it (Save As, Save History), saying why.
class EFWriteError : public EError {
public:
    using EError::EError;
};
// "Stream read error": the file opened but could not be read to its end.
class EReadError : public EError {
public:
    EReadError() : EError("Stream read error") {}
};

constexpr std::size_t TextFileChunk = std::size_t{64} * 1024;

// Hands the file's bytes to OnChunk, in order, in pieces of at most
// TextFileChunk bytes, until OnChunk returns false or the bytes the file held
// when it was opened are all read (a file that another program is still
// writing is read as far as it had got); memory use does not grow with the
// file. An empty file gives no call. Only regular files are read (a device
// or pipe could block or never end).
//   missing "/tmp/x.txt" -> EFOpenError
//     "Cannot open file \"/tmp/x.txt\". No such file or directory"
//   a folder -> EFOpenError "... Is a directory"
//   a read failure after opening -> EReadError
void ReadTextFile(const std::string& FileName,
                  const std::function<bool(std::string_view Chunk)>& OnChunk);
// ReadTextFile as the source of bytes that FeedReader takes (text/FeedReader.h).
[[nodiscard]] TByteSource TextFileBytes(const std::string& FileName);

// Makes FileName hold exactly Text, safely, whatever the file size limit or a
// full disk do to the writing. Normally the text goes to a new file beside
// the target (unnamed until it is complete, where the file system allows
// that), is flushed to the disk, and only then takes the target's place. A
// target with other names (hard links) is instead rewritten where it is,
// after its old text has been saved beside it; the saved text is put back
// when the rewrite fails (should that fail too, the saved copy stays, so the
// old text is never lost). Otherwise, on any failure the target holds its old
// text and nothing new is left in the folder. A file this export did not make
// is never removed.
// An existing target keeps its permission bits (and owner, where allowed); a
// symbolic link keeps pointing where it did and the file it names is
// replaced. A target without any write permission bit is refused, for every
// user alike.
//   no such folder / a folder / read-only file or folder / a loop of
//   symbolic links -> EFCreateError "Cannot create file \"<name>\". <reason>"
//   the disk fills or the size limit is hit while writing -> EWriteError, or
//     with Told WithReason EFWriteError
//     "Cannot write file \"<name>\". No space left on device"
enum class TWriteFailure { StreamError, WithReason };
void SaveTextFile(const std::string& FileName, std::string_view Text,
                  TWriteFailure Told = TWriteFailure::StreamError);

namespace detail {
// The names a temporary file of an export takes in the target's folder,
// tried in order until one is free: short, so that a target name of any
// legal length leaves room.
//   ".tessarin-<process id>-<Attempt>"
constexpr unsigned TemporaryAttempts = 100;
std::string TemporaryName(unsigned Attempt);
} // namespace detail

} // namespace tessarin
