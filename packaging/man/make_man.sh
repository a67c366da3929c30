#!/usr/bin/env bash
# Writes a program's manual page with help2man from its --help and --version, with the sections
# of INCLUDE; for sorvela-cli also a section per command, from "sorvela-cli COMMAND --help".
# Usage: make_man.sh PROGRAM INCLUDE OUT (OUT.gz: compressed)
set -euo pipefail

program=$1
include=$2
out=$3
name=$(basename "$program")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# In a sanitizer build the programs report the Qt libraries' own leaks at exit; those are no
# fault of the help text.
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

# Text as roff shows it unchanged: backslashes escaped, minus signs that stay minus signs (so
# that an option can be copied), no line read as a request.
roff_text() {
  sed -e 's/\\/\\e/g' -e 's/-/\\-/g' -e "s/^\([.']\)/\\\\\&\1/"
}

cp "$include" "$scratch/include.h2m"
if [ "$name" = sorvela-cli ]; then
  # The commands are the rows under "Commands:" in the program's help, up to the blank line.
  commands=$("$program" --help | awk '/^Commands:/ { on = 1; next } on && /^$/ { exit } on { print $1 }')
  [ -n "$commands" ] || { echo "make_man.sh: $program --help lists no command" >&2; exit 1; }
  {
    echo "[COMMANDS]"
    for command in $commands; do
      echo ".SS $command"
      echo ".nf"
      "$program" "$command" --help | roff_text
      echo ".fi"
    done
  } >>"$scratch/include.h2m"
fi

# The programs answer --help and --version without a display; help2man runs them by path.
env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C.UTF-8 help2man --locale=C.UTF-8 --no-info --no-discard-stderr \
  --include "$scratch/include.h2m" --output "$scratch/page" "$program"
# The build's own path in the page would differ from one build to the next.
sed -e "s|$(dirname "$program")/||g" "$scratch/page" >"${out%.gz}"
# Compressed as Debian installs manual pages: at most, without a name or time stamp.
[ "$out" = "${out%.gz}" ] || gzip -9nf "${out%.gz}"
