// A file size limit makes a write fail part-way, as a full disk would
// (with "File too large" for "No space left on device").
#pragma once

#include <csignal>

#include <sys/resource.h>

namespace tessarin::test {

// The signal the limit raises keeps its default action, which ends the program
// unless the export guards against it.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t Bytes) {
        ::getrlimit(RLIMIT_FSIZE, &FOld);
        FOldHandler = std::signal(SIGXFSZ, SIG_DFL);
        rlimit Limit = FOld;
        Limit.rlim_cur = Bytes;
        ::setrlimit(RLIMIT_FSIZE, &Limit);
    }
    ~TFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }

private:
    rlimit FOld;
    void (*FOldHandler)(int);
};

} // namespace tessarin::test
