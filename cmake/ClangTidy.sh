#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy at the top) on every source file of src/ that
# the build compiles, the window's included, JOBS at a time, with the build's compile commands.
#   cmake/ClangTidy.sh SOURCE_DIR BUILD_DIR [JOBS]
# Prints each finding; fails when there is one. (clang, unlike GCC, sizes
# aligned deletes only when asked: -fsized-deallocation.)
set -euo pipefail
SOURCE=${1:?usage: ClangTidy.sh SOURCE_DIR BUILD_DIR [JOBS]}
BUILD=${2:?usage: ClangTidy.sh SOURCE_DIR BUILD_DIR [JOBS]}
JOBS=${3:-2}
cd "$SOURCE"
# The files this build compiles: a platform's own files (the Windows ones)
# have no compile command here.
find src -name '*.cpp' | sort | while read -r f; do
  if grep -qF "\"$PWD/$f\"" "$BUILD/compile_commands.json"; then printf '%s\0' "$f"; fi
done | xargs -0 -P "$JOBS" -n 4 clang-tidy -p "$BUILD" --quiet --extra-arg=-fsized-deallocation 2>/dev/null
echo "clang-tidy: no findings"
