#!/usr/bin/env bash
# Sets up, builds the Release benchmarks in build/bench and runs them all.
# The start-up benchmark compares against speedcrunch, installed here if missing.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
if ! command -v speedcrunch >/dev/null; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq speedcrunch >/dev/null
fi
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARIN_BUILD_TESTS=OFF \
  -DTESSARIN_BUILD_BENCH=ON >/dev/null
cmake --build build/bench
for b in build/bench/bench/matrix/matrix_bench build/bench/bench/matrix/tiny_elements_bench \
         build/bench/bench/text/text_bench \
         build/bench/bench/analysis/analysis_bench \
         build/bench/bench/workspace/workspace_bench \
         build/bench/bench/app/startup_bench; do
  echo "== $b"
  "$b"
done
