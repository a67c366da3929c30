#!/usr/bin/env bash
# Installs what is missing, builds the two programs (not the tests: scripts/test-all.sh builds
# those), and starts Sorvela on the bundled sample network, as the build lays it out with the
# readings of its names.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SORVELA_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target sorvela_programs
cd "$build/sample"
exec "$build/sorvela"
