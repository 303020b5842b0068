#!/usr/bin/env bash
# Builds the Debian package into BUILD_DIR and checks it with lintian: no
# error and no warning. The tags silenced below are those a package built
# straight from this tree cannot avoid, having no Debian source package.
#   tests/package/lintian.sh BUILD_DIR
set -euo pipefail
SOURCE=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${1:?usage: lintian.sh BUILD_DIR}
DEB=$("$SOURCE/scripts/package.sh" "$BUILD")
UNAVOIDABLE=(
)
SUPPRESS=$(IFS=,; echo "${UNAVOIDABLE[*]}")
lintian --fail-on error,warning --display-level '>=warning' ${SUPPRESS:+--suppress-tags "$SUPPRESS"} "$DEB"
echo "lintian: no error and no warning in $(basename "$DEB")"
