#!/usr/bin/env bash
# Each layer includes only from the layers it stands on, and only ui and picture include Qt.
set -euo pipefail
src=${1:?usage: layers_test.sh SRC_DIR}
cd "$src"

# layer (a folder): the folders it may include from. core/text holds header-only helpers on the
# standard library alone (UTF-8, ASCII case, number texts); the platform layer shares them with
# the core rather than keep copies, so they may include nothing but each other.
declare -A allowed=(
  [core]="core"
  [core/text]="core/text"
  [platform]="platform core/text"
  [ui]="core platform map picture ui"
  [import]="core import"
  [map]="core map"
  [picture]="core platform map picture"
  [cli]="core platform import map picture cli"
)

failed=0
for layer in "${!allowed[@]}"; do
  [ -d "$layer" ] || continue
  while IFS=: read -r file line include; do
    target=$(sed -E 's/^#include "([^"]+)".*/\1/' <<<"$include")
    ok=0
    for folder in ${allowed[$layer]}; do
      [[ $target == "$folder"/* ]] && ok=1
    done
    if [ $ok = 0 ]; then
      echo "$file:$line: $layer includes from outside ${allowed[$layer]}: $include"
      failed=1
    fi
  done < <(grep -rnE '^#include "[^/"]+/' "$layer" || true)
  # picture draws with Qt's painter (no widgets), for the windows and the command line alike.
  if [ "$layer" != ui ] && [ "$layer" != picture ]; then
    if grep -rnE '^#include <Q' "$layer"; then
      echo "$layer includes Qt"
      failed=1
    fi
  fi
done
exit $failed
