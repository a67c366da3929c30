#!/usr/bin/env bash
# Each layer includes only from the layers it stands on, only ui and picture include Qt, and
# the core does no file I/O.
set -euo pipefail
src=${1:?usage: layers_test.sh SRC_DIR}
cd "$src"

# layer (a folder): the folders it may include from. core/text holds header-only helpers on the
# standard library alone (UTF-8, ASCII case, number texts), so they may include nothing but each
# other. The platform layer stands on the core: it hands the core the data files' bytes, and the
# importer reads a feed through it. The windows stand on the toolkit, never the other way round.
declare -A allowed=(
  [core]="core"
  [core/text]="core/text"
  [platform]="platform core"
  [ui]="core platform map picture ui"
  [ui/toolkit]="core platform ui/toolkit"
  [import]="core platform import"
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
  if [ "$layer" != ui ] && [ "$layer" != ui/toolkit ] && [ "$layer" != picture ]; then
    if grep -rnE '^#include <Q' "$layer"; then
      echo "$layer includes Qt"
      failed=1
    fi
  fi
done
# The core reads no files: the platform layer hands it their bytes.
if grep -rnE '^#include <(filesystem|fstream|fcntl\.h|unistd\.h|dirent\.h|sys/[a-z_]+\.h)>' core; then
  echo "core includes a file-system or POSIX header"
  failed=1
fi
exit $failed
