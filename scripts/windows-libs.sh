#!/usr/bin/env bash
# Builds the libraries Tessarin's Windows programs link, static, from Debian's
# source packages, into PREFIX (called by scripts/windows.sh, which keys the
# prefix by this file's hash among other things: a change here rebuilds it).
#   scripts/windows-libs.sh PREFIX WORK JOBS TOOLCHAIN_FILE
# WORK is scratch space for the sources and build folders; it is emptied at
# the end.
set -euo pipefail
PREFIX=$1 WORK=$2 JOBS=$3 TOOLCHAIN=$4
HOST=x86_64-w64-mingw32
export TESSARIN_WINDOWS_PREFIX=$PREFIX
mkdir -p "$PREFIX" "$WORK"
cd "$WORK"
LOG=$WORK/log
mkdir -p "$LOG"

step() { printf '  %-10s' "$1"; STEP_START=$SECONDS; }
done_step() { echo " $((SECONDS - STEP_START)) s"; }
# Runs a build command quietly; its output is shown when it fails.
quiet() {
  local name=$1; shift
  if ! "$@" >>"$LOG/$name.log" 2>&1; then
    echo " failed: $*" >&2
    tail -n 60 "$LOG/$name.log" >&2
    exit 1
  fi
}
# The unpacked source folder of a source package.
fetch() {
  quiet fetch apt-get source -qq "$1"
  find "$WORK" -maxdepth 1 -mindepth 1 -type d -name "$2-*" | head -n 1
}

CMAKE_CROSS=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF
  -DBUILD_TESTING=OFF)
cmake_build() {
  local name=$1 src=$2; shift 2
  quiet "$name" cmake -S "$src" -B "$WORK/build-$name" "${CMAKE_CROSS[@]}" "$@"
  quiet "$name" cmake --build "$WORK/build-$name" -j "$JOBS"
  quiet "$name" cmake --install "$WORK/build-$name"
  rm -rf "$WORK/build-$name"
}
autotools_build() {
  local name=$1 src=$2; shift 2
  (cd "$src" && quiet "$name" autoreconf -fi)
  (cd "$src" && quiet "$name" ./configure --host=$HOST --prefix="$PREFIX" --enable-static \
     --disable-shared "$@")
  quiet "$name" make -C "$src" -j "$JOBS"
  quiet "$name" make -C "$src" install
}

echo "Building the Windows libraries into $PREFIX"

step GMP
src=$(fetch gmp gmp)
# Debian's tarball lacks the manual, which automake insists on.
mkdir -p "$src/doc" && [ -f "$src/doc/Makefile.am" ] || printf 'info_TEXINFOS =\n' >"$src/doc/Makefile.am"
autotools_build gmp "$src"
done_step

step MPFR
src=$(fetch mpfr4 mpfr4)
autotools_build mpfr "$src" --with-gmp="$PREFIX"
done_step

step FLINT
src=$(fetch flint flint)
# Without link-time optimisation, which FLINT's CMake file turns on where the
# compiler has it: its archive then holds GCC's intermediate code, and every
# program linked with it compiled the FLINT functions it uses again (50 to
# 110 s a link, 4 s without; the Windows build of the tree took 1247 s on 2
# cores, 256 s without).
cmake_build flint "$src" -DWITH_NTL=OFF -DBUILD_DOCS=OFF -DIPO_SUPPORTED=OFF
done_step

step Arb
src=$(fetch flint-arb flint-arb)
cmake_build arb "$src"
done_step

step Antic
src=$(fetch antic antic)
cmake_build antic "$src"
# Antic's header marks every function as imported from a DLL on Windows unless
# the DLL itself is being built; this library is static, so its users (Calcium,
# Tessarin) must call the functions directly.
sed -i 's/^#define ANTIC_DLL __declspec(dllimport)$/#define ANTIC_DLL/' "$PREFIX/include/antic/nf.h"
done_step

step Calcium
src=$(fetch calcium calcium)
# Calcium has only a configure script of its own that cannot cross-build: a
# CMake file of the same modules, flags and header layout.
cat >"$src/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.16)
project(calcium C)
set(MODULES calcium utils_flint fmpz_mpoly_q fexpr fexpr_builtin qqbar ca ca_ext ca_field
    ca_vec ca_poly ca_mat)
set(SOURCES)
set(HEADERS)
foreach(m ${MODULES})
  file(GLOB s ${m}/*.c)
  list(APPEND SOURCES ${s})
  list(APPEND HEADERS ${m}.h)
endforeach()
add_library(calcium STATIC ${SOURCES})
target_include_directories(calcium PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_INSTALL_PREFIX}/include)
target_compile_options(calcium PRIVATE -funroll-loops -fno-common)
install(TARGETS calcium ARCHIVE DESTINATION lib)
install(FILES ${HEADERS} DESTINATION include/calcium)
CMAKE
cmake_build calcium "$src"
done_step

step GoogleTest
cmake_build googletest /usr/src/googletest -Dgtest_disable_pthreads=OFF
done_step

step qtbase
src=$(fetch qt6-base qt6-base)
# Host tools (moc, rcc, uic...) are Debian's own Qt of the same version.
# Only what the window and its tests use: Core, Gui, Widgets, Test and the
# Windows platform plugin. Debian's tarball drops the tablet headers; the
# platform plugin needs OpenGL.
cmake_build qtbase "$src" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_system_zlib=OFF \
  -DFEATURE_tabletevent=OFF -DFEATURE_opengl=ON -DFEATURE_sql_sqlite=OFF
done_step

cd /
rm -rf "$WORK"
