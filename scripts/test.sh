#!/usr/bin/env bash
# Sets up, builds and runs every test headless. The test build carries
# AddressSanitizer and UBSan; the last line is CTest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSARIN_SANITIZE=ON -DTESSARIN_WERROR=ON >/dev/null
cmake --build build/test
cd build/test
status=0
ctest --output-on-failure -j "$(nproc)" > ctest.log 2>&1 || status=$?
grep -vE '^ +Start +[0-9]+:' ctest.log | grep -vE 'tests passed|tests failed' || true
grep -E 'tests passed|tests failed' ctest.log | tail -n 1
exit "$status"
