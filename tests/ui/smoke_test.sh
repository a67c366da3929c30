#!/usr/bin/env bash
# Smoke test: starts the real program under Xvfb in the sample data directory, waits for the
# main window, saves a screenshot, and ends the program again.
# Usage: smoke_test.sh PROGRAM DATA_DIR SCREENSHOT
set -euo pipefail

program=$1
data=$2
screenshot=$3


if [ ! -d "$data" ]; then
  echo "no sample data at $data; starting in an empty directory" >&2
  data=$(mktemp -d)
  trap 'rmdir "$data"' EXIT
fi

cd "$data"
unset QT_QPA_PLATFORM  # the real display, not the offscreen one of the window tests
"$program" &
pid=$!
cleanup() { kill "$pid" 2>/dev/null || true; }
trap cleanup EXIT

# grep reads each listing to its end (no -q): a grep that stopped at the first match would leave
# the writer to die of SIGPIPE, and under pipefail a found window would count as not found.
shown=
for _ in $(seq 1 600); do
  if xwininfo -root -tree | grep '"Sorvela"' >/dev/null; then
    shown=1
    break
  fi
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "the program ended before its main window showed" >&2
    exit 1
  fi
  sleep 0.05
done
if [ -z "$shown" ]; then
  echo "no main window after 30 s" >&2
  exit 1
fi

# The main window's light grey must be on the screen, not only its frame; a loaded machine may
# take a while to paint it, so look again until it shows.
painted=
for _ in $(seq 1 100); do
  import -window root "$screenshot"
  if convert "$screenshot" -format %c histogram:info:- | grep '(192,192,192)' >/dev/null; then
    painted=1
    break
  fi
  sleep 0.1
done
if [ -z "$painted" ]; then
  echo "the screenshot shows no main window" >&2
  exit 1
fi
if ! kill -0 "$pid" 2>/dev/null; then
  echo "the program ended while it was showing" >&2
  exit 1
fi
kill -TERM "$pid"
wait "$pid" 2>/dev/null || true
trap - EXIT
echo "main window shown; screenshot in $screenshot"
