#!/usr/bin/env bash
# Which shared libraries the windows' program needs, as the dynamic linker resolves them: no
# Graphviz (the map's layout runs in its child process), while the child itself needs it (which
# shows that the linker's answer is read right).
# Usage: program_libraries_test.sh SORVELA SORVELA_MAP_LAYOUT
set -euo pipefail
graphviz='lib(gvc|cgraph|cdt|pathplan|gvplugin_[a-z_]*)\.so'

# Every library the program would load at its start, its own needs and theirs.
needed() {
  ldd "$1" | awk '{ print $1 }'
}

failed=0
program=$(needed "$1")
if grep -qE "$graphviz" <<<"$program"; then
  echo "sorvela loads Graphviz at its start:" >&2
  grep -E "$graphviz" <<<"$program" >&2
  failed=1
fi
if ! grep -qE "$graphviz" <<<"$(needed "$2")"; then
  echo "sorvela-map-layout needs no Graphviz: is ldd's answer read right?" >&2
  failed=1
fi
exit $failed
