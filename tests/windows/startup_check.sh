#!/usr/bin/env bash
# tessarin.exe under Wine on a display of its own (Xvfb with openbox): the
# main window appears, a 2 x 2 matrix is typed into the grid, Inv is pressed
# and the inverse is read back from the clipboard through Wine's X11
# clipboard, as a user would do it.
#   startup_check.sh TESSARIN_EXE      (WINEPREFIX set by the caller)
set -euo pipefail
EXE=$1
TMP=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$TMP"
}
trap cleanup EXIT

# The first free display.
exec 5>"$TMP/display"
Xvfb -displayfd 5 -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$TMP/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$TMP/display")
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

# The windows platform, not the offscreen one the test prefix defaults to.
wine "$EXE" -platform windows >"$TMP/out" 2>&1 &
pids+=($!)
window=""
for _ in $(seq 120); do
  window=$(xdotool search --onlyvisible --name '^Tessarin' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.5
done
if [ -z "$window" ]; then
  echo "startup check: no Tessarin window within 60 s"
  cat "$TMP/out"
  exit 1
fi
echo "startup check: window \"$(xdotool getwindowname "$window")\" found"
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
sleep 1
keys() { xdotool key --clearmodifiers --delay 80 "$@"; sleep 0.3; }
text() { xdotool type --clearmodifiers --delay 80 "$1"; sleep 0.3; }
# 2 columns, 2 rows; then into the grid (Shift+Tab from Zero: Auto Size,
# Rows, Cols, the grid) and the matrix [4 7 / 2 6], cell by cell.
keys alt+c ctrl+a; text 2
keys alt+r ctrl+a; text 2
keys alt+m shift+Tab shift+Tab shift+Tab shift+Tab
text 4; keys Tab; text 7; keys Tab; text 2; keys Tab; text 6
# Inv is the seventh button from Zero; then Copy.
keys alt+m Tab Tab Tab Tab Tab Tab space
sleep 1
keys ctrl+c
sleep 1
got=$(xclip -o -selection clipboard 2>/dev/null | tr -d '\r' || true)
printf 'startup check: clipboard after Inv and Copy: %s\n' "$(printf '%s' "$got" | tr '\n' '/')"
# The inverse is [0.6 -0.7 / -0.2 0.4]; Copy writes a column per line (CR LF
# on Windows, which Wine's X11 clipboard hands on as LF).
if [ "$(printf '%s' "$got" | tr '\n' '/')" != "0.6 -0.2/-0.7 0.4" ]; then
  echo "startup check: expected 0.6 -0.2/-0.7 0.4"
  exit 1
fi
echo "startup check: passed"
