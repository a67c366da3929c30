#!/usr/bin/env bash
# ci-fuzz.sh BUILD-DIR SECONDS: runs every fuzz target of a fuzz tree for SECONDS from its
# committed corpus and dictionary, as many at once as there are cores. The corpus is copied
# first, so the run adds nothing to the repository; a finding stops CI with its input kept
# under BUILD-DIR/fuzz-ci/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
seconds=$2
work=$build/fuzz-ci
rm -rf "$work"
mkdir -p "$work"

targets=()
for dict in "$root"/fuzz/*.dict; do
  targets+=("$(basename "$dict" .dict)")
done

run() {
  local target=$1
  mkdir -p "$work/$target/corpus" "$work/$target/artifacts"
  cp "$root/fuzz/corpus/$target/"* "$work/$target/corpus/"
  if "$build/fuzz/${target}_fuzz" -max_total_time="$seconds" -dict="$root/fuzz/$target.dict" \
      -artifact_prefix="$work/$target/artifacts/" -print_final_stats=1 \
      "$work/$target/corpus" >"$work/$target/log" 2>&1; then
    echo "$target: $(grep -m1 'stat::number_of_executed_units' "$work/$target/log" | awk '{print $2}') runs, clean"
  else
    echo "$target: FAILED"
    tail -n 40 "$work/$target/log"
    return 1
  fi
}

failed=0
parallel=$(nproc)
pids=()
for target in "${targets[@]}"; do
  run "$target" &
  pids+=($!)
  if [ ${#pids[@]} -ge "$parallel" ]; then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do
  wait "$pid" || failed=1
done
exit $failed
