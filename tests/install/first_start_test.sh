#!/usr/bin/env bash
# The installed program started as its desktop entry starts it (the Exec line without its field
# codes), under Xvfb with a fresh HOME and in an empty directory: the first start opens the
# installed sample with no message; a set loaded in the data-file window is the one the next such
# start opens; while that set is missing (its drive unmounted, say), each start opens the sample
# and says so in the About window, the set still remembered, and once it is back the next start
# opens it again. Started without the option in an empty directory, it shows the message box
# about the missing NUVA.EKI as it always has.
# Usage: first_start_test.sh BUILD_DIR OUT_DIR
set -euo pipefail
shopt -s inherit_errexit  # a failed wait inside $(...) ends the test too

build=$(cd "$1" && pwd)
out=$2

unset QT_QPA_PLATFORM XDG_STATE_HOME XDG_CONFIG_HOME XDG_DATA_HOME  # the real display, HOME's dirs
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

prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
export HOME=$scratch/home
mkdir -p "$HOME" "$scratch/empty"
state=$HOME/.local/state/sorvela/last-set
sample=$prefix/share/sorvela/sample

# The entry's command, without its field codes, run from the installed bin directory.
exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/io.github.sorvela.Sorvela.desktop")
read -ra command <<<"$(sed 's/ *%[fFuUick]//g' <<<"$exec_line")"
[ "${command[0]}" = sorvela ] || fail "the entry does not start sorvela: $exec_line"
export PATH=$prefix/bin:$PATH

# The id of the mapped top-level window with exactly this title (which may hold spaces), or nothing.
window() {
  xwininfo -root -tree | awk -v title=" \"$1\": " 'index($0, title) { print $1; exit }'
}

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
  local main=$1 picker ink previous=-1
  xdotool mousemove --window "$main" 48 28 click 1  # 路線・駅
  picker=$(wait_for 路線)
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

start() {
  (cd "$scratch/empty" && exec "$@") &
  pid=$!
}

# Ends the program by its 終了 button, as a user does, so that it ends as it always would.
end_by_button() {
  xdotool mousemove --window "$1" 48 228 click 1
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "the program did not end by its 終了 button"
  wait "$pid" || fail "the program ended with status $?"
  pid=
}

# Without the option in an empty directory: the message box, then the empty network.
start sorvela
box=$(wait_for エラー)
for _ in $(seq 1 100); do
  [ -n "$(window エラー)" ] || break
  xdotool windowfocus "$box" 2>/dev/null && xdotool key Return
  sleep 0.1
done
main=$(wait_for Sorvela)
empty=$(line_picker_ink "$main")
end_by_button "$main"
[ ! -e "$state" ] || fail "a start without --resume remembered a set"

# The first start from the menu: the sample, with no message and nothing to say.
start "${command[@]}"
main=$(wait_for Sorvela)
[ -z "$(window エラー)" ] || fail "the first start showed a message"
[ -z "$(window 'Sorvela について')" ] || fail "the first start had something to say"
sample_ink=$(line_picker_ink "$main")
[ "$sample_ink" -gt $((2 * empty)) ] ||
  fail "the first start shows no lines ($sample_ink dark pixels, $empty when empty)"
import -window root "$out/first_start.png"

# Another set, of two of the sample's lines, loaded in the data-file window, which opens on the
# sample's directory: its line file's name typed over the sample's, and ﾛｰﾄﾞ.
head -2 "$sample/NUVA.EKI" >"$sample/other.eki"
: >"$sample/other.CHG"
: >"$sample/other.LND"
xdotool mousemove --window "$main" 48 188 click 1  # ﾌｧｲﾙ
files=$(wait_for データファイル)
xdotool mousemove --window "$files" 208 17 click 1 key ctrl+a type other.eki
xdotool mousemove --window "$files" 280 20 click 1  # ﾛｰﾄﾞ
for _ in $(seq 1 100); do
  [ -n "$(window データファイル)" ] || break
  sleep 0.1
done
[ -z "$(window データファイル)" ] || fail "the data-file window did not load other.eki"
[ -z "$(window エラー)" ] || fail "loading other.eki showed a message"
end_by_button "$main"
grep -qxF "$sample/other.eki" "$state" || fail "the set loaded is not remembered: $(cat "$state")"

# The next start opens it.
start "${command[@]}"
main=$(wait_for Sorvela)
[ -z "$(window エラー)" ] || fail "the start after showed a message"
other_ink=$(line_picker_ink "$main")
# Two rows: more ink than none, far less than the sample's fifteen.
[ "$other_ink" -gt $((empty + (sample_ink - empty) / 15)) ] && [ "$other_ink" -lt $((sample_ink / 2)) ] ||
  fail "the start after does not show the two lines of other.eki ($other_ink dark pixels; sample $sample_ink, empty $empty)"
end_by_button "$main"

# That set missing: the sample at each start, the About window saying so, the set remembered.
mkdir "$scratch/away"
mv "$sample"/other.* "$scratch/away/"
for round in 1 2; do
  start "${command[@]}"
  main=$(wait_for Sorvela)
  [ -z "$(window エラー)" ] || fail "start $round without the remembered set showed a message"
  wait_for 'Sorvela について' >/dev/null
  [ "$round" = 2 ] || import -window root "$out/remembered_set_missing.png"
  ink=$(line_picker_ink "$main")
  [ "$ink" = "$sample_ink" ] || fail "start $round does not show the sample ($ink dark pixels, sample $sample_ink)"
  end_by_button "$main"
  grep -qxF "$sample/other.eki" "$state" || fail "start $round forgot the missing set: $(cat "$state")"
done

# Back again: the next start opens it.
mv "$scratch/away"/other.* "$sample/"
start "${command[@]}"
main=$(wait_for Sorvela)
ink=$(line_picker_ink "$main")
[ "$ink" = "$other_ink" ] || fail "the set back again did not open ($ink dark pixels, other.eki $other_ink)"
end_by_button "$main"
echo "first start: the sample, then the set loaded, the sample while it is missing, the set again; screenshots in $out"
