#!/usr/bin/env bash
# Drives the real Tessarin window over the AT-SPI accessibility bus, as a
# screen reader does (screen_reader.py does the driving).
#
#   run.sh <path of the tessarin program> [--dump]
#
# Everything runs apart from the desktop and from other tests running at the
# same time: its own X display (Xvfb picks a free display number), its own
# D-Bus session (dbus-run-session) and, inside it, its own accessibility bus.
# Every process started here is ended here, also on failure or timeout.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1

work=$(mktemp -d)
xvfb_pid=""
driver_pid=""
cleanup() {
  # The driver (timeout, leading its own process group) ends what it started.
  if [ -n "$driver_pid" ] && kill -0 "$driver_pid" 2>/dev/null; then
    kill -TERM -- "-$driver_pid" 2>/dev/null || kill -TERM "$driver_pid" 2>/dev/null || true
    wait "$driver_pid" 2>/dev/null || true
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP

# -displayfd: Xvfb takes the first free display and writes its number once
# it accepts connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 150); do
  [ -s "$work/display" ] && break
  if ! kill -0 "$xvfb_pid" 2>/dev/null; then
    cat "$work/xvfb.log" >&2
    echo "Xvfb ended before it had a display" >&2
    exit 1
  fi
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "Xvfb gave no display number within 15 s" >&2
  exit 1
fi
export DISPLAY=":$(head -n 1 "$work/display")"

# pyatspi belongs to Debian's own Python, not to one earlier on PATH. Run in
# the background so that a TERM reaches the trap at once.
timeout --kill-after=10 200 \
  dbus-run-session -- /usr/bin/python3 "$here/screen_reader.py" "$@" &
driver_pid=$!
status=0
wait "$driver_pid" || status=$?
driver_pid=""
exit "$status"
