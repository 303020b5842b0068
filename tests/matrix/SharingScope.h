// Sets how the expansion shares its levels among threads for the life of a
// scope, and puts back the settings it found.
#pragma once

#include "matrix/WorkerPool.h"

#include <ostream>

namespace tessarin {

// How GoogleTest shows a sharing in a test's parameters.
inline void PrintTo(const TSharing& S, std::ostream* Out) {
    *Out << S.Threads << " thread(s), levels from " << S.MinProducts << " products";
}

} // namespace tessarin

namespace tessarin::test {

class TSharingScope {
public:
    explicit TSharingScope(TSharing S) : FSaved(Sharing()) { SetSharing(S); }
    ~TSharingScope() { SetSharing(FSaved); }
    TSharingScope(const TSharingScope&) = delete;
    TSharingScope& operator=(const TSharingScope&) = delete;

private:
    TSharing FSaved;
};

// Every level on the calling thread; every level, however small, cut into
// pieces for two threads.
constexpr TSharing OneThread{1, 0};
constexpr TSharing TwoThreads{2, 0};

} // namespace tessarin::test
