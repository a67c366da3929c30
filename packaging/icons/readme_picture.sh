#!/usr/bin/env bash
# Draws the README's picture of the icon: a menu tile with the desktop entry's name and generic
# name, and the smaller sizes beside it, from the committed PNGs (needs ImageMagick, IPAGothic).
# Usage: readme_picture.sh OUT.png
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$1
png() { echo "$here/hicolor/$1x$1/apps/io.github.sorvela.Sorvela.png"; }
font=$(fc-match -f '%{file}' IPAGothic)

convert -size 560x230 xc:'#f4f4f4' \
  \( -size 180x210 xc:'#dde6ef' -fill none -stroke '#9fb3c8' -draw 'roundrectangle 0,0 179,209 12,12' \) \
  -geometry +10+10 -composite \
  "$(png 128)" -geometry +36+22 -composite \
  -font "$font" -fill '#1a1a1a' -pointsize 20 -gravity northwest -annotate +62+158 'Sorvela' \
  -pointsize 15 -fill '#303030' -annotate +50+186 '鉄道経路探索' \
  "$(png 64)" -geometry +220+120 -composite \
  "$(png 48)" -geometry +310+136 -composite \
  "$(png 32)" -geometry +384+152 -composite \
  "$(png 24)" -geometry +442+160 -composite \
  "$(png 16)" -geometry +492+168 -composite \
  -pointsize 12 -fill '#606060' \
  -annotate +236+192 '64' -annotate +326+192 '48' -annotate +392+192 '32' \
  -annotate +446+192 '24' -annotate +494+192 '16' \
  "$out"
