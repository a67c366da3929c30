#!/usr/bin/env bash
# Start-up next to a line file that is a FIFO: the program must not wait on it. Under Xvfb it
# tells why in a message box, and once that is closed the main window opens.
# Usage: fifo_start_test.sh PROGRAM
set -euo pipefail

program=$1


data=$(mktemp -d)
mkfifo "$data/NUVA.EKI"
cd "$data"
unset QT_QPA_PLATFORM
start=$(date +%s%N)
"$program" &
pid=$!
cleanup() {
  kill "$pid" 2>/dev/null || true
  rm -rf "$data"
}
trap cleanup EXIT

# Polls for a window named $1 for up to 10 s (a program stuck on the FIFO shows none at all);
# prints its id.
wait_for_window() {
  for _ in $(seq 1 200); do
    if id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) && [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "the program ended before a window named $1 showed" >&2
      return 1
    fi
    sleep 0.05
  done
  echo "no window named $1 after 10 s" >&2
  return 1
}

box=$(wait_for_window "エラー")
echo "message box shown after $(( ($(date +%s%N) - start) / 1000000 )) ms"
# Without a window manager the focus goes where it is put, so put it on the box and press Return
# until the box has gone: a key sent before the box took the focus would be lost.
for _ in $(seq 1 100); do
  xdotool search --onlyvisible --name "^エラー\$" >/dev/null 2>&1 || break
  xdotool windowfocus "$box" 2>/dev/null && xdotool key Return
  sleep 0.1
done
wait_for_window "Sorvela" >/dev/null
echo "main window shown after $(( ($(date +%s%N) - start) / 1000000 )) ms"
if ! kill -0 "$pid" 2>/dev/null; then
  echo "the program ended while it was showing" >&2
  exit 1
fi
kill -TERM "$pid"
wait "$pid" 2>/dev/null || true
