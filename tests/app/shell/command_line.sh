#!/bin/sh
# Runs the program as a user starts it from a terminal.
#   command_line.sh PATH-OF-tessarin
set -u
PROGRAM=$1
fail() { echo "FAIL: $*"; exit 1; }

OUT=$(env -u DISPLAY -u WAYLAND_DISPLAY "$PROGRAM" --version) || fail "--version failed"
[ "$OUT" = "Tessarin V1.1.1" ] || fail "--version printed '$OUT'"
env -u DISPLAY -u WAYLAND_DISPLAY "$PROGRAM" --help | grep -q '^Usage: tessarin \[FILE\]' ||
  fail "--help"

ERR=$("$PROGRAM" --bogus 2>&1 >/dev/null)
STATUS=$?
[ "$STATUS" -eq 2 ] || fail "--bogus ended with $STATUS"
echo "$ERR" | grep -q "unknown option '--bogus'" || fail "--bogus said '$ERR'"
"$PROGRAM" a.txt b.txt 2>/dev/null
[ $? -eq 2 ] || fail "two files"
echo ok
