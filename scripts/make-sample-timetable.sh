#!/usr/bin/env bash
# Remakes data/sample/NUVA.TTB from the sample's own feed (data/sample/feed), leaving its three
# data files as they are: the import goes into a temporary directory and only its .TTB is kept.
# Run it after scripts/make-sample-feed.py; a test checks the committed file equals a fresh import.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cli=${SORVELA_CLI:-${SORVELA_BUILD_DIR:-$root/build}/sorvela-cli}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$cli" import gtfs "$root/data/sample/feed" --out "$out" >/dev/null
cp "$out/NUVA.TTB" "$root/data/sample/NUVA.TTB"
