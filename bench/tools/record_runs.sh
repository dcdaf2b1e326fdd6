#!/bin/bash
# Plays every committed replay and a 25 s tap-less run of every level headless with the given
# game binary, writing each run's per-step character trace and summary into OUTDIR. Two builds
# whose OUTDIRs compare equal (diff -r) play the same: run it before and after an optimisation.
#   bench/tools/record_runs.sh build/pebbletreks /tmp/runs-after
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 GAME_BINARY OUTDIR" >&2
  exit 2
fi
bin=$(realpath "$1")
out=$(realpath -m "$2")
cd "$(dirname "$0")/../.."
mkdir -p "$out"
export SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null
jobs=$(nproc)
run() {
  local name=$1
  shift
  "$bin" --headless --data-dir "$out/data-$name" --trace "$out/$name.trace" "$@" >"$out/$name.out" 2>&1 || true
  rm -rf "$out/data-$name"
}
count=0
for replay in assets/levels/*/replays/*.json; do
  base=$(basename "$replay" .json)
  run "$base" --level "${base%%.*}" --mode "${base##*.}" --replay "$replay" --seconds 70 &
  count=$((count + 1))
  while [ "$(jobs -r | wc -l)" -ge "$jobs" ]; do sleep 0.05; done
done
for replay in assets/levels/*/replays/*.easy.json; do
  key=$(basename "$replay" .easy.json)
  run "notap-$key" --level "$key" --seconds 25 &
  count=$((count + 1))
  while [ "$(jobs -r | wc -l)" -ge "$jobs" ]; do sleep 0.05; done
done
wait
echo "$count runs in $out"
