#!/usr/bin/env bash
# Fails when clang-format (.clang-format at the top) would change a tracked
# C++ file; prints what it would change.
#   cmake/ClangFormat.sh SOURCE_DIR CLANG_FORMAT
# Outside a git checkout (a release tarball) every .cpp and .h is checked.
set -euo pipefail
SOURCE=${1:?usage: ClangFormat.sh SOURCE_DIR CLANG_FORMAT}
FORMAT=${2:?usage: ClangFormat.sh SOURCE_DIR CLANG_FORMAT}
cd "$SOURCE"
list() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z -- '*.cpp' '*.h'
  else
    find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0
  fi
}
if ! list | xargs -0 -r -P 4 -n 32 "$FORMAT" --dry-run --Werror; then
  echo "clang-format would change the files above: run clang-format -i on them"
  exit 1
fi
echo "clang-format: every file clean"
