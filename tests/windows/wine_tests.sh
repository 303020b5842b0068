#!/usr/bin/env bash
# The Windows build's tests, under Wine in a prefix of its own
# (BUILD/wine), called by scripts/windows.sh --test:
#   - every test program of the Windows build (ctest in BUILD);
#   - the command line's tests (the Linux build's cli_tests and
#     steps_cli_tests) run against tessarin-cli.exe;
#   - a table of matrices whose det, adj and inv bits (engine_bits) and
#     whose tessarin-cli det, inv, adj and digits output must be the same
#     bytes from both builds;
#   - the window's start-up check (startup_check.sh);
#   - a silent install and uninstall of the installer (installer_check.sh).
# Ends with one summary line; the status is non-zero when anything failed.
#   wine_tests.sh BUILD LINUX_BUILD JOBS SETUP_EXE
set -uo pipefail
BUILD=$(cd "$1" && pwd) LINUX=$(cd "$2" && pwd) JOBS=$3 SETUP=$4
HERE=$(cd "$(dirname "$0")" && pwd)
export WINEPREFIX=$BUILD/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
LOG=$BUILD/wine-tests
rm -rf "$LOG" && mkdir -p "$LOG"
START=$SECONDS
status=0

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wine wineboot --init >"$LOG/wineboot.log" 2>&1
fi
# Wine keeps the host's QT_* variables from Windows programs: the test
# programs' platform is set in the prefix's own environment instead.
wine reg add 'HKCU\Environment' /v QT_QPA_PLATFORM /d offscreen /f >/dev/null 2>&1
wineserver -w

# gtest's own counts in a log: "<passed> <failed>".
case_counts() {
  awk '/^\[  PASSED  \] [0-9]+ test/ { p += $4 }
       /^\[  FAILED  \] [0-9]+ tests?, listed below/ { f += $4 }
       END { print p + 0, f + 0 }' "$@"
}

# 1. The Windows build's test programs.
ctest --test-dir "$BUILD" -j "$JOBS" --timeout 240 --output-on-failure >"$LOG/ctest.log" 2>&1 || status=1
programs=$(grep -E 'tests? passed|tests? failed' "$LOG/ctest.log" | tail -n 1)
read -r cases_passed cases_failed < <(case_counts "$BUILD/Testing/Temporary/LastTest.log")
if [ "$status" -ne 0 ]; then grep -vE '^ +Start +[0-9]+:' "$LOG/ctest.log" | tail -n 80; fi

# 2. The command line's tests against tessarin-cli.exe.
WINE_CLI=$LOG/tessarin-cli
printf '#!/bin/sh\nexec wine "%s" "$@"\n' "$BUILD/src/cli/tessarin-cli.exe" >"$WINE_CLI"
chmod +x "$WINE_CLI"
cli_status=0
for t in cli_tests steps_cli_tests; do
  TESSARIN_CLI_UNDER_TEST=$WINE_CLI "$LINUX/tests/cli/$t" >"$LOG/$t.log" 2>&1 || cli_status=1
done
read -r cli_passed cli_failed < <(case_counts "$LOG/cli_tests.log" "$LOG/steps_cli_tests.log")
if [ "$cli_status" -ne 0 ]; then
  status=1
  grep -hE -B2 -A10 'Failure' "$LOG/cli_tests.log" "$LOG/steps_cli_tests.log" | head -n 60
fi

# 3. The engine's bits and the command line's text, Linux against Windows.
same=0 differ=0
printf '%-16s %-5s %-5s %-5s %-5s %-5s\n' matrix bits det inv adj digits >"$LOG/engine.txt"
cd "$HERE/matrices"
for m in *.txt; do
  row=$(printf '%-16s' "$m")
  "$LINUX/tests/windows/engine_bits" "$m" >"$LOG/$m.bits.linux" 2>&1
  wine "$BUILD/tests/windows/engine_bits.exe" "$m" >"$LOG/$m.bits.windows" 2>&1
  for kind in bits det inv adj digits; do
    if [ "$kind" = bits ]; then
      a=$LOG/$m.bits.linux b=$LOG/$m.bits.windows
    else
      a=$LOG/$m.$kind.linux b=$LOG/$m.$kind.windows
      { "$LINUX/src/cli/tessarin-cli" "$kind" "$m"; echo "status $?"; } >"$a" 2>&1
      { wine "$BUILD/src/cli/tessarin-cli.exe" "$kind" "$m"; echo "status $?"; } >"$b" 2>&1
    fi
    if cmp -s "$a" "$b"; then
      same=$((same + 1)) row+=$(printf ' %-5s' same)
    else
      differ=$((differ + 1)) row+=$(printf ' %-5s' DIFF)
      diff "$a" "$b" | head -n 6 >>"$LOG/engine-diffs.txt"
    fi
  done
  echo "$row" >>"$LOG/engine.txt"
done
cd - >/dev/null
cat "$LOG/engine.txt"
if [ "$differ" -ne 0 ]; then status=1; cat "$LOG/engine-diffs.txt"; fi

# 4. The window under Xvfb, on the windows platform: a new Wine server that
# sees the display.
wineserver -k 2>/dev/null; wineserver -w 2>/dev/null
startup=passed
"$HERE/startup_check.sh" "$BUILD/src/app/tessarin.exe" >"$LOG/startup.log" 2>&1 || startup=FAILED
cat "$LOG/startup.log"
[ "$startup" = passed ] || status=1
wineserver -k 2>/dev/null

# 5. The installer, in a prefix of its own.
installer=passed
"$HERE/installer_check.sh" "$SETUP" "$BUILD/wine-install" >"$LOG/installer.log" 2>&1 || installer=FAILED
cat "$LOG/installer.log"
[ "$installer" = passed ] || status=1

echo "Windows under Wine: test programs: $programs; $cases_passed test cases passed, $cases_failed failed;" \
  "CLI tests on tessarin-cli.exe: $cli_passed passed, $cli_failed failed;" \
  "engine table: $same identical, $differ different; start-up check $startup; installer check $installer ($((SECONDS - START)) s)"
exit "$status"
