#!/usr/bin/env bash
# Cross-builds Tessarin for 64-bit Windows on Debian 12, and tests it under
# Wine:
#   scripts/windows.sh              tessarin.exe, tessarin-cli.exe and the test
#                                   programs in build/windows
#   scripts/windows.sh --test       the same, then every Windows test under Wine
#   scripts/windows.sh --installer  the same, then the NSIS installer and the
#                                   portable zip in build/windows/dist
#   scripts/windows.sh --libs       only the libraries' prefix
#
# The libraries (GMP, MPFR, FLINT, Arb, Antic, Calcium, qtbase, GoogleTest)
# are built static from Debian's own source packages into a prefix outside
# the clone, kept between runs and keyed by the sources' versions, the
# compiler's and the toolchain file's hash:
#   ${TESSARIN_WINDOWS_CACHE:-${XDG_CACHE_HOME:-~/.cache}/tessarin-windows}/<key>/
# apt-get source needs deb-src entries: they are added, for the Debian
# archives apt already uses, in a file of their own,
# /etc/apt/sources.list.d/tessarin-deb-src.sources (the machine's own lists
# are left as they are; removing that file undoes it).
set -euo pipefail
cd "$(dirname "$0")/.."
TREE=$PWD
MODE=build
case "${1:-}" in
  "") ;;
  --test) MODE=test ;;
  --installer) MODE=installer ;;
  --libs) MODE=libs ;;
  *) echo "usage: scripts/windows.sh [--test|--installer|--libs]" >&2; exit 2 ;;
esac
JOBS=${TESSARIN_JOBS:-$(nproc)}
BUILD=${TESSARIN_WINDOWS_BUILD:-$TREE/build/windows}
CACHE=${TESSARIN_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tessarin-windows}
TOOLCHAIN=$TREE/cmake/toolchain-mingw64.cmake
HOST=x86_64-w64-mingw32
# The source packages, in build order.
SOURCES=(gmp mpfr4 flint flint-arb antic calcium qt6-base)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"
  elif command -v sudo >/dev/null; then sudo "$@"
  else su -c "$(printf '%q ' "$@")"
  fi
}

# --- Tools --------------------------------------------------------------------
scripts/setup.sh g++-mingw-w64-x86-64-posix mingw-w64-tools wine64 wine nsis \
  m4 autoconf automake libtool texinfo dpkg-dev zip unzip

# --- deb-src entries ----------------------------------------------------------
DEB_SRC=/etc/apt/sources.list.d/tessarin-deb-src.sources
# The Debian archives of the enabled deb822 lists, as deb-src stanzas.
deb_src_stanzas() {
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && [ "$f" != "$DEB_SRC" ] || continue
    awk 'BEGIN { RS = ""; FS = "\n" }
      {
        types = ""; uris = ""; rest = ""; enabled = 1
        for (i = 1; i <= NF; i++) {
          line = $i
          if (line ~ /^#/) continue
          if (line ~ /^Types:/) types = line
          else if (line ~ /^URIs:/) uris = line
          else if (line ~ /^Enabled: *no/) enabled = 0
          else if (line ~ /^(Suites|Components|Signed-By):/) rest = rest line "\n"
        }
        if (enabled && types ~ / deb( |$)/ && uris ~ /\/debian(-security)?\/? *$/)
          printf "Types: deb-src\n%s\n%s\n", uris, rest
      }' "$f"
  done
  # One-line lists: "deb [options] URI suite components".
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    awk '$1 == "deb" {
        i = 2; signed = ""
        if ($2 ~ /^\[/) { while ($i !~ /\]$/) i++; opts = ""; for (j = 2; j <= i; j++) opts = opts " " $j
          if (match(opts, /signed-by=[^] ]+/)) signed = substr(opts, RSTART + 10, RLENGTH - 10); i++ }
        if ($i !~ /\/debian(-security)?\/?$/) next
        comps = ""; for (j = i + 2; j <= NF; j++) comps = comps " " $j
        printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents:%s\n", $i, $(i + 1), comps
        if (signed != "") printf "Signed-By: %s\n", signed
        printf "\n"
      }' "$f"
  done
}
if ! apt-get source --print-uris -qq gmp >/dev/null 2>&1; then
  stanzas=$(deb_src_stanzas)
  if [ -z "$stanzas" ]; then
    echo "windows.sh: apt uses no Debian archive to take deb-src entries from" >&2
    exit 1
  fi
  echo "Adding deb-src entries in $DEB_SRC"
  printf '# Added by Tessarin'"'"'s scripts/windows.sh for apt-get source; safe to remove.\n%s\n' \
    "$stanzas" | as_root tee "$DEB_SRC" >/dev/null
  as_root apt-get update -qq
fi

# --- The prefix's key ---------------------------------------------------------
# name_version of the source package apt-get source would fetch.
source_version() {
  apt-get source --print-uris -qq "$1" | grep -o "[^/' ]*\.dsc'" | head -n 1 | sed "s/\.dsc'$//"
}
VERSIONS=()
for s in "${SOURCES[@]}"; do VERSIONS+=("$(source_version "$s")"); done
GTEST_VERSION=$(dpkg-query -W -f='googletest_${Version}' googletest)
KEY=$( (printf '%s\n' "${VERSIONS[@]}" "$GTEST_VERSION"
        $HOST-g++-posix --version | head -n 1
        sha256sum "$TOOLCHAIN" | cut -d' ' -f1
        sha256sum scripts/windows-libs.sh | cut -d' ' -f1) | sha256sum | cut -c1-16)
PREFIX=$CACHE/$KEY
export TESSARIN_WINDOWS_PREFIX=$PREFIX

# --- The libraries ------------------------------------------------------------
mkdir -p "$CACHE"
exec 9>"$CACHE/.lock"
flock 9 # one build of a prefix at a time; the others wait and then use it
if [ ! -f "$PREFIX/.complete" ]; then
  START=$SECONDS
  rm -rf "$PREFIX" "$PREFIX.work"
  scripts/windows-libs.sh "$PREFIX" "$PREFIX.work" "$JOBS" "$TOOLCHAIN"
  printf '%s\n' "${VERSIONS[@]}" "$GTEST_VERSION" >"$PREFIX/.complete"
  echo "Windows libraries built in $((SECONDS - START)) s"
fi
flock -u 9
[ "$MODE" = libs ] && exit 0

# --- Tessarin for Windows -----------------------------------------------------
# Release with the PE hardening flags; no sanitizers (MinGW has none).
export CCACHE_BASEDIR=$TREE CCACHE_NOHASHDIR=1
# A build configured with another prefix has found its libraries there.
if [ -f "$BUILD/CMakeCache.txt" ] &&
   ! grep -qx "TESSARIN_WINDOWS_PREFIX:PATH=$PREFIX" "$BUILD/CMakeCache.txt"; then
  rm -f "$BUILD/CMakeCache.txt"
fi
mkdir -p "$BUILD"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DTESSARIN_WINDOWS_PREFIX="$PREFIX" \
  -DCMAKE_BUILD_TYPE=Release -DTESSARIN_WERROR=ON >/dev/null
cmake --build "$BUILD" -j "$JOBS" >"$BUILD/build.log" 2>&1 || { tail -n 60 "$BUILD/build.log"; exit 1; }
echo "Windows programs: $BUILD/src/app/tessarin.exe $BUILD/src/cli/tessarin-cli.exe"

if [ "$MODE" = installer ] || [ "$MODE" = test ]; then
  scripts/windows-installer.sh "$BUILD"
fi

if [ "$MODE" = test ]; then
  # The command line's tests and the engine's bits come from the Linux test
  # build (scripts/test.sh makes it); only what is missing is built.
  LINUX=${TESSARIN_LINUX_BUILD:-$TREE/build/test}
  if [ ! -f "$LINUX/build.ninja" ]; then
    cmake -S . -B "$LINUX" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSARIN_SANITIZE=ON \
      -DTESSARIN_WERROR=ON >/dev/null
  fi
  cmake --build "$LINUX" -j "$JOBS" --target tessarin-cli cli_tests steps_cli_tests engine_bits >/dev/null
  VERSION=$(sed -n 's/^project(Tessarin VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
  exec tests/windows/wine_tests.sh "$BUILD" "$LINUX" "$JOBS" \
    "$BUILD/dist/Tessarin-$VERSION-windows-x64-setup.exe"
fi
