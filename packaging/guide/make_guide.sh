#!/usr/bin/env bash
# Writes the user guide that F1 opens: the README's "How to use" and "Data files" sections and the
# list of every shortcut, as one HTML page, with the pictures it shows beside it in docs/.
# Usage: make_guide.sh SOURCE_DIR SHORTCUT_TABLE_TOOL OUT_DIR
set -euo pipefail

source=$1
tool=$2
out=$3
mkdir -p "$out/docs"
page=$(mktemp)
trap 'rm -f "$page"' EXIT

{
  # From "How to use" up to the next section after "Data files".
  # What is about a build tree, between the README's markers, is left out.
  awk '/^## / { on = ($0 == "## How to use" || $0 == "## Data files") }
       /^<!-- not in the installed guide -->$/ { skip = 1 }
       on && !skip
       /^<!-- end of what the installed guide leaves out -->$/ { skip = 0 }' "$source/README.md" |
    sed -e 's|(data/sample/README.md)|(../../sorvela/sample/README.md)|g'
  printf '\n## キー一覧\n\n'
  "$tool"
} >"$page"

# Only the pictures the page shows, from the README's docs/.
rm -f "$out"/docs/*.png
for picture in $(grep -o '(docs/[^)]*\.png)' "$page" | tr -d '()' | sort -u); do
  cp "$source/$picture" "$out/docs/"
done
pandoc --from gfm --to html5 --standalone --metadata title="Sorvela の使い方" \
  --metadata lang=en --output "$out/guide.html" "$page"
