#!/usr/bin/env bash
# Runs a command on a virtual X display of its own and ends the server after it.
# The server picks a free display number itself (-displayfd) and holds it from the moment it
# says so: tests started side by side cannot pick the same number, as two `xvfb-run -a` can.
# Usage: on_virtual_display.sh WIDTHxHEIGHT COMMAND [ARGS...]
set -euo pipefail

size=$1
shift

ready=$(mktemp)
server=
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -f "$ready"
}
trap cleanup EXIT

# The server writes its display number to fd 3 once it accepts clients.
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$ready" >/dev/null 2>&1 &
server=$!
for _ in $(seq 1 400); do
  [ -s "$ready" ] && break
  kill -0 "$server" 2>/dev/null || { echo "Xvfb ended before it took a display" >&2; exit 1; }
  sleep 0.025
done
display=$(tr -dc '0-9' <"$ready")
[ -n "$display" ] || { echo "Xvfb took no display in 10 s" >&2; exit 1; }

status=0
DISPLAY=:$display "$@" || status=$?
exit "$status"
