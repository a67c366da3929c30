#!/usr/bin/env bash
# Each layer includes only from the layers it stands on, and only ui includes Qt.
set -euo pipefail
src=${1:?usage: layers_test.sh SRC_DIR}
cd "$src"

# layer: the project folders it may include from
declare -A allowed=(
  [core]="core"
  [platform]="platform"
  [ui]="core platform ui"
  [import]="core import"
  [cli]="core import cli"
)

failed=0
for layer in "${!allowed[@]}"; do
  [ -d "$layer" ] || continue
  while IFS=: read -r file line include; do
    target=$(sed -E 's/^#include "([^/"]+)\/.*/\1/' <<<"$include")
    case " ${allowed[$layer]} " in
      *" $target "*) ;;
      *) echo "$file:$line: $layer includes from $target: $include"; failed=1 ;;
    esac
  done < <(grep -rnE '^#include "[^/"]+/' "$layer" || true)
  if [ "$layer" != ui ]; then
    if grep -rnE '^#include <Q' "$layer"; then
      echo "$layer includes Qt"
      failed=1
    fi
  fi
done
exit $failed
