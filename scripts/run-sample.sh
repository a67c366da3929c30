#!/usr/bin/env bash
# Installs what is missing, builds, and starts Sorvela on the bundled sample network.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
cd "$root/data/sample"
exec "${SORVELA_BUILD_DIR:-$root/build}/sorvela"
