#!/usr/bin/env bash
# Which shared libraries each sorvela-cli command loads, as the dynamic loader reports them: the
# commands that only read the data files load no Qt, Graphviz, ICU or MeCab (names typed as they
# read among them); export and import, run by sorvela-cli-export, load theirs (which shows that
# the loader's report is read right).
# Usage: loaded_libraries_test.sh SORVELA_CLI SAMPLE_DIR
set -euo pipefail
cli=$(realpath "$1")
sample=$(realpath "$2")
heavy='lib(Qt6[A-Za-z]*|gvc|cgraph|icuuc|icui18n|zip|mecab)\.so'

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# case: whether it loads the heavy libraries | the command line after --dir
cases=(
  "light|--version"
  "light|--help"
  "light|lines"
  "light|stations 1"
  "light|landmarks"
  "light|find 駅"
  "light|route 1:1 2:3"
  "light|route mizuha しらとり"
  "light|reach 1:1"
  "light|check"
  "light|journey 瑞波 白鳥 --depart 2027-01-04 08:00"
  "light|departures 瑞波 --at 2027-01-04 08:00"
  "heavy|export map --format dot"
  "heavy|export route 1:1 2:3 --format svg"
  "heavy|import gtfs no-such-feed.zip --out no-such-dir"
)

failed=0
cd "$scratch"
for entry in "${cases[@]}"; do
  expect=${entry%%|*}
  read -ra words <<<"${entry#*|}"
  log=$scratch/loader
  rm -f "$log".*
  # The loader writes one file per process id; exec keeps the id, so the helper's loads join it.
  LD_DEBUG=files LD_DEBUG_OUTPUT=$log "$cli" --dir "$sample" "${words[@]}" >/dev/null 2>&1 || true
  if ! compgen -G "$log.*" >/dev/null; then
    echo "no loader report for: ${words[*]}" >&2
    failed=1
    continue
  fi
  loaded=$(grep -hoE "file=[^ ]*$heavy[^ ]*" "$log".* | sort -u || true)
  if [ "$expect" = light ] && [ -n "$loaded" ]; then
    echo "sorvela-cli ${words[*]} loads what it does not use:" >&2
    echo "$loaded" >&2
    failed=1
  elif [ "$expect" = heavy ] && [ -z "$loaded" ]; then
    echo "sorvela-cli ${words[*]} loaded no Qt or Graphviz: did it run sorvela-cli-export?" >&2
    failed=1
  fi
done
exit $failed
