#!/usr/bin/env bash
# The README's walk by keys in the real program on this X display, with an AT-SPI bus of its own:
# what a screen reader is told comes in the walk's order.
# Usage: screen_reader_walk_test.sh SORVELA SAMPLE_DIR LISTENER
set -euo pipefail
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  exec dbus-run-session -- "$0" "$@"
fi
sorvela=$(realpath "$1")
sample=$2
listener=$(realpath "$3")
heard=$(mktemp)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  rm -f "$heard"
}
trap cleanup EXIT

/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids+=($!)
sleep 1
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 QT_QPA_PLATFORM=xcb
/usr/bin/python3 "$listener" 25 >"$heard" 2>&1 &
listening=$!
sleep 2
(cd "$sample" && exec "$sorvela") >/dev/null 2>&1 &
pids+=($!)
sleep 3

key() {
  xdotool key --delay 150 "$@"
  sleep 0.4
}
main() {
  xdotool windowfocus --sync "$(xdotool search --onlyvisible --name '^Sorvela$' | head -1)"
  sleep 0.5
}
key Tab Tab Tab Tab Tab Tab Tab   # from 路線・駅 to 単一路
key Down Down                     # 複数路弱
key Tab Tab                       # the box, then the scroll bar
key Down Down Down                # 3 routes
key Tab                           # round to 路線・駅
key space
sleep 1
key Down Down Down Down Down Down Down Down Return   # 椿線, into its stations
sleep 1
key Down Down Down Down Down Down Down Down          # 白鳥
main
key Tab                           # ﾗﾝﾄﾞﾏｰｸ
key space
sleep 1
key Down Down Down Down Down Down Down               # 瑞波港水族館
main
key Tab                           # 探索
key space
sleep 1
key Down
sleep 1
key Down
wait "$listening"

# Each of these, in this order, among what was told.
expected=(
  "focus scroll bar | 経路数 | 1"
  "description scroll bar | 経路数 | 3"
  "description panel | 出発点（次に選ぶ端） | 次に選ぶ端"
  "focus list | 路線 | 鉄道名 路線名"
  "focus list item | 瑞波市交通局  椿線 | "
  "focus list | 駅 | "
  "focus list item | 白鳥 | "
  "description panel | 目的地 | 次に選ぶ端"
  "focus list | ランドマーク | "
  "focus list item |  瑞波港水族館 | "
  "description list | 結果本数 | 3 本 発見しました"
  "focus list item | 1本目 9駅 | "
  "description list | 結果 | 鉄道 2 路線 3 駅 9"
  "focus list item | 2本目 11駅 | "
  "description list | 結果 | 鉄道 3 路線 3 駅 10"
)
line=0
for want in "${expected[@]}"; do
  found=$(tail -n +"$((line + 1))" "$heard" | grep -n -m1 -F -x -- "$want" | cut -d: -f1 || true)
  if [ -z "$found" ]; then
    echo "not told after line $line: $want" >&2
    cat "$heard" >&2
    exit 1
  fi
  line=$((line + found))
done
