// tessarin-cli: see cli/Commands.h and `tessarin-cli --help`.
#include "cli/Commands.h"
#include "cli/platform/StandardStreams.h"

#include <iostream>

int main(int argc, char** argv) {
    tessarin::UseBinaryStandardStreams();
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> Args(argv + 1, argv + argc);
    // RunCli flushes standard output itself and reports a failure to write.
    return tessarin::RunCli(Args, std::cout, std::cerr);
}
