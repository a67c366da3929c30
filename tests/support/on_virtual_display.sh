#!/usr/bin/env bash
# Runs a command on a virtual X display of its own and ends the server after it.
# The server holds its display number from the moment it says so (-displayfd): tests started
# side by side cannot share one, as two `xvfb-run -a` can.
# The command starts only once a client can connect and be answered (xdpyinfo), which on a
# loaded machine can be a while after the server has taken its number. The server never resets:
# by default it does whenever its last client goes (xdpyinfo, or a test's program that it starts
# again), and a client that comes meanwhile cannot connect.
# Usage: on_virtual_display.sh WIDTHxHEIGHT COMMAND [ARGS...]
set -euo pipefail

size=$1
shift

ready=$(mktemp)
server_log=$(mktemp)
server=
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -f "$ready" "$server_log"
}
trap cleanup EXIT

# Tells why the display could not be had, with what the server said, and ends the test.
no_display() {
  echo "on_virtual_display.sh: $*" >&2
  if [ -s "$server_log" ]; then
    echo "--- Xvfb said:" >&2
    cat "$server_log" >&2
  fi
  exit 1
}

# A display number of its own, at random far above the ones that servers started without a
# number take (other test runs on this machine among them), tried again while it is taken. The
# server writes the number to fd 3 once it listens.
display=
for _ in $(seq 1 20); do
  candidate=$((1000 + RANDOM % 30000))
  : >"$ready"
  Xvfb ":$candidate" -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset \
    3>"$ready" >"$server_log" 2>&1 &
  server=$!
  for _ in $(seq 1 1200); do
    if [ -s "$ready" ] && grep -q $'\n' "$ready"; then
      display=$(tr -dc '0-9' <"$ready")
      break
    fi
    kill -0 "$server" 2>/dev/null || break
    sleep 0.025
  done
  [ -n "$display" ] && break
  # Taken by another server, or never ready: another number.
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  server=
done
[ -n "$display" ] || no_display "Xvfb took none of 20 display numbers"

# A client connects and is answered: then the command's own connection will be too.
connected=
for _ in $(seq 1 1200); do
  if xdpyinfo -display ":$display" >/dev/null 2>&1; then
    connected=yes
    break
  fi
  kill -0 "$server" 2>/dev/null || no_display "Xvfb on :$display ended before a client could connect"
  sleep 0.025
done
[ -n "$connected" ] || no_display "no client could connect to Xvfb on :$display in 30 s"

# The command's output, a failed start's included, goes to the test's log as it comes; its
# status is told when it fails, with what the server said meanwhile.
status=0
DISPLAY=:$display "$@" || status=$?
if [ "$status" -ne 0 ]; then
  echo "on_virtual_display.sh: the command ended with status $status on :$display" >&2
  if ! kill -0 "$server" 2>/dev/null; then
    server_status=0
    wait "$server" || server_status=$?
    server=
    echo "on_virtual_display.sh: Xvfb on :$display had ended during the command (status $server_status)" >&2
  elif ! xdpyinfo -display ":$display" >/dev/null 2>&1; then
    echo "on_virtual_display.sh: Xvfb on :$display runs but no client can connect any more" >&2
  fi
  if [ -s "$server_log" ]; then
    echo "--- Xvfb said:" >&2
    cat "$server_log" >&2
  fi
fi
exit "$status"
