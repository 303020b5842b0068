#include "cli/InputFile.h"

#include "text/MatrixTextReader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace tessarin {

namespace {

[[noreturn]] void CannotOpen(const std::string& Name, int Error) {
    throw EInputError("Cannot open file \"" + Name + "\". " + SystemErrorText(Error));
}

struct TCloser {
    void operator()(std::FILE* F) const { std::fclose(F); }
};

} // namespace

TMatrix ReadMatrixFile(const std::string& FileName, const TWarningHook& Warn) {
    const bool Standard = FileName.empty() || FileName == "-";
    std::unique_ptr<std::FILE, TCloser> Owned;
    std::FILE* In = stdin;
    if (!Standard) {
        Owned.reset(std::fopen(FileName.c_str(), "rb"));
        if (!Owned) CannotOpen(FileName, errno);
        struct stat Info;
        if (fstat(fileno(Owned.get()), &Info) == 0 && S_ISDIR(Info.st_mode))
            CannotOpen(FileName, EISDIR);
        In = Owned.get();
    }
    TMatrix M;
    M.SetSize(1, 1, true);
    TMatrixTextReader Reader(M, true, Warn);
    char Buffer[64 * 1024];
    while (!Reader.TextEnded()) {
        const size_t N = std::fread(Buffer, 1, sizeof Buffer, In);
        if (N > 0) Reader.FeedText(std::string_view(Buffer, N));
        if (N < sizeof Buffer) {
            if (std::ferror(In)) CannotOpen(Standard ? "-" : FileName, errno ? errno : EIO);
            break;
        }
    }
    Reader.Finish();
    return M;
}

} // namespace tessarin
