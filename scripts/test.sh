#!/usr/bin/env bash
# Sets up, builds and runs every test headless. The test build carries
# AddressSanitizer and UBSan; the engine's tests also run in a second, small
# build under ThreadSanitizer (build/tsan), for its worker threads. Then the
# Windows build (scripts/windows.sh --test: cross-built, its tests under
# Wine, its installer installed and removed silently; TESSARIN_SKIP_WINDOWS=1
# leaves it out) prints its summary line, "Windows under Wine: ...", and a
# Windows failure fails the command. The last line is CTest's summary of the
# test build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
# The compiler cache serves every clone of the tree alike: paths inside it
# are taken relative to the tree, and the folder a compile runs in is not
# part of its key.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
# The Windows libraries take long to build the first time (then they come
# from their cache): they build at the lowest priority while the Linux
# stages run, whose tests leave the processor idle much of the time.
windows=0
if [ "${TESSARIN_SKIP_WINDOWS:-0}" != 1 ]; then
  mkdir -p build
  nice -n 19 scripts/windows.sh --libs > build/windows-libs.log 2>&1 &
  windows=$!
fi
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSARIN_SANITIZE=ON -DTESSARIN_WERROR=ON \
  -DTESSARIN_PEDANTIC=ON >/dev/null
cmake --build build/test
status=0

cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSARIN_TSAN=ON -DTESSARIN_WERROR=ON \
  -DTESSARIN_BUILD_APP=OFF >/dev/null
cmake --build build/tsan --target matrix_tests
# The engine's tests that share levels among threads or stop them from
# another, but for the largest orders, which take minutes under
# ThreadSanitizer.
ctest --test-dir build/tsan --output-on-failure -j "$(nproc)" \
  -R 'Sharing\.|Threads2|Stop\.A(RaisedFlag|PollThat)|FloatControl\.' \
  -E 'LargestOrders|Order8' > build/tsan/ctest.log 2>&1 || status=$?
echo "ThreadSanitizer, engine tests: $(grep -E 'tests passed|tests failed' build/tsan/ctest.log | tail -n 1)"
if [ "$status" -ne 0 ]; then grep -vE '^ +Start +[0-9]+:' build/tsan/ctest.log || true; fi

(cd build/test && ctest --output-on-failure -j "$(nproc)" > ctest.log 2>&1) || status=1

if [ "$windows" -ne 0 ]; then
  if ! wait "$windows"; then cat build/windows-libs.log; fi
  scripts/windows.sh --test > build/windows-test.log 2>&1 || status=1
  grep -v '^Windows under Wine:' build/windows-test.log || true
  grep '^Windows under Wine:' build/windows-test.log ||
    echo "Windows under Wine: did not finish (build/windows-test.log)"
fi

grep -vE '^ +Start +[0-9]+:' build/test/ctest.log | grep -vE 'tests passed|tests failed' || true
grep -E 'tests passed|tests failed' build/test/ctest.log | tail -n 1
exit "$status"
