#!/usr/bin/env bash
# Builds the .deb with CPack from the build tree and checks it as dpkg sees it: the control
# fields, no maintainer scripts, the files, dependencies this system can meet, and programs
# that run when unpacked into a scratch root.
# Usage: deb_package_test.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail

build=$1
source=$2
version=$3

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "$*" >&2
  exit 1
}

cpack -G DEB -B "$scratch/out" --config "$build/CPackConfig.cmake" >/dev/null
deb=$scratch/out/sorvela_${version}_amd64.deb
[ -f "$deb" ] || fail "no $(basename "$deb"); made: $(ls "$scratch/out")"

[ "$(dpkg-deb -f "$deb" Package)" = sorvela ] || fail "the package is not named sorvela"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package version is not $version"
[ "$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -v '/$' | LC_ALL=C sort | tr '\n' ' ')" = "./control ./md5sums " ] ||
  fail "the package has maintainer scripts; the desktop and MIME databases are the triggers' work"

expected=$(grep -v '^#' "$source/tests/install/installed_files.txt")
actual=$(dpkg-deb --contents "$deb" | awk '$NF !~ /\/$/ { sub(/^\.\//, "", $NF); print $NF }' |
  grep -v '^usr/share/doc/sorvela/docs/' | LC_ALL=C sort)
if [ "$actual" != "$expected" ]; then
  diff <(echo "$expected") <(echo "$actual") >&2 || true
  fail "the package's files differ from the list (< expected, > in the package)"
fi

# Depends: the Qt libraries found by dpkg-shlibdeps and the window font, each met here.
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 fonts-ipafont-gothic; do
  grep -qE "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
IFS=',' read -ra relations <<<"$depends"
for relation in "${relations[@]}"; do
  read -r name operator wanted <<<"$(sed 's/[()]//g' <<<"$relation")"
  installed=$(dpkg-query -W -f='${Version}' "$name" 2>/dev/null) || fail "$name is not installed"
  if [ -n "${operator:-}" ]; then
    dpkg --compare-versions "$installed" "$operator" "$wanted" ||
      fail "$name $installed does not meet $operator $wanted"
  fi
done

# Unpacked as dpkg would install it, the programs run from their place under /usr.
dpkg -x "$deb" "$scratch/root"
[ "$("$scratch/root/usr/bin/sorvela-cli" --version)" = "sorvela-cli $version" ] ||
  fail "sorvela-cli --version does not say $version"
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY "$scratch/root/usr/bin/sorvela" --version)" = "sorvela $version" ] ||
  fail "sorvela --version does not say $version"
"$scratch/root/usr/bin/sorvela-cli" --dir "$scratch/root/usr/share/sorvela/sample" check >/dev/null ||
  fail "the installed sample network does not check clean"
echo "package $(basename "$deb"): ok"
