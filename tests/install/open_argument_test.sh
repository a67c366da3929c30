#!/usr/bin/env bash
# The real program under Xvfb, started from a scratch directory with a line file (one also with a
# name in code page 932), a directory or a missing path on its command line: a line file and a
# directory show the network's lines in the line picker; the missing path is told in a message
# box, after which the window opens on an empty network.
# Screenshots of the line-file start and of the message are left in OUT_DIR.
# Usage: open_argument_test.sh PROGRAM SAMPLE_DIR OUT_DIR
set -euo pipefail
shopt -s inherit_errexit  # a failed wait inside $(...) ends the test too

program=$1
sample=$(cd "$2" && pwd)
out=$3

unset QT_QPA_PLATFORM  # the real display, not the offscreen one of the window tests
mkdir -p "$out"
scratch=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
  echo "$*" >&2
  exit 1
}

# The id of the mapped top-level window with exactly this title, or nothing.
window() {
  xwininfo -root -tree | awk -v title="\"$1\":" '$2 == title { print $1; exit }'
}

# Waits up to 10 s for the window with this title; fails if the program ends first.
wait_for() {
  local id
  for _ in $(seq 1 200); do
    id=$(window "$1")
    if [ -n "$id" ]; then
      sleep 0.3  # let it paint
      echo "$id"
      return
    fi
    kill -0 "$pid" 2>/dev/null || fail "the program ended before its window \"$1\" showed"
    sleep 0.05
  done
  fail "no window \"$1\" after 10 s"
}

# Dark pixels in the line picker opened from the main window: its rows are black text.
line_picker_ink() {
  local main=$1 picker
  xdotool mousemove --window "$main" 48 28 click 1  # 路線・駅, Command1 of the main window
  picker=$(wait_for 路線)
  # Counted once the picture stops changing, so a list still being painted is not counted.
  local ink previous=-1
  for _ in $(seq 1 50); do
    import -window "$picker" "$scratch/picker.png"
    ink=$(convert "$scratch/picker.png" -colorspace Gray -threshold 50% \
      -format '%[fx:round(w*h*(1-mean))]' info:)
    [ "$ink" = "$previous" ] && break
    previous=$ink
    sleep 0.1
  done
  echo "$ink"
}

# A screenshot's windows, without the rest of the empty screen.
trim_screen() {
  convert "$1" -bordercolor black -border 1 -trim +repage -bordercolor black -border 12 "$2"
}

# Starts the program in the scratch directory with one argument.
start() {
  (cd "$scratch" && exec "$program" "$1") &
  pid=$!
}

stop() {
  kill -0 "$pid" 2>/dev/null || fail "the program ended while it was showing"
  kill -TERM "$pid"
  wait "$pid" 2>/dev/null || true
  pid=
}

# A missing path: the message first, then the main window on an empty network.
start /nonexistent
box=$(wait_for エラー)
[ -z "$(window Sorvela)" ] || fail "the main window showed before the message was read"
import -window root "$scratch/root.png"
trim_screen "$scratch/root.png" "$out/nonexistent_argument.png"
# Focus the box and press Return until it has gone: a key sent before the focus arrived is lost.
for _ in $(seq 1 100); do
  [ -n "$(window エラー)" ] || break
  xdotool windowfocus "$box" 2>/dev/null && xdotool key Return
  sleep 0.1
done
main=$(wait_for Sorvela)
[ -z "$(window エラー)" ] || fail "the message stayed after Return"
empty=$(line_picker_ink "$main")
stop

# A set whose name is not UTF-8 but code page 932 bytes (関西), with lower-case extensions found
# for the upper-case ones asked for.
cp932=$scratch/set
mkdir "$cp932"
name=$(printf '\x8a\xd6\x90\xbc')
cp "$sample/NUVA.EKI" "$cp932/$name.eki"
cp "$sample/NUVA.CHG" "$cp932/$name.chg"
cp "$sample/NUVA.LND" "$cp932/$name.lnd"

for argument in "$sample/NUVA.EKI" "$sample" "$cp932/$name.eki"; do
  start "$argument"
  main=$(wait_for Sorvela)
  [ -z "$(window エラー)" ] || fail "$argument: a message showed"
  ink=$(line_picker_ink "$main")
  [ "$ink" -gt $((2 * empty)) ] ||
    fail "$argument: the line picker shows no rows ($ink dark pixels, $empty when empty)"
  if [ "$argument" = "$sample/NUVA.EKI" ]; then
    import -window root "$scratch/root.png"
    trim_screen "$scratch/root.png" "$out/opened_from_line_file.png"
  fi
  stop
done
echo "line file and directory shown, missing path told; screenshots in $out"
