#!/bin/sh
# Builds the fuzz targets with clang-14 (libFuzzer, ASan, UBSan) into
# build/fuzz and runs each for SECONDS seconds, one after another (set
# PARALLEL=2 to run two at a time). New inputs go to build/fuzz/corpus/<target>;
# the seeds in fuzz/corpus/<target> are read, never written. A failing input
# is left in build/fuzz/artifacts/ and the script exits non-zero.
#   fuzz/run.sh 600                  all targets, ten minutes each
#   fuzz/run.sh 60 matrix_text       one target
set -eu
SECONDS_EACH=${1:?usage: fuzz/run.sh SECONDS [TARGET...]}
shift
ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT=$ROOT/build/fuzz
TARGETS=${*:-cell_text token matrix_text table text_decoder fraction exact_text parametric_text analysis row_operation transcript expression workspace_file steps_options}
CXX=${CXX:-clang++-14}
mkdir -p "$OUT/artifacts"

# The fuzz build: clang, libFuzzer, ASan and UBSan, set up by CMake.
CXX="$CXX" cmake -S "$ROOT" -B "$OUT" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTESSARIN_BUILD_FUZZ=ON -DTESSARIN_SANITIZE=ON -DTESSARIN_BUILD_APP=OFF \
  -DTESSARIN_BUILD_TESTS=OFF >/dev/null
for T in $TARGETS; do
  cmake --build "$OUT" --target "fuzz_$T"
  cp "$OUT/fuzz/fuzz_$T" "$OUT/fuzz_$T"
done

run_one() {
  mkdir -p "$OUT/corpus/$1"
  "$OUT/fuzz_$1" -max_total_time="$SECONDS_EACH" -max_len=12000 -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$OUT/artifacts/$1-" \
    "$OUT/corpus/$1" "$ROOT/fuzz/corpus/$1" > "$OUT/$1.log" 2>&1
}

STATUS=0
if [ "${PARALLEL:-1}" -ge 2 ]; then
  PIDS=""
  for T in $TARGETS; do
    run_one "$T" & PIDS="$PIDS $!"
    if [ $(echo $PIDS | wc -w) -ge "$PARALLEL" ]; then
      for P in $PIDS; do wait "$P" || STATUS=1; done
      PIDS=""
    fi
  done
  for P in $PIDS; do wait "$P" || STATUS=1; done
else
  for T in $TARGETS; do run_one "$T" || STATUS=1; done
fi

for T in $TARGETS; do
  echo "== $T: $(grep -E 'stat::number_of_executed_units' "$OUT/$T.log" | tail -1)"
  grep -E '^==[0-9]+==ERROR|SUMMARY|deadly signal' "$OUT/$T.log" | head -5 || true
done
exit $STATUS
