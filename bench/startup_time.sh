#!/usr/bin/env bash
# Start-up time and peak memory: from process start until the main window is mapped on the
# display, and the peak resident memory (VmHWM) once it is painted, for the sample network and
# for generated sets at full capacity (short station names, and long ones of nine kanji),
# against a bare Qt program that shows one empty window, and the same with one Japanese label in
# the program's font (the first use of a font is most of a start-up: that is the floor).
# All are measured in one run, on one Xvfb, in alternating rounds; the program gets no
# options: a helper starts it and waits for its window from outside.
# Usage: bench/startup_time.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
rounds=${2:-20}

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Sets at every capacity: 200 lines of 500 stations, 300 transfer points of 10 branches,
# 200 landmarks of 10 access stations, in code page 932; station names like 駅12の345, or
# nine kanji each.
make_full_set() {  # make_full_set DIRECTORY short|long
mkdir -p "$1"
python3 - "$1" "$2" <<'PY'
import sys, os
out, length = sys.argv[1], sys.argv[2]
kanji = "東西南北上下中新大小高本若青赤白黒金銀桜松竹梅山川田野原島浜崎沢谷坂橋井森林丘岡宮寺津台町口前里門通園郷城関辺瀬江"
def station(line, index):
    if length == "short":
        return f"駅{line}の{index}"
    n, name = line * 1000 + index, ""
    for _ in range(9):
        name += kanji[n % len(kanji)]
        n //= len(kanji)
    return name
def line_name(line):
    return f"線{line}"
def operator(line):
    return f"鉄道{(line - 1) // 10 + 1}"
def write(name, records):
    with open(os.path.join(out, name), "wb") as f:
        f.write("".join(r + "\r\n" for r in records).encode("cp932"))
write("NUVA.EKI", [",".join([operator(l), line_name(l)] + [station(l, s) for s in range(1, 501)] + ["/"])
                   for l in range(1, 201)])
points = []
for p in range(300):
    branches = []
    for b in range(10):
        l = (p * 10 + b) % 200 + 1
        s = (p * 10 + b) // 200 * 37 % 500 + 1
        branches.append(f"{operator(l)},{line_name(l)},{station(l, s)}")
    points.append(",+,".join(branches) + ",/")
write("NUVA.CHG", points)
landmarks = []
for m in range(1, 201):
    access = []
    for a in range(10):
        l = (m * 7 + a) % 200 + 1
        s = (m * 13 + a * 41) % 500 + 1
        access.append(f"{operator(l)},{line_name(l)},{station(l, s)}")
    landmarks.append(f"名所{m}," + ",+,".join(access) + ",/")
write("NUVA.LND", landmarks)
PY
}
make_full_set "$work/full" short
make_full_set "$work/long" long

sample=$root/data/sample
if [ ! -f "$sample/NUVA.EKI" ]; then
  echo "note: no sample network at $sample; measuring an empty directory instead" >&2
  sample=$work/empty
  mkdir -p "$sample"
fi

# A private X server on a display it picks itself (-displayfd: two runs side by side cannot take
# the same number); the measurement stops, saying why, when it does not start.
for tool in Xvfb xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "startup_time.sh: $tool is not installed" >&2; exit 1; }
done
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 400); do
  [ -s "$work/display" ] && break
  if ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "startup_time.sh: Xvfb ended before it took a display:" >&2
    tail -5 "$work/xvfb.log" >&2
    exit 1
  fi
  sleep 0.025
done
display=:$(tr -dc '0-9' <"$work/display")
if [ "$display" = : ]; then
  echo "startup_time.sh: Xvfb took no display in 10 s" >&2
  exit 1
fi
export DISPLAY=$display
if ! xdpyinfo >/dev/null 2>"$work/xdpyinfo.log"; then
  echo "startup_time.sh: Xvfb took $display but answers no client:" >&2
  tail -5 "$work/xdpyinfo.log" >&2
  exit 1
fi
unset QT_QPA_PLATFORM
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 -p "$XDG_RUNTIME_DIR"

measure() {  # measure NAME DIRECTORY TITLE PROGRAM [ARGS...]
  local name=$1 directory=$2
  shift 2
  (cd "$directory" && "$build/bench/first_show" "$@") >>"$work/$name.out"
}
run_round() {
  measure bare "$work" bare_window "$build/bench/bare_window"
  measure text "$work" bare_window "$build/bench/bare_window" --text
  measure sample "$sample" Sorvela "$build/sorvela"
  measure full "$work/full" Sorvela "$build/sorvela"
  measure long "$work/long" Sorvela "$build/sorvela"
}

run_round  # warm the caches
rm -f "$work"/*.out
for _ in $(seq 1 "$rounds"); do run_round; done

python3 - "$work" "$rounds" <<'PY'
import sys, statistics
work, rounds = sys.argv[1], sys.argv[2]
keys = ("bare", "text", "sample", "full", "long")
runs = {k: [line.split() for line in open(f"{work}/{k}.out")] for k in keys}
ms = {k: [float(r[0]) for r in runs[k]] for k in keys}
mb = {k: statistics.median(float(r[1]) for r in runs[k]) / 1024 for k in keys}
def ratio(key, base):  # the median of the per-round ratios: rounds share the machine's mood
    return statistics.median(a / b for a, b in zip(ms[key], ms[base]))
print(f"start-up to main window mapped, {rounds} rounds: milliseconds; peak memory (VmHWM) in MB")
print(f"{'':24}{'median':>9}{'min':>9}{'max':>9}{'x bare':>9}{'x label':>9}{'VmHWM':>9}{'+label':>9}")
for key, label in (("bare", "bare Qt window"), ("text", "bare window + label"),
                   ("sample", "sample network"), ("full", "full set, short names"),
                   ("long", "full set, long names")):
    t = ms[key]
    m = statistics.median(t)
    print(f"{label:24}{m:9.1f}{min(t):9.1f}{max(t):9.1f}{ratio(key, 'bare'):9.2f}{ratio(key, 'text'):9.2f}"
          f"{mb[key]:9.1f}{mb[key] - mb['text']:+9.1f}")
PY
