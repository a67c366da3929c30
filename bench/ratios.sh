#!/usr/bin/env bash
# Runs the benchmark suite with repetitions in random interleaving and prints each path beside
# its floor as a ratio of medians, so that a busy machine moves both sides alike.
# Usage: bench/ratios.sh [BUILD_DIR] [REPETITIONS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
repetitions=${2:-15}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
# Only the paths and floors below; the suite's other benchmarks stand on their own.
filter='^BM_(StartupLoad|LoadFromBytes|DecodeOnly|DecodeIconv|MemcpyInput|LinkOnly|SearchPlaceNames|FindFloor'
filter+='|ContiguousFindFloor|ResetSearch|ShortestFillsRecords|FewestTransfers|BfsFloor|Timetable|ViaSearch)'
"$build/bench/sorvela_bench" --benchmark_filter="$filter" --benchmark_repetitions="$repetitions" \
  --benchmark_enable_random_interleaving=true --benchmark_min_time=0.1 \
  --benchmark_format=json --benchmark_out="$out" --benchmark_out_format=json >/dev/null
python3 - "$out" <<'PY'
import json, statistics, sys
runs = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("run_type") == "iteration":
        scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[b["time_unit"]]
        runs.setdefault(b["run_name"], []).append(b["real_time"] * scale)
median = {name: statistics.median(times) for name, times in runs.items()}
pairs = [
    ("load + link", "BM_StartupLoad", "decode only", "BM_DecodeOnly"),
    ("load + link", "BM_StartupLoad", "memcpy of the input", "BM_MemcpyInput"),
    ("load + link from bytes", "BM_LoadFromBytes", "decode only", "BM_DecodeOnly"),
    ("decode only", "BM_DecodeOnly", "iconv alone", "BM_DecodeIconv"),
    ("place search, one character", "BM_SearchPlaceNames/0", "find per name", "BM_FindFloor/0"),
    ("place search, one character", "BM_SearchPlaceNames/0", "one buffer find", "BM_ContiguousFindFloor/0"),
    ("place search, no match", "BM_SearchPlaceNames/1", "find per name", "BM_FindFloor/1"),
    ("place search, no match", "BM_SearchPlaceNames/1", "one buffer find", "BM_ContiguousFindFloor/1"),
    ("fewest transfers, promotions", "BM_FewestTransfersPromotions", "BFS, 1 entry", "BM_FewestTransfersFloor/0/1"),
    ("fewest transfers, promotions", "BM_FewestTransfersPromotions", "BFS, same records", "BM_FewestTransfersFloor/0/4"),
    ("fewest transfers, fills", "BM_FewestTransfersFillsRecords", "BFS, 3 entries", "BM_FewestTransfersFloor/1/3"),
    ("fewest transfers, fills", "BM_FewestTransfersFillsRecords", "BFS, same records", "BM_FewestTransfersFloor/1/7"),
    ("shortest, fills", "BM_ShortestFillsRecords", "BFS, 20000 nodes", "BM_BfsFloor/0/20000"),
    ("timed journey", "BM_TimetableJourney", "one connection scan", "BM_TimetableConnectionScanFloor"),
    ("last journeys of a day", "BM_TimetableLastJourneys", "one timed journey", "BM_TimetableJourney"),
    ("via, shortest single", "BM_ViaSearch/0/0/1", "its legs' searches", "BM_ViaSearchLegsFloor/0/0/1"),
    ("via, shortest weak 3", "BM_ViaSearch/0/1/3", "its legs' searches", "BM_ViaSearchLegsFloor/0/1/3"),
    ("via, fewest single", "BM_ViaSearch/1/0/1", "its legs' searches", "BM_ViaSearchLegsFloor/1/0/1"),
    ("via, fewest weak 3", "BM_ViaSearch/1/1/3", "its legs' searches", "BM_ViaSearchLegsFloor/1/1/3"),
]
print(f"{'path':30}{'us':>10}  {'floor':22}{'us':>10}{'ratio':>8}")
for label, path, floor_label, floor in pairs:
    if path in median and floor in median:
        print(f"{label:30}{median[path]:10.1f}  {floor_label:22}{median[floor]:10.1f}"
              f"{median[path] / median[floor]:8.2f}")
for name in ("BM_ResetSearch", "BM_LinkOnly", "BM_TimetableLoad"):
    if name in median:
        print(f"{name:30}{median[name]:10.1f}")
PY
