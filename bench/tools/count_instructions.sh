#!/bin/bash
# Counts, with callgrind, the instructions of BM_EngineOverBox2D's timed frames (set-up and
# teardown of each run left out) and of Box2D's b2World::Step inside them. Unlike timings the
# counts do not move with the machine's load, so they show small gains; they are not the
# ratio itself, which is a time. Takes a few minutes (the music is synthesised under valgrind).
#   bench/tools/count_instructions.sh build/bench/pebbletreks_bench
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: $0 BENCH_BINARY" >&2
  exit 2
fi
bin=$(realpath "$1")
cd "$(dirname "$0")/../.."
out=$(mktemp -d /tmp/pebbletreks-icount.XXXX)
SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null valgrind --tool=callgrind \
  --callgrind-out-file="$out/callgrind.out" --collect-atstart=no \
  --toggle-collect='*BM_EngineOverBox2D*' --toggle-collect='*NewRun*' \
  --toggle-collect='bench_support::LevelSession::~LevelSession()' \
  "$bin" --benchmark_filter='BM_EngineOverBox2D' >"$out/bench.txt" 2>"$out/valgrind.txt"
callgrind_annotate --inclusive=yes "$out/callgrind.out" >"$out/inclusive.txt" 2>/dev/null
frames=$(grep -o 'framesPerRun=[0-9.k]*' "$out/bench.txt" | head -1 | sed 's/framesPerRun=//; s/k$/*1000/')
runs=$(grep -o 'iterations:[0-9]*' "$out/bench.txt" | head -1 | sed 's/iterations://')
total=$(grep -m1 'PROGRAM TOTALS' "$out/inclusive.txt" | awk '{gsub(",", "", $1); print $1}')
step=$(grep -m1 'b2World::Step(float, int, int)' "$out/inclusive.txt" | awk '{gsub(",", "", $1); print $1}')
python3 - "$total" "${step:-0}" "$frames" "$runs" <<'PY'
import sys
total, step = int(sys.argv[1]), int(sys.argv[2])
frames = eval(sys.argv[3]) * int(sys.argv[4])
print(f"instructions per frame: {total / frames:.0f} in all, {step / frames:.0f} in b2World::Step, "
      f"{(total - step) / frames:.0f} ours ({total / max(step, 1):.2f} x Box2D's)")
PY
echo "per function: $out/inclusive.txt"
