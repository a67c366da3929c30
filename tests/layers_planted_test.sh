#!/usr/bin/env bash
# The layer check catches a wrong-way include planted in each pair of layers or folders it
# orders, and Qt or file I/O where they may not be; it passes the tree as it is.
# Usage: layers_planted_test.sh LAYERS_TEST SRC_DIR
set -euo pipefail
check=$1
src=$2

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# case: the folder a file is taken from (its first header) | the line planted in it
cases=(
  "core/text|#include \"core/network/name.h\""
  "core/text|#include \"core/display_limit.h\""
  "core/network|#include \"core/search/search_state.h\""
  "core/network|#include \"core/program.h\""
  "core/search|#include \"core/pickers/place_search.h\""
  "core/pickers|#include \"core/display/route_detail.h\""
  "core/display|#include \"core/help/help_texts.h\""
  "core/help|#include \"core/program.h\""
  "core/help|#include \"core/display/route_detail.h\"|pass"
  "core/display|#include \"core/pickers/picker_rows.h\"|pass"
  "core|#include \"platform/data_files.h\""
  "core|#include <QString>"
  "core|#include <fstream>"
  "platform|#include \"import/feed_source.h\""
  "import|#include \"cli/commands.h\""
  "map|#include \"picture/map_store.h\""
  "picture|#include \"ui/toolkit/controls.h\""
  "ui/toolkit|#include \"ui/windows/forms.h\""
  "ui/windows|#include \"ui/toolkit/controls.h\"|pass"
  "cli|#include \"ui/toolkit/controls.h\""
)

cp -r "$src" "$scratch/clean"
"$check" "$scratch/clean" >/dev/null || {
  echo "the layer check fails on the tree as it is" >&2
  exit 1
}

failed=0
for entry in "${cases[@]}"; do
  IFS='|' read -r folder planted expect <<<"$entry"
  rm -rf "$scratch/tree"
  cp -r "$src" "$scratch/tree"
  file=$(cd "$scratch/tree" && find "$folder" -maxdepth 1 -name '*.h' | LC_ALL=C sort | head -1)
  echo "$planted" >>"$scratch/tree/$file"
  if "$check" "$scratch/tree" >/dev/null; then
    [ "${expect:-fail}" = pass ] || {
      echo "not caught: $planted in $file" >&2
      failed=1
    }
  elif [ "${expect:-fail}" = pass ]; then
    echo "refused, though it runs the right way: $planted in $file" >&2
    failed=1
  fi
done
exit $failed
