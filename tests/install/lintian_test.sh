#!/usr/bin/env bash
# Builds the .deb with CPack from the build tree and runs lintian on it, as Debian checks a
# package: no error and no warning. Skipped (77) where lintian is not installed.
# Usage: lintian_test.sh BUILD_DIR
set -euo pipefail

build=$1
command -v lintian >/dev/null 2>&1 || { echo "lintian is not installed"; exit 77; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cpack -G DEB -B "$scratch/out" --config "$build/CPackConfig.cmake" >/dev/null
deb=$(ls "$scratch"/out/sorvela_*.deb)

# Pedantic and informational tags are shown but do not fail (see packaging/lintian-notes.md).
lintian --fail-on error,warning --display-info --pedantic "$deb"
echo "lintian on $(basename "$deb"): no error, no warning"
