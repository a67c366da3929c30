#!/usr/bin/env bash
# Each layer includes only from the layers it stands on, the core's folders only from the ones
# before them, only ui and picture include Qt, and the core does no file I/O.
set -euo pipefail
src=${1:?usage: layers_test.sh SRC_DIR}
cd "$src"

# layer (a folder): the folders it may include from. The platform layer stands on the core: it
# hands the core the data files' bytes, and the importer reads a feed through it. The windows
# stand on the toolkit, never the other way round.
declare -A allowed=(
  [core]="core"
  [core/text]="core/text"
  [platform]="platform core timetable"
  [ui]="core platform map picture timetable ui"
  [ui/toolkit]="core platform ui/toolkit"
  [timetable]="timetable"
  [import]="core platform import timetable"
  [map]="core map"
  [picture]="core platform map picture"
  [cli]="core platform import map picture timetable cli"
)

# The core's folders, each standing on the ones before it. core/text holds header-only helpers
# on the standard library alone (UTF-8, ASCII case, number texts), which include nothing but
# each other; the files at the core's root
# (texts, colours, the display limit) stand on it alone, beside it, and program.h, the one
# program state, stands on every folder.
core_order=(text network search pickers display help)

failed=0
complain() {
  echo "$*"
  failed=1
}

for layer in "${!allowed[@]}"; do
  [ -d "$layer" ] || continue
  while IFS=: read -r file line include; do
    target=$(sed -E 's/^#include "([^"]+)".*/\1/' <<<"$include")
    ok=0
    for folder in ${allowed[$layer]}; do
      [[ $target == "$folder"/* ]] && ok=1
    done
    [ $ok = 1 ] || complain "$file:$line: $layer includes from outside ${allowed[$layer]}: $include"
  done < <(grep -rnE '^#include "[^/"]+/' "$layer" || true)
  # picture draws with Qt's painter (no widgets), for the windows and the command line alike.
  if [ "$layer" != ui ] && [ "$layer" != ui/toolkit ] && [ "$layer" != picture ]; then
    if grep -rnE '^#include <Q' "$layer"; then
      complain "$layer includes Qt"
    fi
  fi
done

# The rank of what a core include names: its folder's place in the order, 0 for a file at the
# core's root, one past the last folder for program.h and for a folder outside the order.
core_rank() {
  local path=$1 i
  case $path in
    core/program.h) echo ${#core_order[@]}; return ;;
    core/*/*) ;;
    core/*) echo 0; return ;;
  esac
  local folder=${path#core/}
  folder=${folder%%/*}
  for i in "${!core_order[@]}"; do
    if [ "${core_order[$i]}" = "$folder" ]; then
      echo "$i"
      return
    fi
  done
  echo ${#core_order[@]}
}

while IFS=: read -r file line include; do
  target=$(sed -E 's/^#include "([^"]+)".*/\1/' <<<"$include")
  from=$(core_rank "$file")
  to=$(core_rank "$target")
  # A root file other than program.h stands beside core/text: it may include that and the root.
  if [[ $file != core/*/* && $file != core/program.h ]]; then
    from=0
  fi
  if [ "$to" -gt "$from" ]; then
    complain "$file:$line: the core's folders stand in the order ${core_order[*]}: $include runs the wrong way"
  fi
done < <(grep -rnE '^#include "core/' core || true)

# The core and the timetable read no files: the platform layer hands them their bytes.
if grep -rnE '^#include <(filesystem|fstream|fcntl\.h|unistd\.h|dirent\.h|sys/[a-z_]+\.h)>' core timetable; then
  complain "core or timetable includes a file-system or POSIX header"
fi
exit $failed
