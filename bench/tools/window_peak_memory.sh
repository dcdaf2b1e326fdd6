#!/bin/bash
# Peak memory (the process's maximum resident set) of SECONDS of play of the busiest level in a
# 1280 x 720 window: once with the renderer the game chooses by itself ("default": on a machine
# without graphics hardware, SDL's software renderer), once with SDL's GL renderer and once with
# its software renderer as SDL_RENDER_DRIVER forces them, and of the same run headless. The window is an Xvfb display of its own, started and stopped here; the run
# ends on the clock (no tap), so it dies and retries as a player who does nothing would.
#   bench/tools/window_peak_memory.sh build/release/pebbletreks [SECONDS] [LEVEL]
# Prints one line per run, e.g. "opengl  162 MiB  user 20.1 s"; exits with 1 if a run failed.
set -euo pipefail
if [ $# -lt 1 ] || [ $# -gt 3 ]; then
  echo "usage: $0 GAME_BINARY [SECONDS] [LEVEL]" >&2
  exit 2
fi
bin=$(realpath "$1")
seconds=${2:-20}
level=${3:-W3R2L5}
# shellcheck source=bench/tools/xvfb_window.sh
source "$(dirname "$0")/xvfb_window.sh"

status=0
# run NAME "VAR=VALUE ..." [GAME ARGUMENTS...]
run() {
  local name=$1 vars=$2
  shift 2
  rm -rf "$work/data"
  mkdir "$work/data"
  # shellcheck disable=SC2086 # the variables are words on purpose
  if ! env -u SDL_RENDER_DRIVER ALSOFT_DRIVERS=null $vars /usr/bin/time -f "%M %U" -o "$work/$name.time" \
    "$bin" --data-dir "$work/data" --level "$level" --seconds "$seconds" "$@" \
    >"$work/$name.log" 2>&1; then
    echo "$name: the run failed:" >&2
    cat "$work/$name.log" >&2
    status=1
    return
  fi
  # The time file's last line is the figures; a line before it tells of a signal or exit code.
  read -r kib user < <(tail -n1 "$work/$name.time")
  printf "%-9s %4d MiB  user %s s\n" "$name" $((kib / 1024)) "$user"
}
run default "DISPLAY=$display"
run opengl "DISPLAY=$display SDL_RENDER_DRIVER=opengl"
run software "DISPLAY=$display SDL_RENDER_DRIVER=software"
run headless "SDL_VIDEODRIVER=dummy" --headless
exit $status
