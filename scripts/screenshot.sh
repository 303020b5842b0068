#!/usr/bin/env bash
# Starts the Tessarin window on a private X server (Xvfb) and saves a
# screenshot of the whole screen as PNG.
#   scripts/screenshot.sh [--window] [--example] out.png [path/to/tessarin]
# --window saves the window alone; --example first pastes a 3 x 3 matrix,
# inverts it and starts an addition (the picture in the README:
# scripts/screenshot.sh --window --example data/screenshot.png).
# Without a program path it uses build/release, else build/window.
set -euo pipefail
cd "$(dirname "$0")/.."

WINDOW_ONLY=0
EXAMPLE=0
while [ $# -gt 0 ]; do
  case "$1" in
    --window) WINDOW_ONLY=1; shift ;;
    --example) EXAMPLE=1; shift ;;
    *) break ;;
  esac
done
OUT=${1:?usage: scripts/screenshot.sh [--window] [--example] OUTPUT.png [PROGRAM]}
PROGRAM=${2:-}
if [ -z "$PROGRAM" ]; then
  for candidate in build/release/src/app/tessarin build/window/src/app/tessarin; do
    if [ -x "$candidate" ]; then PROGRAM=$candidate; break; fi
  done
fi
[ -n "$PROGRAM" ] && [ -x "$PROGRAM" ] || { echo "no tessarin program found; build it first" >&2; exit 1; }

# A display number that no other server holds.
DISPLAY_NUMBER=99
while [ -e "/tmp/.X11-unix/X$DISPLAY_NUMBER" ] || [ -e "/tmp/.X$DISPLAY_NUMBER-lock" ]; do
  DISPLAY_NUMBER=$((DISPLAY_NUMBER + 1))
done
export DISPLAY=":$DISPLAY_NUMBER"

Xvfb "$DISPLAY" -screen 0 1280x1024x24 -dpi 96 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
APP_PID=""
cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
  kill "$XVFB_PID" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT

for _ in $(seq 50); do
  xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done

unset QT_QPA_PLATFORM
QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 "$PROGRAM" &
APP_PID=$!

# Wait for the window, then give it the focus so it draws as the active one.
WINDOW=""
for _ in $(seq 100); do
  WINDOW=$(xdotool search --name '^Tessarin$' 2>/dev/null | head -n 1 || true)
  [ -n "$WINDOW" ] && break
  sleep 0.1
done
[ -n "$WINDOW" ] || { echo "the Tessarin window did not appear" >&2; exit 1; }
xdotool windowfocus --sync "$WINDOW" >/dev/null 2>&1 || true
sleep 0.5

if [ "$EXAMPLE" = 1 ]; then
  # Auto Size on, paste the matrix, then (from Zero, by Tab) Inv and Add.
  printf '2 -1 0\r\n-1 2 -1\r\n0 -1 2\r\n' | xclip -selection clipboard
  xdotool key --delay 150 alt+z ctrl+v alt+m Tab Tab Tab Tab Tab Tab space \
    alt+m Tab Tab Tab Tab Tab Tab Tab space
  sleep 0.5
fi

if [ "$WINDOW_ONLY" = 1 ]; then
  import -window "$WINDOW" "$OUT"
else
  import -window root "$OUT"
fi
echo "saved $OUT"
