#!/usr/bin/env bash
# Start-up time: from process start until the main window is mapped on the display, for the
# sample network and for a generated set at full capacity, against a bare Qt program that shows
# one empty window (and the same with one line of text, for the cost of the first font use).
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

# A set at every capacity: 200 lines of 500 stations, 300 transfer points of 10 branches,
# 200 landmarks of 10 access stations, in code page 932.
mkdir -p "$work/full"
python3 - "$work/full" <<'PY'
import sys, os
out = sys.argv[1]
def station(line, index):
    return f"駅{line}の{index}"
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

sample=$root/data/sample
if [ ! -f "$sample/NUVA.EKI" ]; then
  echo "note: no sample network at $sample; measuring an empty directory instead" >&2
  sample=$work/empty
  mkdir -p "$sample"
fi

# A private X server on a free display.
for n in $(seq 90 140); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { display=:$n; break; }
done
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 1 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
unset QT_QPA_PLATFORM
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 -p "$XDG_RUNTIME_DIR"

measure() {  # measure NAME DIRECTORY TITLE PROGRAM [ARGS...]
  local name=$1 directory=$2
  shift 2
  (cd "$directory" && "$build/bench/first_show" "$@") >>"$work/$name.ms"
}
run_round() {
  measure bare "$work" bare_window "$build/bench/bare_window"
  measure text "$work" bare_window "$build/bench/bare_window" --text
  measure sample "$sample" Sorvela "$build/sorvela"
  measure full "$work/full" Sorvela "$build/sorvela"
}

run_round  # warm the caches
rm -f "$work"/*.ms
for _ in $(seq 1 "$rounds"); do run_round; done

python3 - "$work" "$rounds" <<'PY'
import sys, statistics
work, rounds = sys.argv[1], sys.argv[2]
times = {k: [float(x) for x in open(f"{work}/{k}.ms")] for k in ("bare", "text", "sample", "full")}
bare = statistics.median(times["bare"])
print(f"start-up to main window mapped, {rounds} rounds, milliseconds")
print(f"{'':24}{'median':>9}{'min':>9}{'max':>9}{'x bare':>9}")
for key, label in (("bare", "bare Qt window"), ("text", "bare window with text"),
                   ("sample", "sample network"), ("full", "full-capacity set")):
    t = times[key]
    m = statistics.median(t)
    print(f"{label:24}{m:9.1f}{min(t):9.1f}{max(t):9.1f}{m / bare:9.2f}")
PY
