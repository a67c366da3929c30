#!/usr/bin/env bash
# Installs what building, running and testing need, from Debian's packages; skips what is there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  clang-14 libclang-rt-14-dev clang-format-14
  qt6-base-dev qt6-svg-dev libgl-dev libx11-dev qt6-translations-l10n
  libgraphviz-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libcli11-dev
  libzip-dev libcsv-dev libicu-dev libmecab-dev mecab-ipadic-utf8
  fonts-ipafont-gothic
  xvfb xauth x11-utils imagemagick xdotool
  at-spi2-core dbus-daemon python3-pyatspi
  dpkg-dev desktop-file-utils appstream shared-mime-info libxml2-utils libglib2.0-bin librsvg2-bin
  lintian help2man pandoc
)

# npm installs the published sample feed the importer's tests read. A machine whose Node.js
# came from elsewhere has npm already; Debian's npm would fight that Node.js, so it is asked for
# only where there is none.
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
