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
for tool in Xvfb /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "$0: needs $tool" >&2; exit 2; }
done
work=$(mktemp -d)
display=""
xvfb=""
cleanup() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
# A display number nobody holds: Xvfb refuses one that is taken.
for n in $(seq 90 140); do
  [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -screen 0 1280x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  sleep 0.5
  if kill -0 "$xvfb" 2>/dev/null; then display=":$n"; break; fi
  wait "$xvfb" 2>/dev/null || true
  xvfb=""
done
[ -n "$display" ] || { echo "$0: could not start Xvfb" >&2; exit 1; }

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
