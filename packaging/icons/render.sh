#!/usr/bin/env bash
# Renders the icon's PNGs at the hicolor sizes from its SVG (needs rsvg-convert, librsvg2-bin).
# Run after changing the SVG and commit the PNGs with it; the install check compares them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/hicolor}
svg=$here/hicolor/scalable/apps/io.github.sorvela.Sorvela.svg
for size in 16 24 32 48 64 128 256; do
  mkdir -p "$out/${size}x${size}/apps"
  rsvg-convert --width "$size" --height "$size" "$svg" \
    --output "$out/${size}x${size}/apps/io.github.sorvela.Sorvela.png"
done
