// Text files for Export and Import: whole files of 8-bit text, no conversion.
//
// POSIX only. Messages name the file as the caller gave it and end with the
// operating system's own reason (strerror).
#pragma once

#include "base/Errors.h"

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
// "Stream write error"
class EWriteError : public EError {
public:
    EWriteError() : EError("Stream write error") {}
};
// "Stream read error": the file opened but could not be read to its end.
class EReadError : public EError {
public:
    EReadError() : EError("Stream read error") {}
};

constexpr std::size_t TextFileChunk = 64 * 1024;

// Hands the file's bytes to OnChunk, in order, in pieces of at most
// TextFileChunk bytes, until the file ends or OnChunk returns false; memory
// use does not grow with the file. An empty file gives no call. Only regular
// files are read (a device or pipe could block or never end).
//   missing "/tmp/x.txt" -> EFOpenError
//     "Cannot open file \"/tmp/x.txt\". No such file or directory"
//   a folder -> EFOpenError "... Is a directory"
//   a read failure after opening -> EReadError
void ReadTextFile(const std::string& FileName,
                  const std::function<bool(std::string_view Chunk)>& OnChunk);

// Makes FileName hold exactly Text, safely: the text goes to a new file
// beside the target, is flushed to the disk, and only then takes the target's
// place. On any failure the target is as it was and the new file is gone.
// An existing target keeps its permission bits (and owner, where allowed); a
// symbolic link keeps pointing where it did and the file it names is
// replaced. A target without any write permission bit is refused, for every
// user alike.
//   no such folder / a folder / read-only file or folder -> EFCreateError
//     "Cannot create file \"<name>\". <reason>"
//   the disk fills or the size limit is hit while writing -> EWriteError
void SaveTextFile(const std::string& FileName, std::string_view Text);

} // namespace tessarin
