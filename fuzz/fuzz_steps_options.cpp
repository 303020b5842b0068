// libFuzzer entry point: see StepsOptionChecks.h.
#include "StepsOptionChecks.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const std::string Problem = tessarin::fuzz::CheckStepsOptions(Data, Size);
    if (!Problem.empty()) {
        std::fprintf(stderr, "%s\n", Problem.c_str());
        // Only a crash makes libFuzzer save the failing bytes; returning here would count the
        // input as passed.
        std::abort();
    }
    return 0;
}
