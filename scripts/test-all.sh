#!/usr/bin/env bash
# Installs what is missing, builds (the benchmarks too, so they keep compiling), and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" -DSORVELA_BENCH=ON
ctest --test-dir "${SORVELA_BUILD_DIR:-$root/build}" --output-on-failure --parallel "$(nproc)"
