#!/usr/bin/env bash
# Builds the Debian package in Release with Debian's hardening flags and
# prints its path.
#   scripts/package.sh [BUILD_DIR]      (default build/deb)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build/deb}
scripts/setup.sh
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DTESSARIN_BUILD_TESTS=OFF \
  -DTESSARIN_SANITIZE=OFF -DTESSARIN_HARDENING=ON >/dev/null
cmake --build "$BUILD" >/dev/null
# A package left from an older version would be found too.
rm -f "$BUILD"/tessarin_*.deb
(cd "$BUILD" && cpack -G DEB >/dev/null)
ls "$BUILD"/tessarin_*.deb
