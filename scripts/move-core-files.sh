#!/usr/bin/env bash
# Moves core headers to the folder their includes say they belong to, and rewrites every include
# of them; safe to run again (after a merge brings new includes of the old paths).
# Usage: scripts/move-core-files.sh   (from anywhere in the repository)
set -euo pipefail
cd "$(git rev-parse --show-toplevel)"

# old path under src/ | new path under src/
moves=(
  "core/pickers/endpoints.h|core/network/endpoints.h"
  "core/display/route_path.h|core/search/route_path.h"
)

touched=()
for move in "${moves[@]}"; do
  old=${move%%|*}
  new=${move#*|}
  if [ -e "src/$old" ]; then
    git mv "src/$old" "src/$new"
  fi
  while IFS= read -r file; do
    sed -i "s|^#include \"$old\"|#include \"$new\"|" "$file"
    touched+=("$file")
  done < <(git grep -l "^#include \"$old\"" -- src tests bench fuzz || true)
done
# The includes stay sorted as the house style sorts them.
if [ ${#touched[@]} -gt 0 ]; then
  printf '%s\n' "${touched[@]}" | sort -u | xargs clang-format-14 -i
fi
