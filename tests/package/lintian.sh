#!/usr/bin/env bash
# Builds the Debian package into BUILD_DIR and checks it with lintian: no
# error and no warning. None needs silencing: the package carries its own
# copyright file, changelog and manual pages, so even without a Debian
# source package lintian has nothing above its informational notes
# (binary-has-unneeded-section, hardening-no-fortify-functions).
#   tests/package/lintian.sh BUILD_DIR
set -euo pipefail
SOURCE=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${1:?usage: lintian.sh BUILD_DIR}
DEB=$("$SOURCE/scripts/package.sh" "$BUILD")
lintian --fail-on error,warning --display-level '>=warning' "$DEB"
echo "lintian: no error and no warning in $(basename "$DEB")"
