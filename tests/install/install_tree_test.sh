#!/usr/bin/env bash
# Installs the build tree into a scratch DESTDIR with prefix /usr and checks one part of what
# landed there, as a distribution's tools read it.
# Usage: install_tree_test.sh files|desktop-entry|metainfo|mime-type|icons BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail

check=$1
build=$2
source=$3
version=$4
id=io.github.sorvela.Sorvela

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
share=$root/usr/share

fail() {
  echo "$*" >&2
  exit 1
}

case $check in
files)
  expected=$(grep -v '^#' "$source/tests/install/installed_files.txt")
  actual=$(cd "$root" && find . \( -type f -o -type l \) -printf '%P\n' | grep -v '^usr/share/doc/sorvela/docs/' | LC_ALL=C sort)
  if [ "$actual" != "$expected" ]; then
    diff <(echo "$expected") <(echo "$actual") >&2 || true
    fail "the installed files differ from the list (< expected, > installed)"
  fi
  # The guide's pictures: exactly those its page shows, each the README's own.
  doc=$share/doc/sorvela
  shown=$(grep -o 'src="docs/[^"]*"' "$doc/guide.html" | sed 's/^src="//; s/"$//' | LC_ALL=C sort -u)
  [ -n "$shown" ] || fail "the guide shows no picture"
  installed=$(cd "$doc" && find docs -type f | LC_ALL=C sort)
  [ "$installed" = "$shown" ] || fail "the guide's pictures are not those it shows: $installed"
  for picture in $shown; do
    cmp -s "$doc/$picture" "$source/$picture" || fail "$picture is not the README's"
  done
  # The guide is for the installed program: no path of a build tree in it.
  ! grep -n 'build/' "$doc/guide.html" >&2 || fail "the guide names a build tree's paths"
  # The copyright file is machine-readable and names the licence of the program and the sample.
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$doc/copyright" ||
    fail "copyright is not in the machine-readable format"
  grep -qx 'Files: data/sample/\*' "$doc/copyright" || fail "copyright does not name the sample's files"
  [ "$(grep -c '^License: Expat$' "$doc/copyright")" -ge 2 ] || fail "copyright does not license the program and the sample"
  # The package's changelog starts with this version, in Debian's format.
  zcat "$doc/changelog.gz" | head -1 | grep -qx "sorvela ($version) unstable; urgency=medium" ||
    fail "changelog.gz does not start with $version"
  # Both programs answer --version with the project's version, without a display.
  [ "$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/sorvela" --version)" = "sorvela $version" ] ||
    fail "sorvela --version does not say $version"
  [ "$("$root/usr/bin/sorvela-cli" --version)" = "sorvela-cli $version" ] ||
    fail "sorvela-cli --version does not say $version"
  # The installed sorvela-cli finds the program that runs its export and import.
  graph=$("$root/usr/bin/sorvela-cli" --dir "$share/sorvela/sample" export map --format dot) &&
    [[ $graph == graph* ]] ||
    fail "the installed sorvela-cli cannot export: its helper is not where it looks"
  ;;

desktop-entry)
  entry=$share/applications/$id.desktop
  desktop-file-validate "$entry"
  # The entry names what the rest of the install provides.
  grep -qx "Exec=sorvela --resume %f" "$entry" || fail "Exec does not start sorvela --resume with one file"
  grep -qx "Icon=$id" "$entry" || fail "Icon is not $id"
  mime=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$share/mime/packages/$id.xml")
  grep -qx "MimeType=$mime;" "$entry" || fail "MimeType is not the line file's type $mime"
  ;;

metainfo)
  metainfo=$share/metainfo/$id.metainfo.xml
  appstreamcli validate --no-net "$metainfo"
  grep -qF "<release version=\"$version\" date=\"" "$metainfo" || fail "the release is not $version"
  # The releases are CHANGELOG.md's, newest first.
  releases=$(sed -n 's/.*<release version="\([^"]*\)" date="\([^"]*\)".*/\1 \2/p' "$metainfo")
  changelog=$(sed -n 's/^## \([^ ]*\) (\([0-9-]*\))$/\1 \2/p' "$source/CHANGELOG.md")
  [ "$releases" = "$changelog" ] || fail "the releases are not CHANGELOG.md's: $releases"
  grep -qx '  <project_license>MIT</project_license>' "$metainfo" || fail "the project licence is not MIT"
  grep -qx '  <metadata_license>CC0-1.0</metadata_license>' "$metainfo" || fail "the metadata licence is not CC0-1.0"
  grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the launchable is not the installed desktop entry"
  # Every screenshot named is one of the README's pictures.
  for image in $(sed -n 's|.*<image>.*/\([^/<]*\)</image>.*|\1|p' "$metainfo"); do
    [ -f "$source/docs/$image" ] || fail "screenshot $image is not in docs/"
    grep -qF "(docs/$image)" "$source/README.md" || fail "screenshot $image is not in the README"
  done
  ;;

mime-type)
  package=$share/mime/packages/$id.xml
  xmllint --noout "$package"
  update-mime-database "$share/mime"
  mime=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$package")
  grep -q "^[0-9]*:$mime:\*\.eki$" "$share/mime/globs2" || fail "globs2 has no case-insensitive *.eki for $mime"
  # As a file manager sees them: both spellings are line files, other text is not.
  mkdir "$scratch/files"
  cp "$source/data/sample/NUVA.EKI" "$scratch/files/x.EKI"
  cp "$source/data/sample/NUVA.EKI" "$scratch/files/y.eki"
  cp "$source/data/sample/NUVA.CHG" "$scratch/files/z.CHG"
  for file in x.EKI:$mime y.eki:$mime z.CHG:other; do
    name=${file%%:*}
    want=${file#*:}
    got=$(XDG_DATA_HOME=$share XDG_DATA_DIRS=$share:/usr/share \
      gio info -a standard::content-type "$scratch/files/$name" | sed -n 's/.*standard::content-type: //p')
    if [ "$want" = other ]; then
      [ "$got" != "$mime" ] || fail "$name is taken for a line file"
    else
      [ "$got" = "$want" ] || fail "$name is $got, not $want"
    fi
  done
  ;;

icons)
  svg=$share/icons/hicolor/scalable/apps/$id.svg
  xmllint --noout "$svg"
  # The PNGs are the SVG rendered at their sizes, as packaging/icons/render.sh makes them.
  "$source/packaging/icons/render.sh" "$scratch/rendered"
  for png in "$share"/icons/hicolor/*x*/apps/$id.png; do
    size=$(basename "$(dirname "$(dirname "$png")")")
    [ "$(identify -format '%wx%h' "$png")" = "$size" ] || fail "$png is not $size"
    differing=$(compare -metric AE -fuzz 2% "$png" "$scratch/rendered/$size/apps/$id.png" null: 2>&1 || true)
    [ "$differing" = 0 ] || fail "$png is not the SVG's rendering ($differing pixels differ): run packaging/icons/render.sh"
  done
  ;;

*)
  fail "unknown check $check"
  ;;
esac
echo "$check: ok"
