#!/bin/bash
# Takes the same screenshots (the menu, and levels of each world at set frames of their committed
# replays) with two game binaries and compares them pixel for pixel with ImageMagick's compare:
# how many pixels differ at all, how many by more than 3 %, and a picture of where
# (OUTDIR/diff-*.png, differing pixels in red). Use it where a rendering change should leave the
# picture as it was.
#   bench/tools/compare_screenshots.sh /tmp/before/pebbletreks build/release/pebbletreks /tmp/shots
set -euo pipefail
if [ $# -ne 3 ]; then
  echo "usage: $0 BEFORE_BINARY AFTER_BINARY OUTDIR" >&2
  exit 2
fi
if ! command -v compare >/dev/null; then
  echo "$0 needs ImageMagick's compare (apt-get install imagemagick)" >&2
  exit 1
fi
before=$(realpath "$1")
after=$(realpath "$2")
out=$(realpath -m "$3")
cd "$(dirname "$0")/../.."
mkdir -p "$out/before" "$out/after"
export SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null
shots=(
  "menu|--frames 120"
  "W1R1L1|--level W1R1L1 --frames 300 --replay assets/levels/w1/replays/W1R1L1.easy.json"
  "W2R1L1|--level W2R1L1 --frames 300 --replay assets/levels/w2/replays/W2R1L1.easy.json"
  "W3R2L5-countdown|--level W3R2L5 --frames 60"
  "W3R2L5|--level W3R2L5 --frames 400 --replay assets/levels/w3/replays/W3R2L5.easy.json"
)
for shot in "${shots[@]}"; do
  name=${shot%%|*}
  read -r -a args <<<"${shot#*|}"
  for side in before after; do
    bin=$before
    [ "$side" = after ] && bin=$after
    data=$(mktemp -d)
    "$bin" --headless --data-dir "$data" "${args[@]}" --screenshot "$out/$side/$name.png" >/dev/null 2>&1
    rm -rf "$data"
  done
  differ=$(compare -metric AE "$out/before/$name.png" "$out/after/$name.png" null: 2>&1 || true)
  clear=$(compare -metric AE -fuzz 3% "$out/before/$name.png" "$out/after/$name.png" \
    "$out/diff-$name.png" 2>&1 || true)
  echo "$name: $differ pixels differ, $clear by more than 3 %"
done
