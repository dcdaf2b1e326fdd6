#!/bin/sh
# Contact sheets of the player art, rasterised by the same SVG reader the game uses.
# Needs a C compiler, SDL2 + SDL2_image dev packages and ImageMagick's `montage`
# (apt-get install imagemagick). Writes PNG sheets to OUT (default /tmp/art_sheets).
#   tools/art/contact_sheet.sh [OUT]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${1:-/tmp/art_sheets}
mkdir -p "$out/png"
cc -O1 -o "$out/svg_check" "$here/svg_check.c" $(sdl2-config --cflags --libs) -lSDL2_image
cd "$root/assets/art/player"
for base in runner dasher icer slider; do
  for size in 128 64; do
    rm -rf "$out/png/$base"; mkdir -p "$out/png/$base"
    files=""
    for skin in $(python3 -c "import json;print(' '.join(n for n in json.load(open('$base/skins.json')) if n))"); do
      for n in 0 1 2 3 4 5 6 7 8 9 10 11 12 13; do files="$files $base/$skin/frame_$n.svg"; done
    done
    "$out/svg_check" "$size" "$out/png/$base" $files
    montage $(for f in $files; do echo "$out/png/$base/$(echo "$f" | tr / _).png"; done) \
      -tile 14x -geometry +2+2 -background '#e9f3f0' "$out/${base}_$size.png"
  done
  files=""
  for skin in $(python3 -c "import json;print(' '.join(n for n in json.load(open('$base/skins.json')) if n))"); do
    for k in 0 1 2 3; do files="$files $base/$skin/death_$k.svg"; done
  done
  rm -rf "$out/png/d_$base"; mkdir -p "$out/png/d_$base"
  "$out/svg_check" 64 "$out/png/d_$base" $files
  montage $(for f in $files; do echo "$out/png/d_$base/$(echo "$f" | tr / _).png"; done) \
    -tile 4x -geometry +2+2 -background '#e9f3f0' "$out/${base}_death.png"
done
for kind in tags trails; do
  rm -rf "$out/png/$kind"; mkdir -p "$out/png/$kind"
  files=$(ls $kind/*/*.svg | sort -V)
  "$out/svg_check" 0 "$out/png/$kind" $files
  cols=14; [ "$kind" = trails ] && cols=3
  montage $(for f in $files; do echo "$out/png/$kind/$(echo "$f" | tr / _).png"; done) \
    -tile ${cols}x -geometry +2+2 -filter point -resize 200% -background '#e9f3f0' "$out/$kind.png"
done
echo "sheets in $out"
