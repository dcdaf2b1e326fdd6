#!/bin/bash
# CPU time of the game process per presented frame in a 1280 x 720 window, with SDL's software
# renderer and with its GL renderer (on a machine without a GPU, Mesa's software rasteriser), as
# SDL_RENDER_DRIVER forces them. Each figure is a FRAMES-frame run of LEVEL through its committed
# easy replay less a 1-frame run of the same, so start-up and shutdown cancel out; both use a data
# folder that an untimed run filled first (a returning player's caches). The window is an Xvfb
# display of its own, started and stopped here.
#   bench/tools/window_frame.sh build/release/pebbletreks [RUNS] [LEVEL] [FRAMES]
# Prints one line per run and renderer, e.g. "opengl   run 1  4.12 ms a frame"; exits with 1 if a
# run failed.
set -euo pipefail
if [ $# -lt 1 ] || [ $# -gt 4 ]; then
  echo "usage: $0 GAME_BINARY [RUNS] [LEVEL] [FRAMES]" >&2
  exit 2
fi
bin=$(realpath "$1")
runs=${2:-3}
level=${3:-W3R2L5}
frames=${4:-600}
[[ "$runs" =~ ^[1-9][0-9]*$ && "$frames" =~ ^[0-9]+$ && "$frames" -ge 2 ]] ||
  { echo "$0: RUNS must be 1 or more and FRAMES 2 or more" >&2; exit 2; }
cd "$(dirname "$0")/../.."
world=$(echo "$level" | sed -n 's/^W\([0-9]\).*/\1/p')
replay="assets/levels/w$world/replays/$level.easy.json"
[ -f "$replay" ] || { echo "$0: no replay $replay" >&2; exit 2; }
# shellcheck source=bench/tools/xvfb_window.sh
source bench/tools/xvfb_window.sh

# cpu DRIVER FRAMES: prints the run's user + system seconds.
cpu() {
  local driver=$1 count=$2
  if ! env DISPLAY="$display" SDL_RENDER_DRIVER="$driver" ALSOFT_DRIVERS=null \
    /usr/bin/time -f "%U %S" -o "$work/time" \
    "$bin" --data-dir "$work/data-$driver" --level "$level" --replay "$replay" --frames "$count" \
    >"$work/log" 2>&1; then
    echo "$driver: the run failed:" >&2
    cat "$work/log" >&2
    return 1
  fi
  # The time file's last line is the figures; a line before it tells of a signal or exit code.
  tail -n1 "$work/time" | awk '{ printf "%.3f\n", $1 + $2 }'
}

status=0
for driver in software opengl; do
  mkdir -p "$work/data-$driver"
  cpu "$driver" 1 >/dev/null || { status=1; continue; }
done
for run in $(seq 1 "$runs"); do
  for driver in software opengl; do
    [ -d "$work/data-$driver" ] || continue
    one=$(cpu "$driver" 1) && many=$(cpu "$driver" "$frames") || { status=1; continue; }
    awk -v d="$driver" -v r="$run" -v a="$one" -v b="$many" -v f="$frames" \
      'BEGIN { printf "%-8s run %d  %.2f ms a frame\n", d, r, (b - a) * 1000 / (f - 1) }'
  done
done
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
exit $status
