#!/usr/bin/env bash
# The manual pages against the programs' own help: sorvela-cli(1) has a section for every command
# that "sorvela-cli --help" lists and names every option of the program and of each command;
# sorvela(1) names every option of "sorvela --help"; both have the sections a reader looks for.
# Usage: man_pages_test.sh BUILD_DIR
set -euo pipefail

build=$1
pages=$build/packaging/man

fail() {
  echo "$*" >&2
  exit 1
}

# A page as man shows it, without its formatting.
shown() {
  MANWIDTH=200 LC_ALL=C.UTF-8 man --no-hyphenation --no-justification -l "$pages/$1.1.gz" 2>/dev/null | col -bx
}

# The long options a help text names.
options() {
  grep -o -- '--[a-z][a-z-]*' | LC_ALL=C sort -u
}

for program in sorvela sorvela-cli; do
  page=$(shown "$program")
  [ -n "$page" ] || fail "$program.1.gz shows nothing"
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" FILES EXAMPLES "SEE ALSO"; do
    grep -qx "$section" <<<"$page" || fail "$program(1) has no section $section"
  done
  help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$build/$program" --help)
  if [ "$program" = sorvela-cli ]; then
    grep -qx COMMANDS <<<"$page" || fail "sorvela-cli(1) has no section COMMANDS"
    commands=$(awk '/^Commands:/ { on = 1; next } on && /^$/ { exit } on { print $1 }' <<<"$help")
    [ -n "$commands" ] || fail "sorvela-cli --help lists no command"
    for command in $commands; do
      # Each command has its subsection, holding its own help whole.
      grep -qx "   $command" <<<"$page" || fail "sorvela-cli(1) has no section for $command"
      help+=$'\n'$("$build/sorvela-cli" "$command" --help)
      while IFS= read -r line; do
        [ -z "$line" ] || grep -qF -- "$line" <<<"$page" ||
          fail "sorvela-cli(1) lacks this line of $command --help: $line"
      done < <("$build/sorvela-cli" "$command" --help | sed 's/^ *//; s/ *$//')
    done
  fi
  for option in $(options <<<"$help"); do
    grep -qF -- "$option" <<<"$page" || fail "$program(1) does not name $option"
  done
done
echo "manual pages: every command and option of the help"
