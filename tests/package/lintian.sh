#!/usr/bin/env bash
# Builds the Debian package into BUILD_DIR and checks it with lintian: no
# error and no warning. None needs silencing: the package carries its own
# copyright file, changelog and manual pages, so even without a Debian
# source package lintian has nothing above its informational notes
# (binary-has-unneeded-section, hardening-no-fortify-functions).
#
# Then hardening-check on every program in the package, each line but one:
# control-flow protection. Our code is compiled with -fcf-protection (every
# function starts with an endbr64 landing pad, counted below), but Debian 12's
# C start files carry no IBT/SHSTK property (crti.o's _init has no landing
# pad), so the linker rightly leaves the mark off every program linked here;
# forcing it with -z ibt would claim what is not so.
#   tests/package/lintian.sh BUILD_DIR
set -euo pipefail
SOURCE=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${1:?usage: lintian.sh BUILD_DIR}
DEB=$("$SOURCE/scripts/package.sh" "$BUILD")
lintian --fail-on error,warning --display-level '>=warning' "$DEB"
echo "lintian: no error and no warning in $(basename "$DEB")"

if command -v hardening-check > /dev/null; then
  UNPACKED=$(mktemp -d)
  trap 'rm -rf "$UNPACKED"' EXIT
  dpkg-deb -x "$DEB" "$UNPACKED"
  for PROGRAM in "$UNPACKED"/usr/bin/*; do
    hardening-check --nocfprotection "$PROGRAM"
    # The programs are stripped, so count the landing pads: one starts each
    # of our functions (about 1,500 a program); without the flag only the
    # few of the C start files would be there.
    PADS=$(objdump -d "$PROGRAM" | grep -c endbr64 || true)
    if [ "$PADS" -lt 500 ]; then
      echo "$(basename "$PROGRAM"): only $PADS endbr64 landing pads: built without -fcf-protection?" >&2
      exit 1
    fi
    echo "$(basename "$PROGRAM"): $PADS endbr64 landing pads"
  done
fi
