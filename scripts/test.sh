#!/usr/bin/env bash
# Sets up, builds and runs every test headless. The test build carries
# AddressSanitizer and UBSan; the last line is CTest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSARIN_SANITIZE=ON >/dev/null
cmake --build build/test
cd build/test
ctest --output-on-failure -j "$(nproc)" 2>&1 | tail -n 40
exit "${PIPESTATUS[0]}"
