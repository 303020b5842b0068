#!/usr/bin/env bash
# Sets up, builds Tessarin in Release and starts the calculator.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARIN_BUILD_TESTS=OFF >/dev/null
cmake --build build/release
exec build/release/src/app/tessarin "$@"
