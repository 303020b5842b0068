#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy at the top) on every source file of the
# toolkit-free layers, two at a time, with the build's compile commands.
#   cmake/ClangTidy.sh SOURCE_DIR BUILD_DIR
# Prints each finding; fails when there is one. (clang, unlike GCC, sizes
# aligned deletes only when asked: -fsized-deallocation.)
set -euo pipefail
SOURCE=${1:?usage: ClangTidy.sh SOURCE_DIR BUILD_DIR}
BUILD=${2:?usage: ClangTidy.sh SOURCE_DIR BUILD_DIR}
cd "$SOURCE"
find src/matrix src/text src/calculator src/analysis src/cli -name '*.cpp' -print0 | sort -z |
  xargs -0 -P 2 -n 8 clang-tidy -p "$BUILD" --quiet --extra-arg=-fsized-deallocation 2>/dev/null
echo "clang-tidy: no findings"
